/*
 * Edits one record of a caller's query in a modal form, with new, change, delete and view-only
 * entry points. Each of these stores the query in MainTable, which the button handlers, the close
 * check and the transaction code then share. Saves and deletes both go through GravaEmTransacao,
 * so they have the same commit order and the same undo on failure. When the user may not update,
 * the first activation disables the controls and parks their states in SavedObjects, and
 * NovoRegistro later puts them back. The caller must position the query before calling.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/LegendasMensagens.h"
#include "framework/OrdenacaoTitulo.h"
#include "framework/Restricoes.h"
#include "platform/core/Component.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RecordChanged.h"
#include "platform/db/Transaction.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"
#include "platform/ui/WritePendingInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

bool editando(const platform::Query &q)
{
    return q.state() == platform::DataSetState::Edit || q.state() == platform::DataSetState::Insert;
}

// Class names by which parked controls are told apart (subclasses do not count).
const QString classeBotao = QStringLiteral("TSpeedButton");
const QString classeItem = QStringLiteral("TMenuItem");
const QString classeGrade = QStringLiteral("TDBGrid");

// Compares the exact meta-object, so a subclass gives an empty name and is left alone.
// DesfazSomenteLeitura picks its static_cast by this name, so a new class needs a branch there and
// in MostraSomenteLeitura too.
QString classeParaEstacionar(const QObject *o)
{
    const QMetaObject *m = o->metaObject();
    if (m == &platform::SpeedButton::staticMetaObject)
        return classeBotao;
    if (m == &QAction::staticMetaObject)
        return classeItem;
    if (m == &platform::DataGrid::staticMetaObject)
        return classeGrade;
    return QString();
}

} // namespace

// Members initialise in declaration order, so the header must keep Panel_ToolBar ahead of the
// three bands that are read from it.
TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : platform::Form(parent), Panel_ToolBar(platform::createNamed<platform::ToolStrip>(this, "Panel_ToolBar")),
      Panel_TopToolBar(Panel_ToolBar->topBand()), ToolBar1(Panel_ToolBar->toolBar()),
      Bevel_Panel(Panel_ToolBar->bottomLine()), m_clientArea(new QWidget(this))
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));

    Template_Separator1 = Panel_ToolBar->addGap(QStringLiteral("Template_Separator1"), 5, false);
    B_Novo = new platform::SpeedButton("B_Novo", "&Novo", "Gravar e inserir um registro", true);
    B_Grava = new platform::SpeedButton("B_Grava", "&Grava", "Gravar e fechar a tela", true);
    Panel_ToolBar->add(B_Novo);
    Panel_ToolBar->add(B_Grava);
    Template_Separator2 = Panel_ToolBar->addGap(QStringLiteral("Template_Separator2"), 8, true);
    B_Sair = new platform::SpeedButton("B_Sair", "&Sair", "Fechar a janela", true);
    Panel_ToolBar->add(B_Sair);

    PopupMenu1 = platform::createNamed<QMenu>(this, "PopupMenu1");
    Novo1 = platform::addMenuItem(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Grava1 = platform::addMenuItem(PopupMenu1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = platform::addMenuItem(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    PopupMenu2 = platform::createNamed<QMenu>(this, "PopupMenu2");
    Adiciona1 = platform::addMenuItem(PopupMenu2, "Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica1 = platform::addMenuItem(PopupMenu2, "Modifica1", "&Modifica", QKeySequence(Qt::Key_Return));
    Exclui1 = platform::addMenuItem(PopupMenu2, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Its shortcuts belong to the grid a descendant attaches the menu to.
    for (QAction *a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(m_clientArea, 1);

    siLang_F_DetailGrid5 = new platform::LangComponent(this, QStringLiteral("siLang_F_DetailGrid5"));
    // Texts are listed as Portuguese, Spanish, English. IDS_0 is fetched by key in ExcluiRegistro
    // and IDS_1 in FormClose; the others repeat the captions and hints given to the controls
    // above.
    platform::LangComponent &lang = *siLang_F_DetailGrid5;
    // clang-format off
    lang.addString(QStringLiteral("IDS_0"), {"Deseja excluir registro?", "¿Desea eliminar el registro?",
                                             "Delete this record?"});
    lang.addString(QStringLiteral("IDS_1"), {"Dados alterados. Deseja gravar o registro?",
                                             "Los datos cambiaron. ¿Desea guardar el registro?",
                                             "The data have changed. Save the record?"});
    lang.addText({"&Novo", "&Nuevo", "&New"});
    lang.addText({"&Grava", "&Guardar", "&Save"});
    lang.addText({"&Sair", "&Salir", "E&xit"});
    lang.addText({"&Adiciona", "&Agregar", "&Add"});
    lang.addText({"&Modifica", "&Modificar", "&Edit"});
    lang.addText({"&Exclui", "&Eliminar", "&Delete"});
    lang.addText({"Gravar e inserir um registro", "Guardar y agregar un registro", "Save and add a record"});
    lang.addText({"Gravar e fechar a tela", "Guardar y cerrar la ventana", "Save and close the window"});
    lang.addText({"Fechar a janela", "Cerrar la ventana", "Close the window"});
    // clang-format on
    RegistraLegendasMensagens(lang);
    lang.setDispatcher(platform::LangDispatcher::moduleDispatcher());

    using platform::connectGuarded;
    connectGuarded(B_Novo, &QAbstractButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Grava, &QAbstractButton::clicked, this, [this] { B_GravaClick(); });
    connectGuarded(B_Sair, &QAbstractButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// Runs at the end of the constructor, so a descendant's constructor can still replace these
// handlers. OnCommit gets an empty body because GravaEmTransacao calls it untested, and calling an
// unset std::function throws. The OnShow lambda reaches the descendant's FormShow, since that
// method is virtual.
void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    OnShow = [this](QObject *) { FormShow(); };
}

void TF_DetailGrid5::formShow()
{
    if (OnShow)
        OnShow(this);
}

// A missing, disabled or hidden first field leaves the focus where it was. The QPointer turns null
// if the field is destroyed.
void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

void TF_DetailGrid5::LeRestricoesUsuario()
{
    const Restricoes r = LeRestricoes();
    NO_Insert = r.NO_Insert;
    NO_Update = r.NO_Update;
    NO_Delete = r.NO_Delete;
}

// Runs after showModal returns. A record closed without changes, or the blank one started by
// B_NovoClick, is still in edit or insert state then, and the caller must get its query back out
// of it.
void TF_DetailGrid5::CancelaSeEditando()
{
    if (MainTable && editando(*MainTable))
        MainTable->cancel();
}

void TF_DetailGrid5::NovoRegistro(platform::Query &MTable)
{
    MainTable = &MTable;
    LeRestricoesUsuario();
    // Must come before the count is zeroed, because the restoring loop runs up to
    // SavedObjectsCount.
    DesfazSomenteLeitura();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    showModal();
    CancelaSeEditando();
}

void TF_DetailGrid5::AlteraRegistro(platform::Query &MTable)
{
    MainTable = &MTable;
    LeRestricoesUsuario();
    // An earlier read-only showing left OnShow empty with the handler parked in entry 0. It is
    // taken back here so that formShow has something to call.
    if (!OnShow && !SavedObjects.empty() && SavedObjects.front().OnShow)
        OnShow = SavedObjects.front().OnShow;
    // Without the update right the form still opens, but FormActivate then turns it read-only.
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
    CancelaSeEditando();
}

// With Pergunta true the answer overwrites Retorno. With it false the caller's Retorno decides, so
// passing mrYes deletes without a question and any other value does nothing.
void TF_DetailGrid5::ExcluiRegistro(platform::Query &MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = platform::DialogPoint::askYesNo(this, siLang_F_DetailGrid5->string(QStringLiteral("IDS_0")));
    if (Retorno != platform::mrYes)
        return;
    MainTable = &MTable;
    ExcluiEmTransacao();
}

void TF_DetailGrid5::ExcluiEmTransacao()
{
    GravaEmTransacao([this] { MainTable->deleteRecord(); }, true, [this] { Cancela(); });
}

// One change written as one unit of work: `passo` changes the dataset, the update
// statements write it, OnCommit runs, then commit. Inside a transaction opened before
// (a host's on the shared session) it runs under a savepoint and leaves the commit or
// rollback to that transaction's owner. On a failure the work is undone and `restaura` runs.
void TF_DetailGrid5::GravaEmTransacao(const std::function<void()> &passo, bool exclusao,
                                      std::function<void()> restaura)
{
    platform::Transaction transacao(MainTable->database(), platform::Transaction::Mode::JoinOrOwn);
    // Registered before the first step that can throw, so a failing post or delete is covered as
    // well.
    transacao.onFailure(std::move(restaura));
    passo();
    MainTable->applyUpdates();
    OnCommit(exclusao);
    transacao.commit();
    // Reached only when the commit did not throw; until then the cached changes stay pending, so
    // they are not marked as written too early.
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ConsultaRegistro(platform::Query &MTable)
{
    MainTable = &MTable;
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    // Puts back the states found on entry and not plain "enabled", since a read-only showing may
    // already have disabled these controls. The guard also runs when showModal throws.
    const auto devolve = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->cancelUpdates();
}

// An exception from the save passes through to the caller after Altera has run, so the statements
// after a Grava() call run only when the save succeeded.
void TF_DetailGrid5::Grava()
{
    // A refused save leaves the form open on the record, in edit state, as typed.
    GravaEmTransacao([this] { MainTable->post(); }, false, [this] { Altera(); });
}

// Completes the focused control's input as if the user had left it, because a button or shortcut
// can act while the control still holds typed text. The exit handler is detached first, so that
// clearing the focus does not run it and it runs once, at the end, with the value already in the
// field.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *controle = focusWidget();
    if (!controle)
        return;
    auto *edit = qobject_cast<platform::DataEdit *>(controle);
    platform::NotifyHandler saida;
    if (edit) {
        saida = edit->exitHandler();
        edit->setExitHandler({});
    }
    // The exit handler may destroy the control, so the guard looks at it through a QPointer. The
    // guard puts back the handler before the focus, even if the handler throws.
    QPointer<QWidget> guardado(controle);
    const auto devolve = qScopeGuard([&] {
        if (edit && guardado)
            edit->setExitHandler(saida);
        if (guardado && guardado->isVisible() && guardado->isEnabled()
            && guardado->focusPolicy() != Qt::NoFocus)
            guardado->setFocus();
    });
    // Losing the focus writes the pending input into the field; without an active
    // window no focus-out arrives, so it is written directly as well.
    controle->clearFocus();
    platform::writePendingInput(controle);
    if (saida)
        saida(controle);
}

void TF_DetailGrid5::CliqueTitulo(platform::DataGrid &grid, int column)
{
    OrdenaGradePorColuna(grid, column);
}

// Activation happens again whenever the window comes back to the front. MostraSomenteLeitura
// clears the flag, so the controls are parked once per showing.
void TF_DetailGrid5::FormActivate()
{
    if (SaveObjectsNow)
        MostraSomenteLeitura();
}

void TF_DetailGrid5::MostraSomenteLeitura()
{
    raise();
    // A second read-only showing before NovoRegistro undid the first keeps the states
    // parked by the first: parking again would park "disabled" and lose them.
    const bool jaEstacionado = SavedObjectsCount > 0;
    if (!jaEstacionado) {
        SavedObjects.clear();
        TSavedObject formulario;
        formulario.OnShow = OnShow;
        SavedObjects.push_back(formulario);
        SavedObjectsCount = 1;
    }
    OnShow = nullptr;
    const auto estacionado = [this](const QObject *o) {
        for (const TSavedObject &s : SavedObjects)
            if (s.SavedObject == o)
                return true;
        return false;
    };
    for (QObject *o : findChildren<QObject *>()) {
        const QString classe = classeParaEstacionar(o);
        // Sair stays usable so that the form can be closed. Controls without an object name are
        // skipped, so a descendant must name the ones it wants locked.
        if (classe.isEmpty() || o->objectName().isEmpty() || o == B_Sair || o == Sair1)
            continue;
        TSavedObject s;
        s.SavedObject = o;
        s.SavedClass = classe;
        if (classe == classeBotao) {
            auto *b = static_cast<platform::SpeedButton *>(o);
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (classe == classeItem) {
            auto *a = static_cast<QAction *>(o);
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else {
            auto *g = static_cast<platform::DataGrid *>(o);
            s.ReadOnly = g->isReadOnly();
            g->setReadOnly(true);
        }
        // On a repeated showing the control was locked again above, but its first entry stands.
        // For example, B_Grava parked with Enabled true now reads false, and that second reading
        // is dropped. A control created in between has no entry yet and gets one.
        if (jaEstacionado && estacionado(o))
            continue;
        SavedObjects.push_back(s);
        ++SavedObjectsCount;
    }
    SaveObjectsNow = false;
}

// With a count of zero nothing happens and OnShow is left as it is. Entry 0 carries just the show
// handler, so it is handled apart from the controls.
void TF_DetailGrid5::DesfazSomenteLeitura()
{
    for (int i = 0; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
        const TSavedObject &s = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == classeBotao)
            static_cast<platform::SpeedButton *>(s.SavedObject)->setEnabled(s.Enabled);
        else if (s.SavedClass == classeItem)
            static_cast<QAction *>(s.SavedObject)->setEnabled(s.Enabled);
        else if (s.SavedClass == classeGrade)
            static_cast<platform::DataGrid *>(s.SavedObject)->setReadOnly(s.ReadOnly);
    }
}

// Without the update right the form closes with no question. Returning false keeps it open.
bool TF_DetailGrid5::FormClose()
{
    if (!MainTable || NO_Update)
        return true;
    // Brings text still in the focused control into the field, or the change test below would miss
    // it.
    if (editando(*MainTable))
        ExecutaOnExit();
    // updatesPending covers changes already posted to the cache, recordChanged those still in the
    // edit buffer. After a successful B_GravaClick neither should hold, so its close() asks
    // nothing.
    if (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || platform::recordChanged(MainTable)))
        return true;
    // If Grava throws, the return after it is not reached. Cancel, like any answer other than yes
    // or no, keeps the form open with the data untouched.
    switch (platform::DialogPoint::askYesNoCancel(this, siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")))) {
    case platform::mrYes:
        Grava();
        return true;
    case platform::mrNo:
        Cancela();
        return true;
    default:
        return false;
    }
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent *key)
{
    return platform::moveOnEnter(*this, key);
}

// A refused save throws out of Grava, so no new record is started over the unsaved one. OnShow
// then sets the focus for the new record; it receives B_Novo here and the form itself in formShow,
// which lets a handler tell the two apart.
void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(B_Novo);
}

// close() is skipped when Grava throws, which leaves the user on the record to correct it.
void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

// click() does nothing on a disabled button, so the menu item and its shortcut obey the button's
// state. The two methods below work the same way.
void TF_DetailGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}
