// The period register of the bulletins: as tab-separated lines, as JSON or as the
// register printout in one PDF, after mending the chain when asked, through the same
// bulletin-layer calls as the register window.
#include "tools/Comandos.h"
#include "tools/LinhaTsv.h"
#include "tools/SaidaImpressao.h"
#include "tools/SessaoFerramenta.h"
#include "tools/Terminal.h"
#include "tools/TextosFerramenta.h"

#include "bulletin/model/RolBoletins.h"
#include "bulletin/print/ImpressaoRolBoletins.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/RenderedReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// Plain figures for scripts: no thousands separator, a point for decimals.
QString Numero(double valor)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives 0.3. Trailing zeros
    // are dropped, so 1234.50 gives 1234.5, and values from 1e15 up come out in exponent form.
    return QString::number(valor, 'g', 15);
}

// The form follows the type of the value held, not the column name. Null becomes an empty text,
// and a date with time loses its time.
QString TextoDoCampo(const platform::Field &campo)
{
    const QVariant valor = campo.value();
    if (campo.isNull())
        return QString();
    if (valor.typeId() == QMetaType::Double)
        return Numero(valor.toDouble());
    if (valor.typeId() == QMetaType::QDate)
        return platform::format::dateToStr(valor.toDate());
    if (valor.typeId() == QMetaType::QDateTime)
        return platform::format::dateToStr(valor.toDateTime().date());
    return campo.asString();
}

// Null stays a JSON null and doubles stay numbers. Everything else takes the same text as the
// tab-separated output, so a value held as an integer comes out as a string.
QJsonValue JsonDoCampo(const platform::Field &campo)
{
    if (campo.isNull())
        return QJsonValue();
    if (campo.value().typeId() == QMetaType::Double)
        return campo.asFloat();
    return TextoDoCampo(campo);
}

QString SaldoGravado(const bulletin::AlteracaoSaldo &a)
{
    // The recorded balance is optional and is dereferenced only when present.
    return a.saldoGravado ? Numero(*a.saldoGravado) : QString();
}

QJsonArray AlteracoesJson(const std::vector<bulletin::AlteracaoSaldo> &alteracoes)
{
    QJsonArray lista;
    for (const bulletin::AlteracaoSaldo &a : alteracoes) {
        QJsonObject o;
        o.insert(QStringLiteral("id_boletim_abate"), a.idBoletim);
        o.insert(QStringLiteral("numero_ano"), a.numeroAno);
        // A balance that was never recorded becomes null, which keeps it distinct from a recorded
        // 0.
        o.insert(QStringLiteral("saldo_gravado"), a.saldoGravado ? QJsonValue(*a.saldoGravado) : QJsonValue());
        o.insert(QStringLiteral("saldo_novo"), a.saldoNovo);
        lista.append(o);
    }
    return lista;
}

// Writes one line per changed balance, with a placeholder word where none was recorded. With no
// changes it writes a single message instead, so a recalculation is never silent in text mode.
void EscreveAlteracoes(const std::vector<bulletin::AlteracaoSaldo> &alteracoes)
{
    if (alteracoes.empty())
        EscreveResultado(TextoFerramenta("NenhumSaldoAlterado"));
    for (const bulletin::AlteracaoSaldo &a : alteracoes)
        EscreveResultado(TextoFerramenta("SaldoAlterado", a.numeroAno,
                                         a.saldoGravado ? SaldoGravado(a) : TextoFerramenta("Vazio"),
                                         Numero(a.saldoNovo)));
}

} // namespace

