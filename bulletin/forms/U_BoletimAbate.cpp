/*
 * Runs the browser window for slaughter bulletins: company, dates and slaughter type feed the list
 * query, and the current row drives editing, deletion, printing and the correction windows.
 * Opening MainTable passes through MainTableBeforeOpen, which checks the dates and sets the
 * parameters; MainTableAfterScroll then makes the grouping box follow the row. Printing and
 * correction work from a snapshot built by selecao(). Button states come from HabilitaGerar and
 * AplicaIndisponiveis, which have to run again when the list changes. Q_Empresa must be open
 * before the list is loaded, so FormShow opens it first.
 */
#include "bulletin/forms/U_BoletimAbate.h"

#include "bulletin/forms/AcoesBoletimAbate.h"
#include "bulletin/forms/U_BoletimAbateDetalhe.h"
#include "bulletin/forms/U_RolBoletins.h"
#include "bulletin/model/GeracaoBoletim.h"
#include "bulletin/model/ListaBoletins.h"
#include "bulletin/print/VisualizaBoletimTexto.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Record.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridColumn.h"
#include "platform/ui/DataLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"
#include "session/Utilitarios.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <vector>

TF_BoletimAbate *F_BoletimAbate = nullptr;

namespace {

// Serves as a tooltip and as the key handed to text(), so its wording has to stay identical to the
// first entry of its line in TextosBoletimAbate.
const QString indisponivel = QStringLiteral("Ainda não disponível neste módulo.");

// clang-format off
void TextosBoletimAbate(platform::LangComponent &lang)
{
    // Each entry gives Portuguese, Spanish and English in that order. The code asks for a text by
    // its Portuguese wording, so a change there must be repeated at the text() call. Placeholders
    // such as %1 have to appear in all three languages, because the caller fills them after the
    // lookup.
    lang.addText({"Boletim Abate", "Boletín de Faena", "Slaughter Bulletin"});
    lang.addText({"Abate", "Faena", "Slaughter"});
    lang.addText({"Próprio", "Propio", "Own"});
    lang.addText({"Terceiro", "Tercero", "Third party"});
    lang.addText({"Todos", "Todos", "Both"});
    lang.addText({"Imprime Layout Formulário", "Imprimir con diseño de formulario", "Print the form layout"});
    lang.addText({"Gerar Agrupado por Grupo de Espécie", "Generar agrupado por grupo de especie",
                  "Generate grouped by species group"});
    lang.addText({"Número", "Número", "Number"});
    lang.addText({"Espécie", "Especie", "Species"});
    lang.addText({"&Rol", "&Rol", "&Register"});
    lang.addText({"Rol de boletins do período e saldos da cadeia", "Rol de boletines del período y saldos de la cadena",
                  "The period's bulletin register and chain balances"});
    lang.addText({"Imprimir &Boletim", "Imprimir &boletín", "Print &Bulletin"});
    lang.addText({"Imprimir &Demonstrativo", "Imprimir &demostrativo", "Print &Statement"});
    lang.addText({"Manutenção Boletim", "Corregir boletín", "Correct Bulletin"});
    lang.addText({"Manutenção Demonstrativo", "Corregir demostrativo", "Correct Statement"});
    lang.addText({"Observação Boletim", "Observación del boletín", "Bulletin Remarks"});
    lang.addText({"Ainda não disponível neste módulo.", "Aún no disponible en este módulo.",
                  "Not available in this module yet."});
    lang.addText({"Tipo", "Tipo", "Type"});
    lang.addText({"Para gerar, informe um só dia (as duas datas iguais).",
                  "Para generar, ingrese un solo día (las dos fechas iguales).",
                  "To generate, give a single day (both dates the same)."});
    lang.addText({"O dia já tem boletins deste tipo de abate.", "El día ya tiene boletines de este tipo de faena.",
                  "The day already has bulletins of this slaughter type."});
    lang.addText({"Nenhum boletim gerado: não há gado abatido em %1 para esta empresa e este tipo de abate.",
                  "Ningún boletín generado: no hay ganado faenado el %1 para esta empresa y este tipo de faena.",
                  "No bulletin generated: no cattle were slaughtered on %1 for this company and slaughter type."});
    lang.addText({"Não há boletim para imprimir.", "No hay boletín para imprimir.", "There is no bulletin to print."});
    lang.addText({"Nenhuma empresa está liberada para este usuário.", "Ninguna empresa está habilitada para este usuario.",
                  "No company is enabled for this user."});
    lang.addText({"A empresa %1 do boletim não está entre as empresas permitidas.",
                  "La empresa %1 del boletín no está entre las empresas permitidas.",
                  "The bulletin's company %1 is not among the permitted companies."});
    lang.addText({"Informe uma data inicial válida.", "Ingrese una fecha inicial válida.", "Enter a valid first date."});
    lang.addText({"Informe uma data final válida.", "Ingrese una fecha final válida.", "Enter a valid last date."});
    lang.addText({"A data inicial é posterior à data final.", "La fecha inicial es posterior a la fecha final.",
                  "The first date is after the last date."});
    lang.addText({"Excluir o boletim %1 de %2?", "¿Eliminar el boletín %1 del %2?", "Delete bulletin %1 of %2?"});
    lang.addText({"Atenção", "Atención", "Attention"});
    lang.addText({"Data/hora do servidor é muito diferente do computador local.",
                  "La fecha y hora del servidor son muy distintas de las de esta computadora.",
                  "The server's date and time are far from this computer's."});
}
// clang-format on

QPushButton *botao(QWidget *pai, const char *nome, const char *legenda)
{
    // The caption is decoded as UTF-8 because captions such as "Manutenção Boletim" carry accents;
    // the object name is plain ASCII. An ampersand in the caption marks the Alt shortcut letter.
    auto *b = new QPushButton(QString::fromUtf8(legenda), pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

TF_BoletimAbate::TF_BoletimAbate(QWidget *parent) : TCF_BoletimAbate(parent)
{
    setObjectName(QStringLiteral("F_BoletimAbate"));
    setWindowTitle(QStringLiteral("Boletim Abate"));
    setKeyPreview(true);
    // Generation is offered through the B_Novo button, not through this menu entry;
    // AplicaIndisponiveis switches the entry off again whenever it recomputes the states.
    Novo1->setEnabled(false);
    Novo1->setVisible(false);
    B_Pesquisa_Principal->hide();

    bulletin::PreparaListaBoletins(*MainTable, *UPD_MainTable);
    // The list gets its parameters in this handler, so whoever reopens MainTable has no need to
    // set them: the current filters are read at the moment of opening.
    MainTable->events().beforeOpen = [this](platform::Query &) { MainTableBeforeOpen(); };
    MainTable->events().afterScroll = [this](platform::Query &) { MainTableAfterScroll(); };

    // The controls must exist before connectHandlers dereferences them. The order also keeps the
    // initial setChecked calls silent: choosing "Próprio" while building does not reach
    // MudaEscolha, since nothing is connected yet.
    buildControls();
    connectHandlers();
    resize(879, 635);

    siLang_F_BoletimAbate = platform::LangComponent::create(this, QStringLiteral("siLang_F_BoletimAbate"), TextosBoletimAbate);

    // The detail form is a child of this window and is bound to the same data source, so it
    // follows the list's current row. It receives a function instead of a finished selection, so
    // the filters and the row are read when it asks, not when it is built.
    F_BoletimAbateDetalhe = new TF_BoletimAbateDetalhe(this);
    F_BoletimAbateDetalhe->LigaBoletim(DS_MainTable);
    F_BoletimAbateDetalhe->SelecaoNavegador = [this] { return selecao(); };
}

TF_BoletimAbate::~TF_BoletimAbate()
{
    // The global pointer is cleared only when it refers to this very object; destroying a second
    // instance must not wipe the pointer to the first.
    if (F_BoletimAbate == this)
        F_BoletimAbate = nullptr;
}

void TF_BoletimAbate::buildControls()
{
    RadioGroup1 = new QGroupBox(QStringLiteral("Abate"), Panel_Filtros);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Proprio = new QRadioButton(QStringLiteral("Próprio"), RadioGroup1);
    RadioGroup1Terceiro = new QRadioButton(QStringLiteral("Terceiro"), RadioGroup1);
    RadioGroup1Todos = new QRadioButton(QStringLiteral("Todos"), RadioGroup1);
    RadioGroup1Proprio->setObjectName(QStringLiteral("RadioGroup1Proprio"));
    RadioGroup1Terceiro->setObjectName(QStringLiteral("RadioGroup1Terceiro"));
    RadioGroup1Todos->setObjectName(QStringLiteral("RadioGroup1Todos"));
    // The group makes the three choices exclusive, a rule TipoAbateEscolhido relies on when it
    // tests two of them and takes the third for granted.
    auto *grupo = new QButtonGroup(RadioGroup1);
    auto *colunas = new QHBoxLayout(RadioGroup1);
    colunas->setContentsMargins(6, 2, 6, 2);
    for (QRadioButton *item : {RadioGroup1Proprio, RadioGroup1Terceiro, RadioGroup1Todos}) {
        grupo->addButton(item);
        colunas->addWidget(item);
    }
    RadioGroup1Proprio->setChecked(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Imprime Layout Formulário"), Panel_Filtros);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    ChkBxGerarPorGrupoEspecie = new QCheckBox(QStringLiteral("Gerar Agrupado por Grupo de Espécie"), Panel_Filtros);
    ChkBxGerarPorGrupoEspecie->setObjectName(QStringLiteral("ChkBxGerarPorGrupoEspecie"));
    ChkBxGerarPorGrupoEspecie->setChecked(true);
    // Locked until the list decides: MainTableAfterScroll unlocks it on a row with no stored
    // grouping, and B_LocalizaClick on an empty list.
    ChkBxGerarPorGrupoEspecie->setEnabled(false);

    // The slaughter choice goes beside the options: beside the dates, the first
    // row would need more than the window's width.
    linhaFiltros()->addStretch(1);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(CheckBox1);
    opcoes->addSpacing(24);
    opcoes->addWidget(ChkBxGerarPorGrupoEspecie);
    opcoes->addSpacing(24);
    opcoes->addWidget(RadioGroup1);
    opcoes->addStretch(1);
    // The cast is unchecked, so Panel_Filtros must keep a QVBoxLayout as its layout. The same
    // holds for the tool bar's QHBoxLayout and the client area's QVBoxLayout further down.
    static_cast<QVBoxLayout *>(Panel_Filtros->layout())->addLayout(opcoes);

    DBGrid1 = new platform::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_MainTable);
    ColunasLista();
    Grid = DBGrid1;

    // The register sits beside the print button, in the tool bar and the menu.
    B_Rol = new platform::SpeedButton(QStringLiteral("B_Rol"), QStringLiteral("&Rol"), ToolBar1);
    B_Rol->setHint(QStringLiteral("Rol de boletins do período e saldos da cadeia"), true);
    auto *barra = static_cast<QHBoxLayout *>(Panel_ToolBar->toolBar()->layout());
    // With B_Print at position 4 the new button lands at 5 and the later items move right. Were
    // B_Print not in this layout, indexOf would give -1 and the button would go to position 0.
    barra->insertWidget(barra->indexOf(B_Print) + 1, B_Rol);
    Rol1 = new QAction(QStringLiteral("&Rol"), PopupMenu1);
    Rol1->setObjectName(QStringLiteral("Rol1"));
    PopupMenu1->insertAction(N2, Rol1);

    Panel_Botoes = new QWidget(clientArea());
    Panel_Botoes->setObjectName(QStringLiteral("Panel_Botoes"));
    B_ImprimeBoletim = botao(Panel_Botoes, "B_ImprimeBoletim", "Imprimir &Boletim");
    B_ImprimeDemonstrativo = botao(Panel_Botoes, "B_ImprimeDemonstrativo", "Imprimir &Demonstrativo");
    SpeedButton1 = botao(Panel_Botoes, "SpeedButton1", "Manutenção Boletim");
    SpeedButton2 = botao(Panel_Botoes, "SpeedButton2", "Manutenção Demonstrativo");
    SpeedButton3 = botao(Panel_Botoes, "SpeedButton3", "Observação Boletim");
    auto *rodape = new QHBoxLayout(Panel_Botoes);
    rodape->setContentsMargins(6, 6, 6, 6);
    for (QPushButton *b : {B_ImprimeBoletim, B_ImprimeDemonstrativo, SpeedButton1, SpeedButton2, SpeedButton3})
        rodape->addWidget(b);
    rodape->addStretch(1);

    auto *cliente = static_cast<QVBoxLayout *>(clientArea()->layout());
    cliente->addWidget(DBGrid1, 1);
    cliente->addWidget(Panel_Botoes);

    // A button whose window is not built yet says so instead of opening nothing.
    const bulletin::AcoesBoletimAbate &acoes = bulletin::acoesBoletimAbate();
    // The tooltips go with AplicaIndisponiveis, which keeps the buttons of unset actions disabled.
    // B_ImprimeBoletim gets none because it can still open the text preview when its own action is
    // unset.
    if (!acoes.imprimeDemonstrativo)
        B_ImprimeDemonstrativo->setToolTip(indisponivel);
    if (!acoes.manutencaoBoletim)
        SpeedButton1->setToolTip(indisponivel);
    if (!acoes.manutencaoDemonstrativo)
        SpeedButton2->setToolTip(indisponivel);
    if (!acoes.observacaoBoletim)
        SpeedButton3->setToolTip(indisponivel);
}

void TF_BoletimAbate::ColunasLista()
{
    DBGrid1->clearColumns();
    std::vector<platform::DataGridColumn> colunas{
        platform::DataGridColumn(QStringLiteral("NUMERO_ANO"), QStringLiteral("Número"), 110),
        platform::DataGridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 147),
        platform::DataGridColumn(QStringLiteral("DESCRICAO_GRUPO_ESPECIE"), QStringLiteral("Espécie"), 470)};
    // Both types listed: a "P" and a "T" bulletin may carry the same number.
    if (RadioGroup1Todos->isChecked())
        colunas.insert(colunas.begin() + 1,
                       platform::DataGridColumn(QStringLiteral("TIPO_ABATE_BOLETIM"), QStringLiteral("Tipo"), 50,
                                                Qt::AlignHCenter));
    // Taken by reference: the alignment has to be set on the column itself before addColumn
    // receives it.
    for (platform::DataGridColumn &coluna : colunas) {
        coluna.titleAlignment = Qt::AlignHCenter;
        DBGrid1->addColumn(coluna);
    }
    DBGrid1->refreshColumns();
}

// Shared reaction to a new slaughter type or company. The columns are changed before the reload,
// so the new rows arrive in a grid that already has, or has lost, the type column.
void TF_BoletimAbate::MudaEscolha()
{
    ColunasLista();
    // Before the first showing there is no company to list for.
    if (Q_Empresa->isActive())
        B_LocalizaClick();
}

void TF_BoletimAbate::connectHandlers()
{
    using platform::connectGuarded;
    for (QRadioButton *item : {RadioGroup1Proprio, RadioGroup1Terceiro, RadioGroup1Todos})
        connectGuarded(item, &QRadioButton::toggled, this, [this](bool escolhido) {
            if (escolhido)
                MudaEscolha();
        });
    DBLookupComboBox1->setChangeHandler([this](QObject *) { MudaEscolha(); });
    // Editing a date only re-evaluates the generate button. The list stays as it was until
    // B_LocalizaClick or another reopening, so a half-typed period causes no query.
    connectGuarded(OmbrexDateTimeEdit1, &platform::DateEdit::dateChanged, this, [this] { HabilitaGerar(); });
    connectGuarded(OmbrexDateTimeEdit2, &platform::DateEdit::dateChanged, this, [this] { HabilitaGerar(); });
    connectGuarded(DBGrid1, &platform::DataGrid::titleClicked, this, [this](int coluna) { CliqueTitulo(*DBGrid1, coluna); });
    connectGuarded(DBGrid1, &platform::DataGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(B_ImprimeBoletim, &QAbstractButton::clicked, this, [this] { B_ImprimeBoletimClick(); });
    connectGuarded(B_ImprimeDemonstrativo, &QAbstractButton::clicked, this, [this] { B_ImprimeDemonstrativoClick(); });
    connectGuarded(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(SpeedButton3, &QAbstractButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(B_Rol, &QAbstractButton::clicked, this, [this] { B_RolClick(); });
    // Routed through the button: click() does nothing on a disabled button, so the menu entry
    // obeys the same state and runs the same handler.
    connectGuarded(Rol1, &QAction::triggered, this, [this] { B_Rol->click(); });
}

// Gives the filter code "P" for own, "T" for third party and "0" for both. Besides the list query,
// this value goes into the print selection and into the filter of the register window.
QString TF_BoletimAbate::TipoAbateEscolhido() const
{
    if (RadioGroup1Proprio->isChecked())
        return QStringLiteral("P");
    if (RadioGroup1Terceiro->isChecked())
        return QStringLiteral("T");
    return QStringLiteral("0");
}

bool TF_BoletimAbate::temEmpresa() const
{
    // Both tests are needed: the query is closed before the first FormShow, and once open it may
    // hold no row for this user.
    return Q_Empresa->isActive() && !Q_Empresa->isEmpty();
}

// Returns the company row that belongs to the current bulletin, or the selected company when the
// list is closed or empty. It throws when the bulletin's company is not in Q_Empresa, which also
// stops selecao() and the actions that depend on it.
platform::Record TF_BoletimAbate::EmpresaDoBoletim() const
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return platform::Record::fromCurrent(*Q_Empresa);
    // The company list may have moved to another company since the list was loaded:
    // a bulletin always goes with its own company's row.
    const double codigo = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    const int chave = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).index();
    const QStringList campos = Q_Empresa->fieldNames();
    // Scans by row number instead of calling locate, which would move the company list's current
    // row and with it the filter. For a bulletin of company 3 and rows 1, 3 and 5, the match comes
    // at linha 1 even while the user has company 5 selected.
    for (int linha = 0; linha < Q_Empresa->recordCount(); ++linha) {
        if (Q_Empresa->valueAt(linha, chave).toDouble() != codigo)
            continue;
        platform::Record empresa;
        for (int i = 0; i < campos.size(); ++i)
            empresa.setValue(campos[i], Q_Empresa->valueAt(linha, i));
        return empresa;
    }
    throw platform::Error(
        siLang_F_BoletimAbate->text(QStringLiteral("A empresa %1 do boletim não está entre as empresas permitidas."))
            .arg(codigo));
}

// Collects what a print or correction window needs into one value, so later changes of the filter
// controls do not alter it. The grouping follows the checkbox, which MainTableAfterScroll has set
// from the row when the row stores a grouping.
bulletin::SelecaoImpressao TF_BoletimAbate::selecao() const
{
    bulletin::SelecaoImpressao s;
    s.boletim = platform::Record::fromCurrent(*MainTable);
    s.empresa = EmpresaDoBoletim();
    s.tipoAbateEscolha = TipoAbateEscolhido();
    s.agrupado = ChkBxGerarPorGrupoEspecie->isChecked() ? 1 : 0;
    s.layoutFormulario = CheckBox1->isChecked();
    // The company of the session as FormShow read it, which may differ from both the selected
    // company and the bulletin's own.
    s.empresaSessao = m_empresaSessao;
    return s;
}

// Prepares the filters in dependency order: company list, company, dates, then the first load.
// Loading earlier would run MainTableBeforeOpen against dates or a company not yet set.
void TF_BoletimAbate::FormShow()
{
    Q_Empresa->open();
    m_empresaSessao = EmpresaAtual().toDouble();
    // A session without a current company (or with one the user may not see) opens
    // on the first company of the list, never on an empty box.
    double empresa = m_empresaSessao;
    // A successful locate also leaves Q_Empresa on the session's company, the row that
    // MainTableBeforeOpen reads. After a failed one, first() picks the row and empresa takes its
    // code, so the box and the query agree. An empty list skips this and keeps the session's code.
    if (temEmpresa() && !Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), empresa)) {
        Q_Empresa->first();
        empresa = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    }
    DBLookupComboBox1->setKeyValue(empresa);
    // Today is taken from the server's clock, so a workstation with a wrong date still opens on
    // the server's day.
    const QDate hoje = DataHoraServidor().date();
    OmbrexDateTimeEdit1->setDate(hoje);
    OmbrexDateTimeEdit2->setDate(hoje);
    ImprimeLetraContinuacao = false;
    if (!temEmpresa())
        platform::DialogPoint::warning(
            this, siLang_F_BoletimAbate->text(QStringLiteral("Nenhuma empresa está liberada para este usuário.")));
    B_LocalizaClick();
    TCF_BoletimAbate::FormShow();
    HabilitaGerar();
    // Comes last, so that its restrictions hold over whatever button states the base class and
    // HabilitaGerar have set.
    AplicaIndisponiveis();
}

// Returns the translated complaint about the period, or an empty string when it is usable; equal
// dates are fine. If campo is given it is always filled: the last date's editor only when that
// date is invalid, otherwise the first one's. For 10 to 5 of the same month the order is wrong and
// the first editor is named.
QString TF_BoletimAbate::ProblemaDatas(QWidget **campo) const
{
    const QDate inicial = OmbrexDateTimeEdit1->date();
    const QDate final = OmbrexDateTimeEdit2->date();
    QWidget *errado = OmbrexDateTimeEdit1;
    QString problema;
    // Validity comes before the comparison, because comparing with an invalid date says nothing
    // about the order of the period.
    if (!inicial.isValid()) {
        problema = siLang_F_BoletimAbate->text(QStringLiteral("Informe uma data inicial válida."));
    } else if (!final.isValid()) {
        problema = siLang_F_BoletimAbate->text(QStringLiteral("Informe uma data final válida."));
        errado = OmbrexDateTimeEdit2;
    } else if (inicial > final) {
        problema = siLang_F_BoletimAbate->text(QStringLiteral("A data inicial é posterior à data final."));
    }
    if (campo)
        *campo = errado;
    return problema;
}

// The interactive counterpart of the check in MainTableBeforeOpen: it warns, puts the focus on the
// faulty date and returns false, letting a click handler leave quietly instead of through an
// exception.
bool TF_BoletimAbate::DatasValidas()
{
    QWidget *campo = nullptr;
    const QString problema = ProblemaDatas(&campo);
    if (problema.isEmpty())
        return true;
    platform::DialogPoint::warning(this, problema);
    campo->setFocus();
    return false;
}

void TF_BoletimAbate::MainTableBeforeOpen()
{
    // Sorting and filtering reopen the list too: a date the user left unfinished
    // never reaches the server.
    const QString problema = ProblemaDatas();
    if (!problema.isEmpty())
        throw platform::Error(problema);
    // Read from the current row of Q_Empresa, not from the combo box. With no company available
    // the list is asked for company 0.
    const double empresa = temEmpresa() ? Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat() : 0;
    bulletin::ParametrosListaBoletins(*MainTable, empresa, OmbrexDateTimeEdit1->date(),
                                      OmbrexDateTimeEdit2->date(), TipoAbateEscolhido());
}

void TF_BoletimAbate::MainTableAfterOpen()
{
    TCF_BoletimAbate::MainTableAfterOpen();
    HabilitaGerar();
    // The lookup goes through findField and skips an absent column, so the list still opens if its
    // statement does not bring one of these. The format shows the quantities without decimals.
    for (const char *campo : {"QTDE_SAIDA_EMPE", "QUANTIDADE_SAIDA1", "QUANTIDADE_SAIDA2", "SALDO_PROXIMO_BOLETIM"}) {
        if (platform::Field *f = MainTable->findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral("0"));
    }
    AplicaIndisponiveis();
}

// Makes the grouping box mirror the current row. A stored 1 checks and locks it, a stored 0 clears
// and locks it, and a null unlocks it with the check mark left as it was. Moving from a row with 1
// to one with null therefore leaves the box checked but editable.
void TF_BoletimAbate::MainTableAfterScroll()
{
    // An empty list has no row to mirror; B_LocalizaClick unlocks the box in that case.
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    const platform::Field &agrupado = MainTable->fieldByName(QStringLiteral("AGRUPADO_GRUPO_ESPECIE"));
    if (agrupado.isNull()) {
        ChkBxGerarPorGrupoEspecie->setEnabled(true);
    } else if (agrupado.asFloat() == 1) {
        ChkBxGerarPorGrupoEspecie->setChecked(true);
        ChkBxGerarPorGrupoEspecie->setEnabled(false);
    } else if (agrupado.asFloat() == 0) {
        ChkBxGerarPorGrupoEspecie->setChecked(false);
        ChkBxGerarPorGrupoEspecie->setEnabled(false);
    }
}

// The base handler goes first, so that the restrictions of AplicaIndisponiveis are applied to the
// states it leaves behind.
void TF_BoletimAbate::MainTableAfterPost()
{
    TCF_BoletimAbate::MainTableAfterPost();
    AplicaIndisponiveis();
}

void TF_BoletimAbate::MainTableAfterDelete()
{
    TCF_BoletimAbate::MainTableAfterDelete();
    // Written at once; a refusal puts the row back, so the list shows what is stored.
    auto devolve = qScopeGuard([this] { MainTable->cancelUpdates(); });
    // An exception from either call leaves the guard armed: cancelUpdates runs while the exception
    // passes on, and the button updates below are skipped.
    MainTable->applyUpdates();
    MainTable->commitUpdates();
    // Disarmed only once the cache has been emptied; from here on there is nothing left to put
    // back.
    devolve.dismiss();
    // Deleting the last bulletin of a day empties the list, which may make generation possible
    // again.
    HabilitaGerar();
    AplicaIndisponiveis();
}

// Generation needs a company, the right to insert, an empty list and a single day, all at once.
// The hint names the period first: with two different dates and a filled list, it asks for a
// single day and does not mention the existing bulletins.
void TF_BoletimAbate::HabilitaGerar()
{
    const bool vazia = !MainTable->isActive() || MainTable->isEmpty();
    const bool umDia = OmbrexDateTimeEdit1->date() == OmbrexDateTimeEdit2->date();
    B_Novo->setEnabled(temEmpresa() && !NO_Insert && vazia && umDia);
    // A disabled "Gerar" says why in its hint.
    if (!umDia)
        B_Novo->setToolTip(
            siLang_F_BoletimAbate->text(QStringLiteral("Para gerar, informe um só dia (as duas datas iguais).")));
    else if (!vazia)
        B_Novo->setToolTip(siLang_F_BoletimAbate->text(QStringLiteral("O dia já tem boletins deste tipo de abate.")));
    else
        B_Novo->setToolTip(siLang_F_BoletimAbate->text(QStringLiteral("Gerar Boletim Abate")));
}

// Narrows the states of the inherited buttons and sets those of this window's own. Without a
// company the inherited ones are switched off, but having one does not switch them on, so
// restrictions set elsewhere survive.
void TF_BoletimAbate::AplicaIndisponiveis()
{
    const bulletin::AcoesBoletimAbate &acoes = bulletin::acoesBoletimAbate();
    const bool empresa = temEmpresa();
    const bool temBoletim = MainTable->isActive() && !MainTable->isEmpty();
    Novo1->setEnabled(false);
    if (!empresa)
        B_Altera->setEnabled(false);
    if (!empresa)
        B_Print->setEnabled(false);
    if (!empresa) {
        B_Novo->setEnabled(false);
        B_Exclui->setEnabled(false);
        B_Localiza->setEnabled(false);
        B_Filtro->setEnabled(false);
        Filtro1->setEnabled(false);
    }
    // The menu entries copy their buttons, so these lines have to follow the ones that may have
    // disabled the buttons.
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
    // Printing requires a current bulletin. The three correction buttons below require only a
    // company and a set action; SpeedButton3Click tests for a row itself.
    B_ImprimeBoletim->setEnabled(empresa && temBoletim);
    B_ImprimeDemonstrativo->setEnabled(empresa && temBoletim && bool(acoes.imprimeDemonstrativo));
    SpeedButton1->setEnabled(empresa && bool(acoes.manutencaoBoletim));
    SpeedButton2->setEnabled(empresa && bool(acoes.manutencaoDemonstrativo));
    SpeedButton3->setEnabled(empresa && bool(acoes.observacaoBoletim));
    B_Rol->setEnabled(empresa);
    Rol1->setEnabled(empresa);
}

void TF_BoletimAbate::B_NovoClick()
{
    TCF_BoletimAbate::B_NovoClick();
    if (!temEmpresa() || !DatasValidas())
        return;
    // One date is enough, since HabilitaGerar enables the button only while both dates are equal.
    // The grouping is passed as 1 or 0, the same coding MainTableAfterScroll reads back from the
    // row.
    bulletin::GeraBoletinsDia(OmbrexDateTimeEdit1->date(),
                              Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat(),
                              ChkBxGerarPorGrupoEspecie->isChecked() ? 1 : 0,
                              RadioGroup1Proprio->isChecked() ? QStringLiteral("P") : QStringLiteral("T"));
    // Reloading shows the new bulletins and also serves as the test of the result: a list still
    // empty afterwards means nothing was generated.
    B_LocalizaClick();
    if (MainTable->isActive() && MainTable->isEmpty())
        platform::DialogPoint::information(
            this,
            siLang_F_BoletimAbate
                ->text(QStringLiteral(
                    "Nenhum boletim gerado: não há gado abatido em %1 para esta empresa e este tipo de abate."))
                .arg(platform::format::dateToStr(OmbrexDateTimeEdit1->date())));
}

// The detail form edits the list's own dataset, so a current row is required; double-clicking the
// grid also arrives through this button.
void TF_BoletimAbate::B_AlteraClick()
{
    TCF_BoletimAbate::B_AlteraClick();
    if (MainTable->isActive() && !MainTable->isEmpty())
        F_BoletimAbateDetalhe->AlteraRegistro(*MainTable);
}

void TF_BoletimAbate::B_ExcluiClick()
{
    TCF_BoletimAbate::B_ExcluiClick();
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    // Named, and "Não" by default: the bulletin goes with its certificates and lines.
    const QString pergunta =
        siLang_F_BoletimAbate->text(QStringLiteral("Excluir o boletim %1 de %2?"))
            .arg(MainTable->fieldByName(QStringLiteral("NUMERO_ANO")).asString(),
                 platform::format::dateToStr(MainTable->fieldByName(QStringLiteral("DATA")).asDate()));
    if (platform::DialogPoint::askYesNo(this, pergunta, siLang_F_BoletimAbate->text(QStringLiteral("Atenção")),
                                        platform::mrNo)
        != platform::mrYes)
        return;
    // The write to the database happens in MainTableAfterDelete, which applies the cached deletion
    // and restores the row if that fails.
    MainTable->deleteRecord();
}

// Reloads the list with the current filters. The dates are checked here first, so the user gets a
// warning and the focus; otherwise the exception in MainTableBeforeOpen would be the one to report
// them.
void TF_BoletimAbate::B_LocalizaClick()
{
    TCF_BoletimAbate::B_LocalizaClick();
    if (!DatasValidas())
        return;
    // Closing first is what makes the next open run the statement again with fresh parameters.
    MainTable->close();
    MainTable->open();
    // The previous row may have left the box locked, and on an empty list MainTableAfterScroll
    // changes nothing. Unlocking it here lets the user choose the grouping for the bulletins to be
    // generated.
    if (MainTable->isEmpty())
        ChkBxGerarPorGrupoEspecie->setEnabled(true);
}

void TF_BoletimAbate::B_PrintClick()
{
    B_ImprimeBoletimClick();
}

// Chooses between three outcomes: the text preview when the form layout is unchecked, the
// registered form print when it is checked, and a notice when that print is not registered. The
// selection is built before the choice, so a company that cannot be found stops all three.
void TF_BoletimAbate::B_ImprimeBoletimClick()
{
    const bulletin::SelecaoImpressao s = selecao();
    if (!s.layoutFormulario)
        bulletin::VisualizaBoletimTexto(this, s);
    else if (const auto &imprime = bulletin::acoesBoletimAbate().imprimeBoletim)
        imprime(this, s);
    else
        platform::DialogPoint::information(this, siLang_F_BoletimAbate->text(indisponivel));
}

void TF_BoletimAbate::B_ImprimeDemonstrativoClick()
{
    // The action is tested again although AplicaIndisponiveis disables the button without it, so a
    // direct call of this handler simply does nothing.
    if (const auto &imprime = bulletin::acoesBoletimAbate().imprimeDemonstrativo)
        imprime(this, selecao());
}

void TF_BoletimAbate::SpeedButton1Click()
{
    if (const auto &abre = bulletin::acoesBoletimAbate().manutencaoBoletim)
        abre(this, selecao());
}

void TF_BoletimAbate::SpeedButton2Click()
{
    if (const auto &abre = bulletin::acoesBoletimAbate().manutencaoDemonstrativo)
        abre(this, selecao());
}

void TF_BoletimAbate::SpeedButton3Click()
{
    // Unlike the other two corrections, this one works on the live dataset, so it needs a current
    // row in addition to the action.
    const auto &abre = bulletin::acoesBoletimAbate().observacaoBoletim;
    if (!abre || !MainTable->isActive() || MainTable->isEmpty())
        return;
    const bulletin::SelecaoImpressao s = selecao();
    // The window is handed MainTable already in edit state, together with the selection taken just
    // before.
    MainTable->edit();
    abre(this, *MainTable, s);
}

// Opens the register for the filtered company and period, not for the current bulletin, so it also
// works with an empty list.
void TF_BoletimAbate::B_RolClick()
{
    if (!temEmpresa() || !DatasValidas())
        return;
    bulletin::FiltroRol filtro;
    filtro.empresa = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    filtro.dataInicial = OmbrexDateTimeEdit1->date();
    filtro.dataFinal = OmbrexDateTimeEdit2->date();
    filtro.tipoAbate = TipoAbateEscolhido();
    // A local object with a parent: it is destroyed when this method ends and removes itself from
    // the parent's children, so it is not deleted twice.
    TF_RolBoletins F_RolBoletins(filtro, Q_Empresa->fieldByName(QStringLiteral("RAZAO_EMPRESA")).asString(), this);
    F_RolBoletins.showModal();
    // The list shows the stored balances the window may have changed.
    if (!F_RolBoletins.alteracoes().empty() && MainTable->isActive())
        MainTable->refresh();
}

// Acts through the edit button, so a double click follows the same permissions and the same
// handler.
void TF_BoletimAbate::DBGrid1DblClick()
{
    if (B_Altera->isEnabled())
        B_Altera->click();
}
