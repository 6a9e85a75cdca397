/*
 * Shows a browsing window over MainTable with buttons and a menu to create, change, delete,
 * filter, print and sort records. Opening, posting to or deleting from MainTable triggers handlers
 * that recompute which buttons are enabled from the user's restrictions and from whether there is
 * a record. The filter lives in the SQL text of MainTable, between the body and tail that
 * separaFiltro finds, while Q_Criterio_Filtro2 keeps the criteria rows between two uses of the
 * filter dialog. The dialog and the listing report come from factories that must be registered
 * before their buttons are used.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/ClausulasSql.h"
#include "framework/CriteriosFiltro.h"
#include "framework/LegendasMensagens.h"
#include "framework/OrdenacaoTitulo.h"
#include "framework/Restricoes.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryComponents.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One factory shared by all forms of this class. Being a function-local static, it exists on first
// use, so it can be registered from any static initialiser. It is empty until then.
FiltroFactory &filtroFactory()
{
    static FiltroFactory factory;
    return factory;
}

ListagemFactory &listagemFactory()
{
    static ListagemFactory factory;
    return factory;
}

QAction *separador(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Template_Panel1 is the parent of Panel_ToolBar, which in turn supplies the three bands, so they
// must be declared in this order.
TF_EntryGrid5::TF_EntryGrid5(QWidget *parent)
    : platform::Form(parent), Template_Panel1(platform::createNamed<QWidget>(this, "Template_Panel1")),
      Panel_ToolBar(platform::createNamed<platform::ToolStrip>(Template_Panel1, "Panel_ToolBar")),
      Panel_TopToolBar(Panel_ToolBar->topBand()), ToolBar1(Panel_ToolBar->toolBar()),
      Bevel_Panel(Panel_ToolBar->bottomLine()), m_clientArea(new QWidget(this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));

    Template_Panel1->setFixedHeight(41);
    auto *top = new QVBoxLayout(Template_Panel1);
    // The bottom margin of 4 leaves 37 of the panel's 41 pixels for the tool strip.
    top->setContentsMargins(0, 0, 0, 4);
    top->addWidget(Panel_ToolBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Template_Panel1);
    layout->addWidget(m_clientArea, 1);
    // The panel's 41 is added to a client area of 323, giving a height of 364.
    resize(619, 323 + 41);

    // connectHandlers must come last: it uses the buttons, menu items and MainTable that the
    // earlier steps create.
    buildToolBar();
    buildMenu();
    buildDataSets();
    buildTranslations();
    connectHandlers();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // The descendant is gone by now: its dataset handlers must not run while closing.
    MainTable->events() = platform::DataSetEvents();
    MainTable->close();
}

void TF_EntryGrid5::buildToolBar()
{
    Template_Separator1 = Panel_ToolBar->addGap(QStringLiteral("Template_Separator1"), 5, false);
    B_Novo = new platform::SpeedButton("B_Novo", "&Novo", "Cria um novo registro", false);
    B_Altera = new platform::SpeedButton("B_Altera", "&Altera", "Altera o registro corrente", true);
    B_Exclui = new platform::SpeedButton("B_Exclui", "&Exclui", "Exclui o registro corrente", true);
    Panel_ToolBar->add(B_Novo);
    Panel_ToolBar->add(B_Altera);
    Panel_ToolBar->add(B_Exclui);
    Template_Separator2 = Panel_ToolBar->addGap(QStringLiteral("Template_Separator2"), 8, true);
    B_Localiza = new platform::SpeedButton("B_Localiza", "&Localiza", "Localiza um registro", false);
    B_Pesquisa_Principal = new platform::SpeedButton("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro", false);
    B_Filtro = new platform::SpeedButton("B_Filtro", "&Filtro", "Filtra os dados", true);
    B_Print = new platform::SpeedButton("B_Print", "&Imprime", "Imprime relatório de conferência", true);
    Panel_ToolBar->add(B_Localiza);
    Panel_ToolBar->add(B_Pesquisa_Principal);
    // T is the mnemonic because L and F already belong to Localiza and Filtro.
    B_LimpaFiltro = new platform::SpeedButton("B_LimpaFiltro", "Limpa Fil&tro", "Mostra todos os registros", true);
    B_LimpaFiltro->setFixedWidth(90);
    Panel_ToolBar->add(B_Filtro);
    Panel_ToolBar->add(B_LimpaFiltro);
    Panel_ToolBar->add(B_Print);
    // MainTableAfterOpen shows it once a filter condition is in force.
    B_LimpaFiltro->hide();
    B_Pesquisa_Principal->hide();
    Template_Separator3 = Panel_ToolBar->addGap(QStringLiteral("Template_Separator3"), 8, true);
    B_Sair = new platform::SpeedButton("B_Sair", "&Sair", "Fechar a janela", true);
    Panel_ToolBar->add(B_Sair);
}

// The enabled states of Novo1, Altera1, Exclui1 and Imprime1 are copied from their buttons in
// Ativa_Desativa_Botoes; Filtro1 and Sair1 are not touched there.
void TF_EntryGrid5::buildMenu()
{
    PopupMenu1 = platform::createNamed<QMenu>(this, "PopupMenu1");
    Novo1 = platform::addMenuItem(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Altera1 = platform::addMenuItem(PopupMenu1, "Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = platform::addMenuItem(PopupMenu1, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = separador(PopupMenu1, "N1");
    Filtro1 = platform::addMenuItem(PopupMenu1, "Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = platform::addMenuItem(PopupMenu1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = separador(PopupMenu1, "N2");
    Sair1 = platform::addMenuItem(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4));
    setPopupMenu(PopupMenu1);
}

// MainTable gets no SQL here, so it needs its text before FormShow opens it. The criteria query
// has no data source because it is filled and read in code by CopiaCriterios.
void TF_EntryGrid5::buildDataSets()
{
    const platform::QueryComponents main = platform::createQueryComponents(
        this, {.query = "MainTable", .update = "UPD_MainTable", .source = "DS_MainTable",
               .databaseName = QStringLiteral("Data_Base")});
    MainTable = main.query;
    UPD_MainTable = main.update;
    DS_MainTable = main.source;

    const platform::QueryComponents criterio =
        platform::createQueryComponents(this, {.query = "Q_Criterio_Filtro2", .update = "Upd_Criterio"});
    Q_Criterio_Filtro2 = criterio.query;
    Upd_Criterio = criterio.update;
    PreparaCriterios(*Q_Criterio_Filtro2, *Upd_Criterio);
}

void TF_EntryGrid5::buildTranslations()
{
    siLang_F_EntryGrid5 = new platform::LangComponent(this, QStringLiteral("siLang_F_EntryGrid5"));
    platform::LangComponent &lang = *siLang_F_EntryGrid5;
    // clang-format off
    lang.addText({"&Novo", "&Nuevo", "&New"});
    lang.addText({"&Altera", "&Modificar", "&Edit"});
    lang.addText({"&Exclui", "&Eliminar", "&Delete"});
    lang.addText({"&Localiza", "&Buscar", "&Find"});
    lang.addText({"&Pesquisa", "&Consultar", "&Search"});
    lang.addText({"&Filtro", "&Filtrar", "&Filter"});
    lang.addText({"Limpa Fil&tro", "Quitar fil&tro", "Clear Fil&ter"});
    lang.addText({"Mostra todos os registros", "Mostrar todos los registros", "Show all records"});
    lang.addText({"&Imprime", "&Imprimir", "&Print"});
    lang.addText({"&Sair", "&Salir", "E&xit"});
    lang.addText({"Cria um novo registro", "Crear un registro nuevo", "Create a new record"});
    lang.addText({"Altera o registro corrente", "Modificar el registro actual", "Edit the current record"});
    lang.addText({"Exclui o registro corrente", "Eliminar el registro actual", "Delete the current record"});
    lang.addText({"Localiza um registro", "Buscar un registro", "Find a record"});
    lang.addText({"Filtra os dados", "Filtrar los datos", "Filter the data"});
    lang.addText({"Imprime relatório de conferência", "Imprimir el listado de control", "Print a checking list"});
    lang.addText({"Fechar a janela", "Cerrar la ventana", "Close the window"});
    // The trailing space matters: B_PrintClick appends the window title directly, so "Listagem "
    // and "Clientes" give "Listagem Clientes".
    lang.addString(QStringLiteral("IDS_0"), {"Listagem ", "Listado ", "Listing "});
    // clang-format on
    RegistraLegendasMensagens(lang);
    lang.setDispatcher(platform::LangDispatcher::moduleDispatcher());
}

void TF_EntryGrid5::connectHandlers()
{
    using platform::connectGuarded;
    connectGuarded(B_Novo, &QAbstractButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Altera, &QAbstractButton::clicked, this, [this] { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QAbstractButton::clicked, this, [this] { B_ExcluiClick(); });
    connectGuarded(B_Localiza, &QAbstractButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(B_Filtro, &QAbstractButton::clicked, this, [this] { B_FiltroClick(); });
    connectGuarded(B_LimpaFiltro, &QAbstractButton::clicked, this, [this] { B_LimpaFiltroClick(); });
    connectGuarded(B_Print, &QAbstractButton::clicked, this, [this] { B_PrintClick(); });
    connectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Altera1, &QAction::triggered, this, [this] { Altera1Click(); });
    connectGuarded(Exclui1, &QAction::triggered, this, [this] { Exclui1Click(); });
    connectGuarded(Filtro1, &QAction::triggered, this, [this] { Filtro1Click(); });
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    // Assigning one of these events again replaces the handler set here. Code that does so must
    // call the matching MainTable method itself, or the buttons no longer follow the data.
    MainTable->events().afterOpen = [this](platform::Query &) { MainTableAfterOpen(); };
    MainTable->events().afterPost = [this](platform::Query &) { MainTableAfterPost(); };
    MainTable->events().afterDelete = [this](platform::Query &) { MainTableAfterDelete(); };
}

// Applies to all open and future forms of the class, since the factory is not kept per form.
// Without one B_FiltroClick throws.
void TF_EntryGrid5::setFiltroFactory(FiltroFactory factory)
{
    filtroFactory() = std::move(factory);
}

void TF_EntryGrid5::setListagemFactory(ListagemFactory factory)
{
    listagemFactory() = std::move(factory);
}

// The restrictions must be read before MainTable opens, because its afterOpen handler already uses
// them to enable the buttons.
void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->open();
    // Lets the window paint before the query, which may take long, while clicks and keys wait
    // until the buttons have their proper state.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Restricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
    MainTable->open();
    Ativa_Desativa_Botoes();
}

// MainTable is left open here; the destructor closes it.
void TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2->close();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent *key)
{
    return platform::moveOnEnter(*this, key);
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
    // A narrowed list says so: the button that clears the filter shows, and the
    // filter button's hint holds the condition.
    const bool ativo = FiltroAtivo();
    B_LimpaFiltro->setVisible(ativo);
    const QStringList linhas = MainTable->sql().lines();
    const framework::TextoFiltravel partes = framework::separaFiltro(linhas);
    B_Filtro->setToolTip(
        ativo ? linhas.mid(partes.corpo.size(), linhas.size() - partes.corpo.size() - partes.cauda.size())
                    .join(QLatin1Char(' '))
              : B_Filtro->hint());
}

bool TF_EntryGrid5::FiltroAtivo() const
{
    const QStringList linhas = MainTable->sql().lines();
    const framework::TextoFiltravel partes = framework::separaFiltro(linhas);
    // The filter part opens with its marker; a sort by a title leaves the marker
    // alone, with no condition after it.
    const QStringList filtro =
        linhas.mid(partes.corpo.size(), linhas.size() - partes.corpo.size() - partes.cauda.size());
    // Skips the marker line, then looks for a line that is not blank. For a marker and two
    // condition lines the search starts at the second line. For an empty part std::min gives 0, so
    // the iterator stays at the end and the result is false.
    return std::any_of(filtro.begin() + std::min<qsizetype>(1, filtro.size()), filtro.end(),
                       [](const QString &linha) { return !linha.trimmed().isEmpty(); });
}

// Rebuilds the text from body and tail, which drops the marker and the conditions. Opening
// MainTable again runs MainTableAfterOpen, which hides this button and resets the hint.
void TF_EntryGrid5::B_LimpaFiltroClick()
{
    const framework::TextoFiltravel partes = framework::separaFiltro(MainTable->sql().lines());
    MainTable->close();
    MainTable->sql().setLines(partes.corpo + partes.cauda);
    // The criteria are reopened along with the list, since B_FiltroClick hands them to the next
    // dialog.
    Q_Criterio_Filtro2->close();
    Q_Criterio_Filtro2->open();
    MainTable->open();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

// Must run whenever the restrictions or the presence of a record change. NO_Update is not
// consulted: TF_DetailGrid5::AlteraRegistro answers it by showing the record read-only.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Visibility is the descendant's choice and is never changed here.
    const auto shown = [this](QWidget *w) { return w->isVisibleTo(this); };
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistro = MainTable->isActive() && !MainTable->isEmpty();
    // isVisibleTo tells whether the button would show together with the form, so this also works
    // before the form is on screen. A button hidden by the descendant keeps its enabled state, and
    // the menu item below copies that state.
    if (shown(B_Altera))
        B_Altera->setEnabled(temRegistro);
    if (shown(B_Print))
        B_Print->setEnabled(temRegistro);
    if (shown(B_Exclui))
        B_Exclui->setEnabled(temRegistro && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

// Takes the focus away first, so the focused control handles its focus-out before a search begins.
void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    if (!filtroFactory())
        throw platform::Error(QStringLiteral("Filter dialog not available"));
    std::unique_ptr<FiltroCriterios> dialogo = filtroFactory()(this);
    F_FiltroGlobal2 = dialogo.get();
    // Declared after dialogo and therefore destroyed before it, so F_FiltroGlobal2 is null again
    // by the time the dialog goes away, also when an exception leaves this method.
    const auto esquece = qScopeGuard([this] { F_FiltroGlobal2 = nullptr; });
    // The destination comes first. The dialog starts from the criteria kept by this form, and they
    // are copied back only after OK, so a cancelled dialog leaves them as they were.
    CopiaCriterios(dialogo->Q_Criterio(), *Q_Criterio_Filtro2);
    dialogo->Filtro(*MainTable);
    if (dialogo->OK())
        CopiaCriterios(*Q_Criterio_Filtro2, dialogo->Q_Criterio());
}

// Without a Grid there is nothing to list and the click is ignored; a missing factory raises an
// error.
void TF_EntryGrid5::B_PrintClick()
{
    if (!Grid)
        return;
    if (!listagemFactory())
        throw platform::Error(QStringLiteral("Listing report not available"));
    std::unique_ptr<ListagemGrade> relatorio = listagemFactory()();
    relatorio->CriaRelatorio(*Grid);
    relatorio->setTitulo(siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")) + windowTitle());
    relatorio->Preview();
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

// Going through click() means a disabled button also blocks its menu item and shortcut, as in the
// methods below.
void TF_EntryGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_EntryGrid5::Altera1Click()
{
    B_Altera->click();
}

void TF_EntryGrid5::Exclui1Click()
{
    B_Exclui->click();
}

void TF_EntryGrid5::Filtro1Click()
{
    B_Filtro->click();
}

void TF_EntryGrid5::Imprime1Click()
{
    B_Print->click();
}

void TF_EntryGrid5::Sair1Click()
{
    B_Sair->click();
}

void TF_EntryGrid5::CliqueTitulo(platform::DataGrid &grid, int column)
{
    OrdenaGradePorColuna(grid, column);
}

// A column already marked ascending is sorted DESC; one marked descending, or any other column, is
// sorted ASC. So a click on a new column starts ascending, whatever the order of the previous one.
void TF_EntryGrid5::CliqueTituloCxGrid(platform::DataGrid &pGrid, int column)
{
    const bool ascendente = pGrid.sortMarkColumn() == column
                            && pGrid.sortMarkOrder() == Qt::AscendingOrder;
    OrdenaGradePorColuna(pGrid, column, ascendente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

// Replaces the destination's open set with copies of the source rows. The source is left at its
// end, and an empty source adds nothing.
void TF_EntryGrid5::CopiaCriterios(platform::Query &destination, platform::Query &source)
{
    destination.close();
    destination.open();
    source.first();
    while (!source.eof()) {
        destination.append();
        // Fields are matched by position and not by name, up to the shorter row: with 5 source and
        // 3 destination fields, the first 3 are copied. Both queries must therefore list their
        // fields in the same order.
        for (int i = 0; i < source.fieldCount() && i < destination.fieldCount(); ++i)
            destination.field(i).setValue(source.field(i).value());
        source.next();
        destination.post();
    }
}
