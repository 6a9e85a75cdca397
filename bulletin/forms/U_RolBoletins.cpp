/*
 * Shows the bulletins of a period in a read-only grid, colours those whose balance is flagged, and
 * offers recomputing and printing. The constructor lays out labels, grid and buttons but does not
 * open the query; FormShow does so through AbreRol, which also refreshes the totals and decides
 * whether the recompute button is enabled. A confirmed recompute lists its changes and calls
 * AbreRol again, so the window shows the new state. The balance work itself is done by functions
 * of the bulletin namespace, and printing starts from the filter, not from the grid.
 */
#include "bulletin/forms/U_RolBoletins.h"

#include "bulletin/print/ImpressaoRolBoletins.h"
#include "framework/U_Preview.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridColumn.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor corMarcada(244, 204, 204);

QString cabeca(double valor)
{
    return platform::format::formatNumber(valor, 0);
}

// Returns the Portuguese key, not the final wording; the constructor passes it through lang.text.
// A code other than P or T, an empty one included, counts as both types.
QString tipoDescrito(const QString &tipo)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral("Próprio");
    if (tipo == QLatin1String("T"))
        return QStringLiteral("Terceiro");
    return QStringLiteral("Todos");
}

// clang-format off
void TextosRolBoletins(platform::LangComponent &lang)
{
    lang.addText({"Rol de Boletins", "Rol de boletines", "Bulletin Register"});
    lang.addText({"Recalcular saldos", "Recalcular saldos", "Recompute Balances"});
    lang.addText({"&Imprimir", "&Imprimir", "&Print"});
    lang.addText({"Recalcula os saldos marcados até o fim de cada cadeia",
                  "Recalcula los saldos marcados hasta el fin de cada cadena",
                  "Recomputes the flagged balances to the end of each chain"});
    lang.addText({"Imprime o rol do período", "Imprime el rol del período", "Prints the period's register"});
    lang.addText({"%1   Período: %2 a %3   Abate: %4", "%1   Período: %2 a %3   Faena: %4",
                  "%1   Period: %2 to %3   Slaughter: %4"});
    lang.addText({"Próprio", "Propio", "Own"});
    lang.addText({"Terceiro", "Tercero", "Third party"});
    lang.addText({"Todos", "Todos", "Both"});
    lang.addText({"Número", "Número", "Number"});
    lang.addText({"Data", "Fecha", "Date"});
    lang.addText({"Grupo", "Grupo", "Group"});
    lang.addText({"Tipo", "Tipo", "Type"});
    lang.addText({"Anterior (A)", "Anterior (A)", "Previous (A)"});
    lang.addText({"Deste Estado", "De este estado", "This State"});
    lang.addText({"Outras UF", "Otras UF", "Other States"});
    lang.addText({"Soma (B)", "Suma (B)", "Sum (B)"});
    lang.addText({"Subtotal (C)", "Subtotal (C)", "Subtotal (C)"});
    lang.addText({"Abates", "Faenados", "Slaughtered"});
    lang.addText({"Em Pé", "En pie", "Live"});
    lang.addText({"Saída 1", "Salida 1", "Exit 1"});
    lang.addText({"Saída 2", "Salida 2", "Exit 2"});
    lang.addText({"Soma (D)", "Suma (D)", "Sum (D)"});
    lang.addText({"Saldo (E)", "Saldo (E)", "Balance (E)"});
    lang.addText({"Gravado", "Grabado", "Stored"});
    lang.addText({"Situação", "Situación", "Status"});
    lang.addText({"Boletins: %1   Entradas (B): %2   Abates: %3   Saídas (D): %4",
                  "Boletines: %1   Entradas (B): %2   Faenados: %3   Salidas (D): %4",
                  "Bulletins: %1   Entries (B): %2   Slaughtered: %3   Exits (D): %4"});
    // The leading spaces are part of the key and also separate this text from the totals that
    // AbreRol appends it to. The line breaks in the entries further down belong to their keys in
    // the same way.
    lang.addText({"   Nenhum saldo a corrigir.", "   Ningún saldo a corregir.", "   No balance to correct."});
    lang.addText({"   Marcados: %1", "   Marcados: %1", "   Flagged: %1"});
    lang.addText({"Nenhum saldo a recalcular.", "Ningún saldo a recalcular.", "No balance to recompute."});
    lang.addText({"Recalcular os saldos a partir do primeiro boletim marcado até o último boletim de cada cadeia?",
                  "¿Recalcular los saldos desde el primer boletín marcado hasta el último boletín de cada cadena?",
                  "Recompute the balances from the first flagged bulletin to the last bulletin of each chain?"});
    lang.addText({"Atenção", "Atención", "Attention"});
    lang.addText({"%1: %2 para %3", "%1: %2 a %3", "%1: %2 to %3"});
    lang.addText({"(vazio)", "(vacío)", "(empty)"});
    lang.addText({"Nenhum saldo foi alterado.", "Ningún saldo fue alterado.", "No balance was changed."});
    lang.addText({"Saldos alterados: %1\n\n", "Saldos modificados: %1\n\n", "Balances changed: %1\n\n"});
    lang.addText({"\n... e mais %1.", "\n... y %1 más.", "\n... and %1 more."});
}
// clang-format on

} // namespace

