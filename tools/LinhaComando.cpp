/*
 * Turns a command's raw arguments into checked options and typed values. The constructor accepts
 * or refuses each name and stores its text; the readers then check the format of a value only when
 * a command asks for it. Every refusal is thrown as UsoInvalido, with values quoted through Citado
 * where they could hold control characters. LePeriodo combines two date readings into one ordered
 * period.
 */
#include "tools/LinhaComando.h"

#include "platform/core/Format.h"
#include "tools/TextosFerramenta.h"

#include <QRegularExpression>

namespace {

// A value as a usage message quotes it: one line, its control characters
// written out, so that "1\n" is not taken for "1".
QString Citado(const QString &valor)
{
    QString citado;
    for (const QChar c : valor) {
        if (c == u'\n')
            citado += QStringLiteral("\\n");
        else if (c == u'\t')
            citado += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
            citado += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            citado += c;
    }
    return citado;
}

} // namespace

Opcoes::Opcoes(const QString &comando, const QStringList &argumentos, const OpcoesAceitas &aceitas)
{
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &arg = argumentos.at(i);
        QString nome = arg;
        QString valor;
        bool temValor = false;
        // --opcao=valor is accepted as well as --opcao valor.
        if (const qsizetype igual = arg.indexOf(u'='); arg.startsWith(QLatin1String("--")) && igual > 2) {
            // "--de=01/12/2026" has its first "=" at index 4, giving the name "--de" and the value
            // after it. Only the first "=" splits, so a value may contain others; "--=x" is not
            // split and fails as an unknown option.
            nome = arg.left(igual);
            valor = arg.mid(igual + 1);
            temValor = true;
        }
        if (!nome.startsWith(QLatin1String("--")))
            throw UsoInvalido(TextoFerramenta("ArgumentoSobrando", Citado(arg)));
        const bool comValor = aceitas.comValor.contains(nome);
        if (!comValor && !aceitas.chaves.contains(nome))
            throw UsoInvalido(TextoFerramenta("OpcaoDesconhecida", comando, nome));
        // A repeated option is refused rather than letting the last one win, also when its two
        // forms are mixed.
        if (m_valores.contains(nome))
            throw UsoInvalido(TextoFerramenta("OpcaoRepetida", nome));
        if (comValor && !temValor) {
            if (i + 1 >= argumentos.size())
                throw UsoInvalido(TextoFerramenta("FaltaValor", nome));
            // Advancing i consumes the value, so the loop does not read it as an option. It is
            // taken as it stands, even when it begins with "--".
            valor = argumentos.at(++i);
        } else if (!comValor && temValor) {
            // A switch takes no value, so "--json=1" and even "--json=" are refused.
            throw UsoInvalido(TextoFerramenta("OpcaoDesconhecida", comando, arg));
        }
        // Covers both "--empresa=" and an empty following argument, so an empty stored text can
        // only belong to a switch.
        if (comValor && valor.isEmpty())
            throw UsoInvalido(TextoFerramenta("FaltaValor", nome));
        m_valores.insert(nome, valor);
    }
}

QString Opcoes::texto(const QString &opcao, const QString &padrao) const
{
    return m_valores.value(opcao, padrao);
}

QString Opcoes::obrigatorio(const QString &opcao) const
{
    if (!contem(opcao))
        throw UsoInvalido(TextoFerramenta("FaltaOpcao", opcao));
    return m_valores.value(opcao);
}

QDate Opcoes::data(const QString &opcao) const
{
    const QString valor = obrigatorio(opcao);
    // Anchored at the very end: "$" alone would let a trailing line break through.
    static const QRegularExpression formato(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{2})/(\\d{2})/(\\d{4})")));
    const QRegularExpressionMatch m = formato.match(valor);
    // The pattern checks only the shape: "31/02/2026" matches, but QDate finds no such day and is
    // invalid. A failed match gives a null date, also invalid, so one test below catches both.
    const QDate dia =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!dia.isValid())
        throw UsoInvalido(TextoFerramenta("DataInvalida", opcao, Citado(valor)));
    return dia;
}

qint64 Opcoes::inteiro(const QString &opcao) const
{
    const QString valor = obrigatorio(opcao);
    // Fifteen digits at most always fit in a qint64, so the conversion below cannot overflow. A
    // minus sign is allowed, a plus sign or spaces are not.
    static const QRegularExpression formato(QRegularExpression::anchoredPattern(QStringLiteral("-?\\d{1,15}")));
    if (!formato.match(valor).hasMatch())
        throw UsoInvalido(TextoFerramenta("NaoNumerico", opcao, Citado(valor)));
    return valor.toLongLong();
}

QString Opcoes::escolha(const QString &opcao, const QStringList &aceitos, const QString &padrao) const
{
    // The default is returned without being checked against the accepted values.
    if (!contem(opcao))
        return padrao;
    const QString valor = m_valores.value(opcao);
    if (!aceitos.contains(valor))
        throw UsoInvalido(TextoFerramenta("ValorInvalido", opcao, Citado(valor), aceitos.join(QStringLiteral("|"))));
    return valor;
}

Periodo LePeriodo(const Opcoes &opcoes, const QString &opcaoInicio)
{
    Periodo p;
    p.inicio = opcoes.data(opcaoInicio);
    p.fim = opcoes.contem(QStringLiteral("--ate")) ? opcoes.data(QStringLiteral("--ate")) : p.inicio;
    // Equal days pass, since a period of one day is valid.
    if (p.inicio > p.fim)
        throw UsoInvalido(TextoFerramenta("PeriodoInvertido", platform::format::dateToStr(p.inicio),
                                          platform::format::dateToStr(p.fim)));
    return p;
}