// Reads the options, enters the session, recalculates if asked, and then follows one of two ways
// out: the printed register when --saida is given, or the rows as lines or JSON. One filter serves
// the recalculation, the printout and the listing, so all three are asked for the same company,
// period, type and group.
void ComandoRol(SessaoFerramenta &sessao, const Opcoes &opcoes)
{
    const qint64 codigo = opcoes.inteiro(QStringLiteral("--empresa"));
    const Periodo periodo = LePeriodo(opcoes, QStringLiteral("--de"));
    opcoes.obrigatorio(QStringLiteral("--ate"));   // a register has no one-day default
    bulletin::FiltroRol filtro;
    filtro.dataInicial = periodo.inicio;
    filtro.dataFinal = periodo.fim;
    filtro.tipoAbate = opcoes.escolha(
        QStringLiteral("--tipo"), {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("0")}, QStringLiteral("P"));
    if (opcoes.contem(QStringLiteral("--grupo")))
        filtro.grupoEspecie = double(opcoes.inteiro(QStringLiteral("--grupo")));
    const bool json = opcoes.contem(QStringLiteral("--json"));
    // The two outputs exclude each other; this is checked before the output file is prepared.
    if (json && opcoes.contem(QStringLiteral("--saida")))
        throw UsoInvalido(TextoFerramenta("OpcoesExclusivas", QStringLiteral("--saida"), QStringLiteral("--json")));
    // The file is checked (and its temporary made) before any work.
    std::optional<SaidaImpressao> saida;
    if (opcoes.contem(QStringLiteral("--saida")))
        saida.emplace(opcoes.texto(QStringLiteral("--saida")), QString(), false);

    sessao.entra();
    const platform::Record empresa = sessao.empresa(codigo);
    // The filter is complete only from here on, since the company record needs the session; the
    // calls that take it come after.
    filtro.empresa = empresa.asFloat(QStringLiteral("CODIGO_EMPRESA"));

    const bool recalcula = opcoes.contem(QStringLiteral("--recalcular"));
    std::vector<bulletin::AlteracaoSaldo> alteracoes;
    // Runs before the register is read, so that the rows or the printout show the new balances.
    if (recalcula) {
        alteracoes = bulletin::RecalculaRol(filtro);
        // In JSON mode the changes are held back for the final document, since loose lines ahead
        // of it would make the output unparseable.
        if (!json)
            EscreveAlteracoes(alteracoes);
    }

    if (saida) {
        bulletin::ImpressaoRolBoletins impressao(filtro, empresa.asString(QStringLiteral("RAZAO_EMPRESA")));
        // An empty register raises the error before anything is rendered or handed to the output.
        if (impressao.Q_Rol.isEmpty())
            throw platform::Error(TextoFerramenta("SemBoletim"));
        const std::shared_ptr<platform::RenderedReport> paginas = impressao.gera();
        saida->gravaFormulario(*paginas);
        EscreveResultado(TextoFerramenta("RolImpresso", QString::number(paginas->pageCount()), saida->destino()));
        return;
    }

    platform::Query rol;
    bulletin::AbreRolBoletins(rol, filtro);
    QJsonArray linhas;
    // The heading is written even when no row follows, so a reader of the lines can count on the
    // first one being column names.
    if (!json) {
        QStringList nomes;
        for (int i = 0; i < rol.fieldCount(); ++i)
            nomes << rol.field(i).fieldName().toLower();
        EscreveResultado(LinhaTsv(nomes));
    }
    for (rol.first(); !rol.eof(); rol.next()) {
        if (!json) {
            QStringList campos;
            // Same column order as the heading, and nulls still take their place as empty texts,
            // so the columns stay aligned.
            for (int i = 0; i < rol.fieldCount(); ++i)
                campos << TextoDoCampo(rol.field(i));
            EscreveResultado(LinhaTsv(campos));
            continue;
        }
        QJsonObject linha;
        for (int i = 0; i < rol.fieldCount(); ++i)
            linha.insert(rol.field(i).fieldName().toLower(), JsonDoCampo(rol.field(i)));
        linhas.append(linha);
    }
    // The lines were written as the rows were read; only JSON is gathered whole and written at the
    // end.
    if (!json)
        return;
    // With --recalcular the JSON holds both what changed and the register after it.
    QJsonDocument documento(linhas);
    // The top level changes shape with the option: a plain array of rows without it, an object
    // with alteracoes and rol with it, even when no balance changed.
    if (recalcula)
        documento = QJsonDocument(
            QJsonObject{{QStringLiteral("alteracoes"), AlteracoesJson(alteracoes)}, {QStringLiteral("rol"), linhas}});
    // The indented form ends in a line break, which trimmed removes.
    EscreveResultado(QString::fromUtf8(documento.toJson(QJsonDocument::Indented)).trimmed());
}
