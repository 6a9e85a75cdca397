// The read-only commands: the companies and the bulletins of a period.
#include "tools/BoletinsDoPeriodo.h"
#include "tools/Comandos.h"
#include "tools/LinhaTsv.h"
#include "tools/SessaoFerramenta.h"
#include "tools/Terminal.h"

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Takes no options, so the parameter is unnamed. The header line is written before the loop, so a
// list without companies still yields its column names.
void ComandoEmpresas(SessaoFerramenta &sessao, const Opcoes &)
{
    // The login comes before the session is asked for its companies.
    sessao.entra();
    platform::Query &empresas = sessao.empresas();
    EscreveResultado(
        LinhaTsv({QStringLiteral("codigo_empresa"), QStringLiteral("razao_empresa"), QStringLiteral("uf")}));
    // The query belongs to the session and is used by reference, so first() puts the cursor at the
    // start wherever it stood before.
    for (empresas.first(); !empresas.eof(); empresas.next())
        EscreveResultado(LinhaTsv({QString::number(empresas.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger()),
                                   empresas.fieldByName(QStringLiteral("RAZAO_EMPRESA")).asString(),
                                   empresas.fieldByName(QStringLiteral("UF")).asString()}));
}

// Lists one company's bulletins in a period, as tab-separated rows written one by one or, with
// --json, as a single array written at the end. Both forms read the same query through the same
// field names, so a new column has to be added to the header, the row and the JSON object.
void ComandoListar(SessaoFerramenta &sessao, const Opcoes &opcoes)
{
    // All options are read before the login, so a bad value throws UsoInvalido without a session
    // being opened. Without --ate the period is the single day of --de, and without --tipo the
    // type is "P".
    const qint64 codigo = opcoes.inteiro(QStringLiteral("--empresa"));
    const Periodo periodo = LePeriodo(opcoes, QStringLiteral("--de"));
    const QString tipo = opcoes.escolha(
        QStringLiteral("--tipo"), {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("0")}, QStringLiteral("P"));
    sessao.entra();
    const platform::Record empresa = sessao.empresa(codigo);

    platform::Query lista;
    AbreBoletinsDoPeriodo(lista, empresa.asFloat(QStringLiteral("CODIGO_EMPRESA")), periodo.inicio, periodo.fim, tipo);
    // Captures the query by reference and looks the field up on each call, so it reads the row the
    // cursor is on at that moment.
    auto campo = [&lista](const char *nome) -> const platform::Field & {
        return lista.fieldByName(QString::fromLatin1(nome));
    };
    const bool json = opcoes.contem(QStringLiteral("--json"));
    // Only the tabular form has a header, and its order must match the order of the fields in the
    // rows below.
    if (!json)
        EscreveResultado(
            LinhaTsv({QStringLiteral("numero_ano"), QStringLiteral("data"), QStringLiteral("id_grupo_especie"),
                      QStringLiteral("grupo_especie"), QStringLiteral("tipo_abate"),
                      QStringLiteral("agrupado_grupo_especie"), QStringLiteral("id_boletim_abate")}));
    // Stays unused in the tabular form; with --json and no bulletins it remains empty and is still
    // written, as an empty array.
    QJsonArray boletins;
    for (lista.first(); !lista.eof(); lista.next()) {
        // A null slaughter type counts as own slaughter, a null grouping as not recorded.
        const QString tipoAbate = campo("TIPO_ABATE").isNull() ? QStringLiteral("P") : campo("TIPO_ABATE").asString();
        if (!json) {
            EscreveResultado(LinhaTsv(
                {campo("NUMERO_ANO").asString(), platform::format::dateToStr(campo("DATA").asDateTime().date()),
                 QString::number(campo("ID_GRUPO_ESPECIE").asInteger()), campo("DESCRICAO_GRUPO_ESPECIE").asString(),
                 tipoAbate, campo("AGRUPADO_GRUPO_ESPECIE").asString(),
                 QString::number(campo("ID_BOLETIM_ABATE").asInteger())}));
            continue;
        }
        // Keys are stored sorted by QJsonObject, so the order of the inserts does not set the
        // order in the output.
        QJsonObject b;
        b.insert(QStringLiteral("id_boletim_abate"), campo("ID_BOLETIM_ABATE").asInteger());
        b.insert(QStringLiteral("numero_ano"), campo("NUMERO_ANO").asString());
        b.insert(QStringLiteral("data"), platform::format::dateToStr(campo("DATA").asDateTime().date()));
        b.insert(QStringLiteral("id_grupo_especie"), campo("ID_GRUPO_ESPECIE").asInteger());
        b.insert(QStringLiteral("grupo_especie"), campo("DESCRICAO_GRUPO_ESPECIE").asString());
        b.insert(QStringLiteral("tipo_abate"), tipoAbate);
        // A default QJsonValue is JSON null, which keeps a grouping that was not recorded apart
        // from a recorded 0.
        b.insert(QStringLiteral("agrupado_grupo_especie"),
                 campo("AGRUPADO_GRUPO_ESPECIE").isNull() ? QJsonValue()
                                                          : QJsonValue(campo("AGRUPADO_GRUPO_ESPECIE").asInteger()));
        boletins.append(b);
    }
    // Written in one piece because an array is valid JSON only once it is closed; trimmed() drops
    // the line break that toJson puts at the end.
    if (json)
        EscreveResultado(QString::fromUtf8(QJsonDocument(boletins).toJson(QJsonDocument::Indented)).trimmed());
}
