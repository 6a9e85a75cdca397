/*
 * Puts the official form together when the object is built and draws it when gera() runs. Both
 * constructors end in monta(), which loads the layout, connects the two line sources and hooks one
 * band. The movement figures wait for that hook: just before the band prints, it combines the
 * movement with the slaughtered head that monta() added up from both sources. The reading behind
 * m_lidos has to stay alive as long as the form.
 */
#include "bulletin/print/BoletimFormulario.h"

#include "bulletin/print/DescricaoArquivo.h"
#include "platform/db/Query.h"

#include <QtGlobal>

#include <cmath>

// Q_INIT_RESOURCE must be used outside any namespace; the layouts live in this
// static library.
static void carregaLayoutsFormulario()
{
    // Resources in a static library are not registered by themselves; without this the
    // ":/bulletin/layouts" paths in monta() would not open.
    Q_INIT_RESOURCE(layouts_formulario);
}

namespace bulletin {

namespace {

// Figures of the movement as the form prints them: whole head.
qint64 inteiro(double valor)
{
    // Halves go away from zero: 2.5 prints as 3.
    return qint64(std::llround(valor));
}

// Slaughtered head: the report lines' total, which the user may have corrected.
double totalQuantidade(platform::RowSource &linhas)
{
    // A source without rows counts as 0, so the other one still gives the figure.
    if (linhas.isEmpty())
        return 0;
    // The total is read from the first row alone, not summed over the rows.
    linhas.first();
    return linhas.value(QStringLiteral("TOTAL_QUANTIDADE")).toDouble();
}

} // namespace

// m_propria is declared before m_lidos and so is initialised first; in the other order the
// reference would be taken through a pointer not yet set.
BoletimFormulario::BoletimFormulario(SelecaoImpressao selecao)
    : m_propria(std::make_unique<LeituraFormularios>(std::vector<SelecaoImpressao>{std::move(selecao)})),
      m_lidos(*m_propria)
{
    monta();
}

// m_propria stays null here, so the caller's reading is not freed with the form.
BoletimFormulario::BoletimFormulario(LeituraFormularios &lidos, size_t indice) : m_lidos(lidos), m_indice(indice)
{
    monta();
}

BoletimFormulario::~BoletimFormulario() = default;

void BoletimFormulario::monta()
{
    carregaLayoutsFormulario();
    m_layout = m_lidos.layout(m_indice);
    const bool completo = m_layout == LayoutBoletim::Completo;
    platform::RowSource &empresa = m_lidos.linhasEmpresa(m_indice);
    platform::RowSource &outraUF = m_lidos.linhasOutraUF(m_indice);
    m_abatidos = totalQuantidade(empresa) + totalQuantidade(outraUF);

    m_relatorio = std::make_unique<platform::BandedReport>(platform::BandedReport::fromFile(
        completo ? QStringLiteral(":/bulletin/layouts/boletim_layout1.json")
                 : QStringLiteral(":/bulletin/layouts/boletim_layout2.json")));
    // The title comes out of the layout file, so the report has to be loaded first.
    m_relatorio->setDocumentInfo(DescricaoArquivo(m_lidos.selecao(m_indice), m_relatorio->layout().title));
    m_relatorio->setDataSource(QStringLiteral("BDE_Empresa"), empresa);
    m_relatorio->setDataSource(QStringLiteral("BDE_OutraUF"), outraUF);
    MarcaLocalAbate();
    // The hooks capture this, which holds because the form cannot be copied and owns the report
    // that keeps them.
    if (completo)
        m_relatorio->setBeforePrint(QStringLiteral("ppTitleBand2"), [this](platform::BandedReport &) {
            ppTitleBand2BeforePrint();
        });
    else
        m_relatorio->setBeforePrint(QStringLiteral("ppDetailBand7"), [this](platform::BandedReport &) {
            ppDetailBand7BeforePrint();
        });
}

std::shared_ptr<platform::RenderedReport> BoletimFormulario::gera()
{
    return m_relatorio->generate();
}

void BoletimFormulario::MarcaLocalAbate()
{
    const bool completo = m_layout == LayoutBoletim::Completo;
    const QString tipo = m_lidos.selecao(m_indice).tipoAbate();
    // A bulletin type other than "P" or "T" leaves both boxes unticked.
    m_relatorio->checkBox(completo ? QStringLiteral("myCheckBox1") : QStringLiteral("myCheckBox3")).checked =
        tipo == QLatin1String("P");
    m_relatorio->checkBox(completo ? QStringLiteral("myCheckBox2") : QStringLiteral("myCheckBox4")).checked =
        tipo == QLatin1String("T");
}

void BoletimFormulario::ppTitleBand2BeforePrint()
{
    // Names pair with the figures by position, not by number: ppVariable11 and ppVariable12 take
    // the two exits, ppVariable8 their sum.
    MostraMovimentacao({QStringLiteral("ppVariable1"), QStringLiteral("ppVariable2"), QStringLiteral("ppVariable3"),
                        QStringLiteral("ppVariable4"), QStringLiteral("ppVariable5"), QStringLiteral("ppVariable6"),
                        QStringLiteral("ppVariable7"), QStringLiteral("ppVariable11"), QStringLiteral("ppVariable12"),
                        QStringLiteral("ppVariable8"), QStringLiteral("ppVariable9")});
}

void BoletimFormulario::ppDetailBand7BeforePrint()
{
    MostraMovimentacao({QStringLiteral("ppVariable29"), QStringLiteral("ppVariable30"), QStringLiteral("ppVariable31"),
                        QStringLiteral("ppVariable32"), QStringLiteral("ppVariable33"), QStringLiteral("ppVariable34"),
                        QStringLiteral("ppVariable35"), QStringLiteral("ppVariable38"), QStringLiteral("ppVariable39"),
                        QStringLiteral("ppVariable36"), QStringLiteral("ppVariable37")});
}

// variaveis: A, this state, other states, B, C, slaughtered, on foot, exit 1, exit 2, D, E.
void BoletimFormulario::MostraMovimentacao(const QStringList &variaveis)
{
    // A local copy, so the reading keeps its own figures. The slaughtered head must be set before
    // the array below copies them.
    MovimentacaoGado m = m_lidos.movimentacao(m_indice);
    m.defineAbatidos(m_abatidos);
    const double figuras[] = {m.saldoAnterior, m.entradaMesmaUF, m.entradaOutrasUF, m.somaEntradas,
                              m.subtotalEntradas, m.qtdeAbatida, m.saidaEmPe, m.quantidadeSaida1,
                              m.quantidadeSaida2, m.somaSaidas, m.saldoProximo};
    // Bounded by the names, so a list may not hold more than the eleven figures.
    for (int i = 0; i < variaveis.size(); ++i)
        m_relatorio->variable(variaveis.at(i)).value = inteiro(figuras[i]);
    m_relatorio->label(QStringLiteral("NUMERO_BOLETIM_ANTERIOR")).caption = m.numeroAnoAnterior;
}

} // namespace bulletin
