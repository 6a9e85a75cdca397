#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {
class Query;
class UpdateSql;
}

namespace bulletin {

// The browser's company list Q_Empresa: the companies the user may work with,
// ordered by name; RAZAO_SOCIAL shows "(code) name", RAZAO_EMPRESA the bare name.
QStringList SqlEmpresa();

// The browser's list MainTable: every column of the bulletin plus NUMERO_ANO and
// DESCRICAO_GRUPO_ESPECIE, as an outer select the sort and filter can extend.
// Parameters DATA_INICIAL, DATA_FINAL, EMPRESA, TIPO_ABATE ("P", "T" or "0" for both).
QStringList SqlListaBoletins();

// Puts the list's statement on the query and its modify, insert and delete
// statements on the update object.
void PreparaListaBoletins(platform::Query &mainTable, platform::UpdateSql &updMainTable);

// Sets the list's parameters; tipoAbateEscolha is the browser's choice, "0" for both.
void ParametrosListaBoletins(platform::Query &mainTable, double empresa, QDate dataInicial,
                             QDate dataFinal, const QString &tipoAbateEscolha);

} // namespace bulletin