// Filter and company name are copied into members, because AbreRol and printing need them long
// after the constructor has returned. The initialiser list must not use siLang_F_RolBoletins,
// which is set only in the body.
TF_RolBoletins::TF_RolBoletins(const bulletin::FiltroRol &filtro, const QString &razaoEmpresa, QWidget *parent)
    : TF_Single_Form5(parent),
      B_Recalcular(new platform::SpeedButton(QStringLiteral("B_Recalcular"), QStringLiteral("Recalcular saldos"), this)),
      B_Imprimir(new platform::SpeedButton(QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"), this)),
      Label_Periodo(new QLabel(clientArea())), Label_Totais(new QLabel(clientArea())),
      DBGrid1(new platform::DataGrid(clientArea())), Q_Rol(new platform::Query(this)),
      DS_Rol(new platform::DataSource(this)), m_filtro(filtro), m_razaoEmpresa(razaoEmpresa)
{
    setObjectName(QStringLiteral("F_RolBoletins"));
    // First: the labels this window words itself take their texts from it.
    siLang_F_RolBoletins = platform::LangComponent::create(this, QStringLiteral("siLang_F_RolBoletins"), TextosRolBoletins);
    setWindowTitle(QStringLiteral("Rol de Boletins"));
    B_Recalcular->setHint(QStringLiteral("Recalcula os saldos marcados até o fim de cada cadeia"), true);
    B_Imprimir->setHint(QStringLiteral("Imprime o rol do período"), true);
    Panel_ToolBar->add(B_Recalcular);
    Panel_ToolBar->add(B_Imprimir);
    B_Recalcular->setFixedWidth(130);

    Q_Rol->setObjectName(QStringLiteral("Q_Rol"));
    DS_Rol->setObjectName(QStringLiteral("DS_Rol"));
    DS_Rol->setDataSet(Q_Rol);

    Label_Periodo->setObjectName(QStringLiteral("Label_Periodo"));
    const platform::LangComponent &lang = *siLang_F_RolBoletins;
    // One call fills in all four texts in a single pass. With chained calls, a company name
    // containing %2 would have the start date put into it.
    Label_Periodo->setText(lang.text(QStringLiteral("%1   Período: %2 a %3   Abate: %4"))
                               .arg(m_razaoEmpresa, platform::format::dateToStr(m_filtro.dataInicial),
                                    platform::format::dateToStr(m_filtro.dataFinal),
                                    lang.text(tipoDescrito(m_filtro.tipoAbate))));
    Label_Totais->setObjectName(QStringLiteral("Label_Totais"));

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Rol);
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunas[] = {
        {"NUMERO_ANO", "Número", 70},
        {"DATA", "Data", 78},
        {"GRUPO", "Grupo", 90},
        {"TIPO_ABATE", "Tipo", 36},
        {"SALDO_ANTERIOR", "Anterior (A)", 78},
        {"ENTRADA_MESMA_UF", "Deste Estado", 80},
        {"ENTRADA_OUTRAS_UF", "Outras UF", 70},
        {"SOMA_ENTRADAS", "Soma (B)", 64},
        {"SUBTOTAL_ENTRADAS", "Subtotal (C)", 78},
        {"QTDE_ABATIDA", "Abates", 60},
        {"QTDE_SAIDA_EMPE", "Em Pé", 54},
        {"QUANTIDADE_SAIDA1", "Saída 1", 58},
        {"QUANTIDADE_SAIDA2", "Saída 2", 58},
        {"SOMA_SAIDAS", "Soma (D)", 64},
        {"SALDO_CALCULADO", "Saldo (E)", 70},
        {"SALDO_PROXIMO_BOLETIM", "Gravado", 64},
        {"SITUACAO", "Situação", 210},
    };
    for (const auto &c : colunas) {
        platform::DataGridColumn coluna(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna.titleAlignment = Qt::AlignHCenter;
        if (qstrcmp(c.campo, "DATA") == 0)
            coluna.displayFormat = QStringLiteral("dd/mm/yyyy");
        else if (qstrcmp(c.campo, "TIPO_ABATE") == 0)
            coluna.alignment = Qt::AlignHCenter;
        DBGrid1->addColumn(coluna);
    }
    // The callback reads the flag when it is called, not now, so reopening the query needs no new
    // setup. Unflagged rows get a default QColor, which Qt treats as invalid, that is, no colour.
    DBGrid1->setRowBackground([this](int linha) { return linhaMarcada(linha) ? corMarcada : QColor(); });

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(Label_Periodo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label_Totais);
    resize(1260, 520);

    platform::connectGuarded(B_Recalcular, &QAbstractButton::clicked, this, [this] { B_RecalcularClick(); });
    platform::connectGuarded(B_Imprimir, &QAbstractButton::clicked, this, [this] { B_ImprimirClick(); });
}

TF_RolBoletins::~TF_RolBoletins() = default;

// Opening the query here rather than in the constructor means that each run of FormShow reloads
// rows and totals.
void TF_RolBoletins::FormShow()
{
    TF_Single_Form5::FormShow();
    AbreRol();
}

// A row's colour can be asked for while the query is still closed, before FormShow has run. The
// isActive test then answers false without touching the rows.
bool TF_RolBoletins::linhaMarcada(int linha) const
{
    return Q_Rol->isActive() && bulletin::LinhaMarcada(*Q_Rol, linha);
}

// The one path for filling the window, on show and after a recompute, so that grid, totals and
// button agree. With two flagged rows the text ends in "Marcados: 2" and the button is enabled;
// with none it says there is nothing to correct and the button is disabled.
void TF_RolBoletins::AbreRol()
{
    bulletin::AbreRolBoletins(*Q_Rol, m_filtro);
    const bulletin::TotaisRol t = bulletin::TotalizaRol(*Q_Rol);
    const platform::LangComponent &lang = *siLang_F_RolBoletins;
    // The first arg fills %1 with the count; the call with three texts then takes the lowest
    // markers left, %2 to %4.
    QString texto = lang.text(QStringLiteral("Boletins: %1   Entradas (B): %2   Abates: %3   Saídas (D): %4"))
                        .arg(t.boletins)
                        .arg(cabeca(t.somaEntradas), cabeca(t.qtdeAbatida), cabeca(t.somaSaidas));
    texto += t.marcados == 0 ? lang.text(QStringLiteral("   Nenhum saldo a corrigir."))
                             : lang.text(QStringLiteral("   Marcados: %1")).arg(t.marcados);
    Label_Totais->setText(texto);
    B_Recalcular->setEnabled(t.marcados > 0);
}

void TF_RolBoletins::B_RecalcularClick()
{
    const platform::LangComponent &lang = *siLang_F_RolBoletins;
    // The starting points are worked out from Q_Rol as it stands. The test for an empty list
    // matters although AbreRol disables the button when nothing is flagged, since this method is
    // public and can be called without the button.
    const std::vector<double> inicios = bulletin::InicioRecalculo(*Q_Rol);
    if (inicios.empty()) {
        platform::DialogPoint::information(this, lang.text(QStringLiteral("Nenhum saldo a recalcular.")));
        return;
    }
    // Any answer other than mrYes leaves before the recompute, so m_alteracoes keeps the changes
    // of the previous run.
    if (platform::DialogPoint::askYesNo(
            this,
            lang.text(
                QStringLiteral("Recalcular os saldos a partir do primeiro boletim marcado até o último boletim de "
                               "cada cadeia?")),
            lang.text(QStringLiteral("Atenção")))
        != platform::mrYes)
        return;
    m_alteracoes = bulletin::RecalculaSaldos(inicios);
    QStringList linhas;
    // saldoGravado may hold no value, which is not the same as a stored 0 and is shown as
    // "(vazio)". A balance going from 120 to 115 reads "120 para 115" after the bulletin's number.
    for (const bulletin::AlteracaoSaldo &a : m_alteracoes)
        linhas << lang.text(QStringLiteral("%1: %2 para %3"))
                      .arg(a.numeroAno, a.saldoGravado ? cabeca(*a.saldoGravado) : lang.text(QStringLiteral("(vazio)")),
                           cabeca(a.saldoNovo));
    // Limits the length of the message: 42 changes give 30 lines and "... e mais 12.", while
    // exactly 30 are all listed with no closing line. The heading still counts all 42, and
    // m_alteracoes holds them.
    const int mostradas = 30;
    // arg works on the heading alone, before the lines are joined on, so a percent sign in one of
    // them is left as it is.
    QString mensagem = m_alteracoes.empty()
        ? lang.text(QStringLiteral("Nenhum saldo foi alterado."))
        : lang.text(QStringLiteral("Saldos alterados: %1\n\n")).arg(m_alteracoes.size())
            + linhas.mid(0, mostradas).join(QLatin1Char('\n'));
    if (linhas.size() > mostradas)
        mensagem += lang.text(QStringLiteral("\n... e mais %1.")).arg(linhas.size() - mostradas);
    platform::DialogPoint::information(this, mensagem);
    // The rows, flags and totals on screen date from before the recompute, so they are read again,
    // even when no balance was changed.
    AbreRol();
}

// The report is built from the filter and company name, so the grid's current row has no effect on
// it. impressao is declared before the preview and therefore outlives it, which keeps the source
// of relatorio() alive throughout Execute.
void TF_RolBoletins::B_ImprimirClick()
{
    bulletin::ImpressaoRolBoletins impressao(m_filtro, m_razaoEmpresa);
    TF_Preview F_Preview(this);
    F_Preview.Execute(impressao.relatorio());
}
