/*
 * Lists the recorded accounting inconsistencies in a read-only grid with a count footer, and
 * prints them as a banded report. One query feeds both: the grid through its data source, the
 * report directly. The constructor builds and connects everything, opens the query and prepares
 * the company and period texts, which are copied into the report's labels when it prints. TF_Erro
 * creates the form, runs the query again and shows the form only if there are rows.
 */
#include "module/U_ProcessarContabilizacaoInconsistencia.h"

#include "module/RodapeContagem.h"
#include "session/Utilitarios.h"
#include "platform/core/Component.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryComponents.h"
#include "platform/db/TextSettings.h"
#include "platform/report/BandedReport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QHeaderView>
#include <QVBoxLayout>

// Q_INIT_RESOURCE must be used outside any namespace; the layout lives in a
// static library, whose resource would otherwise not be linked in.
static void CarregaLayouts()
{
    Q_INIT_RESOURCE(inconsistencia);
}

namespace {

// clang-format off
void TextosProcessarContabilizacaoInconsistencia(platform::LangComponent &lang)
{
    // Each row holds the Portuguese, Spanish and English text, the Portuguese one spelled as in
    // the constructor. The ampersand marks the keyboard shortcut letter, so each translation
    // carries its own.
    lang.addText({"Inconsistências Contábeis", "Inconsistencias contables", "Accounting Inconsistencies"});
    lang.addText({"&Imprime", "&Imprimir", "&Print"});
    lang.addText({"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    lang.addText({"Empresa", "Empresa", "Company"});
    lang.addText({"Data", "Fecha", "Date"});
    lang.addText({"Chave", "Clave", "Key"});
    lang.addText({"Espécie", "Tipo", "Type"});
    lang.addText({"Documento", "Documento", "Document"});
    lang.addText({"Descrição", "Descripción", "Description"});
}
// clang-format on

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    // Has to come before the report is loaded below, since its layout path starts with ":/" and is
    // resolved among the registered resources.
    CarregaLayouts();
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(885, 560);
    // The window's font is the family's (11 pixels); at a larger size the dates
    // would not fit their columns.
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPixelSize(11);
    setFont(fonte);

    ToolButton1 = Panel_ToolBar->addGap(QStringLiteral("ToolButton1"), 8, true);
    B_Imprime = new platform::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), this);
    B_Imprime->setHint(QStringLiteral("Imprimir o relatório"), true);
    Panel_ToolBar->add(B_Imprime);

    // Uses the same database name as the blocks TF_Erro runs before and after showing this form.
    const platform::QueryComponents inconsistencia = platform::createQueryComponents(
        this, {.query = "Q_Inconsistencia", .source = "DS_Inconsistencia",
               .databaseName = QStringLiteral("Data_Base")});
    Q_Inconsistencia = inconsistencia.query;
    DS_Inconsistencia = inconsistencia.source;
    // The grid shows descricao, the first 250 characters of descricao_erro; the full text still
    // arrives through i.*. Rows with the same data and especie come in no fixed order.
    Q_Inconsistencia->sql().setLines({QStringLiteral("select i.*,"),
                                      QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
                                      QStringLiteral("from kolta_fis.inconsistencia_contabilizacao i"),
                                      QStringLiteral("order by i.data,"),
                                      QStringLiteral("i.especie")});

    cxGrid1DBTableView1 = platform::createNamed<platform::DataGrid>(clientArea(), "cxGrid1DBTableView1");
    cxGrid1DBTableView1->setReadOnly(true);
    struct Coluna {
        const char *campo;
        const char *titulo;
        int largura;
    };
    const Coluna colunas[] = {{"CODIGO_EMPRESA", "Empresa", 76}, {"DATA", "Data", 74},
                              {"CHAVE", "Chave", 69},           {"ESPECIE", "Espécie", 126},
                              {"DOCUMENTO", "Documento", 146},  {"DESCRICAO", "Descrição", 300}};
    for (const Coluna &c : colunas) {
        platform::DataGridColumn coluna;
        // Field names are plain ASCII, while titles contain accents and must be decoded as UTF-8.
        coluna.fieldName = QString::fromLatin1(c.campo);
        coluna.title = QString::fromUtf8(c.titulo);
        coluna.width = c.largura;
        coluna.titleAlignment = Qt::AlignCenter;
        coluna.readOnly = true;
        cxGrid1DBTableView1->addColumn(coluna);
    }
    // The widths add up to 791 pixels in a window 885 wide; the last column, DESCRICAO, takes up
    // what is left and grows with the window.
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    // Must precede the footer's creation: RodapeContagem connects to the source's change signal in
    // its constructor, and only if the grid already has one.
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    siLang_F_ProcessarContabilizacaoInconsistencia =
        platform::LangComponent::create(this, QStringLiteral("siLang_F_ProcessarContabilizacaoInconsistencia"), TextosProcessarContabilizacaoInconsistencia);
    // The field must be one of the grid's shown columns, or the footer finds no place to draw and
    // stays blank.
    cxGrid1DBTableView1Rodape = new RodapeContagem(cxGrid1DBTableView1, QStringLiteral("CODIGO_EMPRESA"),
                                                   QStringLiteral("Total:,0"), clientArea());
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factor gives the grid all spare height; the footer has fixed its own.
    layout->addWidget(cxGrid1DBTableView1, 1);
    layout->addWidget(cxGrid1DBTableView1Rodape);

    Relatorio = std::make_unique<platform::BandedReport>(platform::BandedReport::fromFile(
        QStringLiteral(":/layouts/ProcessarContabilizacaoInconsistencia.json")));
    // The report knows the query as Q_Relatorio, whatever the form calls it.
    Relatorio->setDataSource(QStringLiteral("Q_Relatorio"), *Q_Inconsistencia);
    Relatorio->setReportBeforePrint([this](platform::BandedReport &) { RelatorioBeforePrint(); });

    platform::connectGuarded(B_Imprime, &QAbstractButton::clicked, this, [this] { B_ImprimeClick(); });

    // Opened only once grid, footer and report are attached. An exception here leaves the
    // constructor, and TF_Erro still runs its reset before passing it on.
    Q_Inconsistencia->open();
    FormCreate();
}

// Defaulted here because the header only forward-declares BandedReport, and unique_ptr needs the
// complete type to delete it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// The inherited creation step ran in TF_Single_Form5's constructor.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // The company code arrives as text; anything that is not a number converts to 0.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // The period is a single day, so one reading serves as both start and end. It is taken at
    // creation: a form left open past midnight still prints the day it was opened.
    const QString hoje = platform::TextSettings::dateToText(DataHoraServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
    // Adds nothing to the inherited step; this form's own preparation is finished in the
    // constructor.
    TF_Single_Form5::FormShow();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    Relatorio->print(this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // Both names refer to labels in the JSON layout, so renaming one there requires the same
    // change here.
    Relatorio->label(QStringLiteral("pplbEmpresa")).caption = sEmpresaContabil;
    Relatorio->label(QStringLiteral("pplbPeriodo")).caption = sPeriodoContabil;
}
