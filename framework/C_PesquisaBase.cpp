/*
 * Builds the common frame of the search dialogs: a query feeding a read-only grid, a panel above
 * it for the descendants' search controls, and the OK and Cancel commands. Buttons, menu actions
 * and a double click all lead to the two virtual click methods, which end the modal loop with a
 * result. The descendants open the query, test that result and read the chosen row through
 * valorColuna, so the query has to stay open until then. CursorEspera is a scope guard for the
 * wait cursor during slow queries.
 */
#include "framework/C_PesquisaBase.h"

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryComponents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QAction>
#include "platform/ui/LangComponent.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// clang-format off
void TextosPesquisa(platform::LangComponent &lang)
{
    // Each entry gives one text in Portuguese, Spanish and English, in that order. The code asks
    // for texts by the Portuguese wording, as valorColuna does, so a change to it here must be
    // repeated where it is used.
    lang.addText({"Pesquisa ", "Búsqueda ", "Search "});
    lang.addText({"&Cancela", "&Cancelar", "&Cancel"});
    lang.addText({"Cancela", "Cancelar", "Cancel"});
    lang.addText({"&Tabela", "&Tabla", "&Table"});
    lang.addText({"&Maiúsculas", "&Mayúsculas", "&Upper case"});
    lang.addText({"Mi&núsculas", "Mi&núsculas", "&Lower case"});
    lang.addText({"&Idêntico", "&Idéntico", "&Exact"});
    lang.addText({"Localizar", "Buscar", "Find"});
    lang.addText({"&Localizar", "&Buscar", "&Find"});
    lang.addText({"&Pesquisar", "&Consultar", "&Search"});
    lang.addText({"Localiza um registro", "Buscar un registro", "Find a record"});
    // The next three are also operator names in the descendants' lists. Searches take the operator
    // by list position, so translating what the list shows does not alter the condition.
    lang.addText({"Contendo", "Que contiene", "Containing"});
    lang.addText({"Iniciado", "Que empieza", "Starting"});
    lang.addText({"Finalizado", "Que termina", "Ending"});
    lang.addText({"Modo de Pesquisa:", "Modo de búsqueda:", "Search by:"});
    lang.addText({"Conteúdo", "Contenido", "Content"});
    lang.addText({"Iniciado por", "Empieza por", "Starts with"});
    lang.addText({"Finalizado por", "Termina en", "Ends with"});
    lang.addText({"Considera o conteúdo do campo para executar a pesquisa", "Busca en todo el contenido del campo",
                  "Searches the whole content of the field"});
    lang.addText({"Considera o início do campo para executar a pesquisa", "Busca en el comienzo del campo",
                  "Searches the start of the field"});
    lang.addText({"Considera o final do campo para executar a pesquisa", "Busca en el final del campo",
                  "Searches the end of the field"});
    lang.addText({"Erro no filtro!", "¡Error en el filtro!", "Error in the filter!"});
    // %1 is filled with the rejected column position and must remain in every translation.
    lang.addText({"Coluna %1 inexistente na pesquisa", "La columna %1 no existe en la búsqueda",
                  "Column %1 does not exist in the search"});
}
// clang-format on

} // namespace

// The base constructor has already created clientArea() when Panel1 asks for it, and PopupMenu1 is
// declared before OK1 and Cancela1, which are made from it. Keep that declaration order, since
// members are initialised by it.
TF_PesquisaBase::TF_PesquisaBase(QWidget *parent)
    : TF_Global_Form5(parent), DBGrid1(nullptr),
      B_OK(new platform::SpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), this)),
      B_Cancela(new platform::SpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), this)),
      B_Tabela(new platform::SpeedButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), this)),
      Panel1(platform::createNamed<QFrame>(clientArea(), "Panel1")),
      PopupMenu1(platform::createNamed<QMenu>(this, "PopupMenu1")), OK1(PopupMenu1->addAction(QStringLiteral("OK"))),
      Cancela1(PopupMenu1->addAction(QStringLiteral("Cancela")))
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    const platform::QueryComponents pesquisa = platform::createQueryComponents(
        this, {.query = "Query", .source = "DataSource1", .databaseName = QStringLiteral("Data_Base")});
    Query = pesquisa.query;
    DataSource1 = pesquisa.source;
    DataSource1->setAutoEdit(false);

    Panel_ToolBar->add(B_OK);
    Panel_ToolBar->add(B_Cancela);
    Panel_ToolBar->add(B_Tabela);
    B_Tabela->setVisible(false);

    Panel1->setFrameShape(QFrame::StyledPanel);

    // Created in the body because it is bound to DataSource1, which exists only after the query
    // components are made.
    DBGrid1 = platform::createNamed<platform::DataGrid>(clientArea(), "DBGrid1");
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself;
    // the connection at the end of the constructor depends on it.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont titulos = DBGrid1->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulos);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    // The stretch of 1 gives the grid the spare height, including the panel's share when a
    // descendant hides Panel1.
    layout->addWidget(DBGrid1, 1);

    siLang_F_Pesquisa = platform::LangComponent::create(this, QStringLiteral("siLang_F_Pesquisa"), TextosPesquisa);
    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));

    // The lambdas call virtual methods at click time, so an override in a descendant runs even
    // though the connection is made here.
    platform::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    platform::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    platform::connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    platform::connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    platform::connectGuarded(DBGrid1, &platform::DataGrid::recordDoubleClicked, this, [this] { B_OKClick(); });
    platform::connectGuarded(DBGrid1, &platform::DataGrid::titleClicked, this, [this](int column) {
        // A title without a field behind it is ignored, so the sort handlers receive the name of
        // an existing field.
        if (platform::Field *field = DBGrid1->columnField(column))
            DBGrid1TitleClick(field->fieldName());
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(DBGrid1->mapToGlobal(pos)); });
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

void TF_PesquisaBase::B_OKClick()
{
    // Ends showModal with mrOk, the one result for which the descendants read the current row.
    done(platform::mrOk);
}

void TF_PesquisaBase::B_CancelaClick()
{
    done(platform::mrCancel);
}

// Converts the callers' 1-based position to the query's 0-based index. With three fields, 1 reads
// field(0) and 3 reads field(2), while 0 and 4 throw the translated error instead of reading
// outside the row.
QVariant TF_PesquisaBase::valorColuna(int position) const
{
    if (position < 1 || position > Query->fieldCount())
        throw platform::Error(
            siLang_F_Pesquisa->text(QStringLiteral("Coluna %1 inexistente na pesquisa")).arg(position));
    return Query->field(position - 1).value();
}

bool TF_PesquisaBase::gridTemFoco() const
{
    return DBGrid1->hasFocus();
}

void TF_PesquisaBase::focaGrid()
{
    DBGrid1->setFocus();
}

CursorEspera::CursorEspera()
{
    // Qt stacks override cursors, so nested guards work as long as each push has exactly one pop.
    // This is why the class cannot be copied.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QApplication::restoreOverrideCursor();
}
