#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace platform {
class Query;
}

// The module's utility routines. Each one that reads the server runs its own temporary
// query on Data_Base, released before it returns.

// Company name in upper case; "<Todas>" for a code of 0 or less (without touching the
// server); empty text for a code without a company.
QString NomeEmpresa(double codigo_empresa);
// Logo of the session's current company; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
// The session's current company (an int; 0 when none is set).
QVariant EmpresaAtual();
// Next value of the named sequence ("KOLTA_PEC.SQ_REL_BOLETIM_ABATE"); any failure
// raises "Sequence <name> não existe!".
double ProximoSequencial(const QString &nome);
// The server's local date and time.
QDateTime DataHoraServidor();
// The server clock's current instant, whatever the session's time zone.
QDateTime InstanteServidor();
// Whether the current record of the query holds a change not yet posted.
bool RegistroAlterado(const platform::Query *query);
// a when the condition converts to true, else b.
QVariant IIF(const QVariant &condicao, const QVariant &a, const QVariant &b);
// The name=value lines the host left in the session table under "*BDE*" names, in
// n_value order; the rows are deleted.
QString LeParametrosSessao();
