/*
 * Helpers that read the server session, plus two conversions on variants and datasets. The server
 * routines each build a local Consulta, bind their values, open it and convert what comes back, so
 * what they share is the session itself: the company that PKG_KOLTA holds decides both the current
 * code and the logo. Failures are handled by routine: the logo turns them into a null image, the
 * sequence rewords them, and the others let the exception through. LeParametrosSessao consumes the
 * rows it reads, so a second call gives empty text until rows are written again.
 */
#include "session/Utilitarios.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/db/RecordChanged.h"
#include "session/Consulta.h"

namespace {

// Numbers are true unless zero. Text is compared with the two words first and only then read as a
// number, so " TRUE " and "2" give true and "0" gives false.
bool ParaBooleano(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
        return v.toDouble() != 0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        try {
            return platform::format::strToFloat(t) != 0;
        } catch (const platform::Error &) {
            // Leaves the switch for the shared error below, which names the variant's type.
            break;
        }
    }
    default:
        break;
    }
    const QString tipo = v.isNull() ? QStringLiteral("Null") : QString::fromLatin1(v.typeName());
    throw platform::Error(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)").arg(tipo));
}

} // namespace

QString NomeEmpresa(double codigo_empresa)
{
    if (codigo_empresa <= 0)
        return QStringLiteral("<Todas>");
    Consulta q(QStringLiteral("select RAZAO_SOCIAL NOME from KOLTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.open();
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        Consulta q(QStringLiteral("SELECT LOGOTIPO FROM KOLTA_FIS.EMPRESA\n"
                                  " WHERE CODIGO_EMPRESA = PKG_KOLTA.GET_EMPRESA()"));
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return QImage();
        return QImage::fromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBytes());
    } catch (const std::exception &) {
        // No logo is no reason to stop a listing.
        return QImage();
    }
}

QVariant EmpresaAtual()
{
    Consulta q(QStringLiteral("select PKG_KOLTA.Get_Empresa() EMPRESA"));
    q.open();
    return QVariant(q.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

double ProximoSequencial(const QString &nome)
{
    const QString sequencia = nome.trimmed();
    try {
        // The name travels as a bound value: nextval resolves it, quoting never needed.
        Consulta q(QStringLiteral("SELECT nextval(:sequencia::regclass) SEQUENCIAL"));
        q.paramByName(QStringLiteral("sequencia")).setAsString(sequencia);
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception &) {
        throw platform::Error(QStringLiteral("Sequence ") + sequencia + QStringLiteral(" não existe!"));
    }
}

QDateTime DataHoraServidor()
{
    // LOCALTIMESTAMP is the start of the current transaction, here rounded to whole seconds.
    Consulta q(QStringLiteral("SELECT LOCALTIMESTAMP(0) \"Data\""));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

QDateTime InstanteServidor()
{
    // Milliseconds since the epoch travel as a number: no zone to read wrongly.
    Consulta q(QStringLiteral("SELECT EXTRACT(EPOCH FROM now()) * 1000 INSTANTE"));
    q.open();
    // The cast drops fractions of a millisecond, and the UTC label matches the epoch's own zone.
    return QDateTime::fromMSecsSinceEpoch(qint64(q.fieldByName(QStringLiteral("INSTANTE")).asFloat()), Qt::UTC);
}

bool RegistroAlterado(const platform::Query *query)
{
    return platform::recordChanged(query);
}

QVariant IIF(const QVariant &condicao, const QVariant &a, const QVariant &b)
{
    // Both values are already evaluated by the caller; this only picks one.
    return ParaBooleano(condicao) ? a : b;
}

namespace {

// A hand-over value is one line: a line break in it would add a parameter of its own
// (a USER NAME "u\nPASSWORD=x" gives a PASSWORD line), so it ends at the first control
// character.
QString UmaLinha(const QString &valor)
{
    for (qsizetype i = 0; i < valor.size(); ++i)
        if (valor.at(i).category() == QChar::Other_Control)
            return valor.left(i);
    return valor;
}

} // namespace

QString LeParametrosSessao()
{
    // In LIKE the asterisks are plain characters and only the % is a wildcard.
    Consulta q(QStringLiteral("select * from kolta.kolta_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
        QString nome = UmaLinha(q.fieldByName(QStringLiteral("name")).asString());
        // The marker only selects the rows: "*BDE*MAX ROWS" with the value "-1" becomes the line
        // "MAX ROWS=-1".
        nome.remove(QStringLiteral("*BDE*"));
        linhas += nome + QLatin1Char('=') + UmaLinha(q.fieldByName(QStringLiteral("c_value")).asString());
    }
    q.close();
    // Runs after the last row has been read, so a failure while reading leaves the rows in place.
    Consulta apaga(QStringLiteral("delete from kolta.kolta_session where name like '*BDE*%'"));
    apaga.execSql();
    return linhas.join(QLatin1Char('\n'));
}
