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
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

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

    DBGrid1 = platform::createNamed<platform::DataGrid>(clientArea(), "DBGrid1");
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont titulos = DBGrid1->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulos);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    OK1->setObjectName(QStringLiteral("OK1"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));

    platform::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    platform::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    platform::connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    platform::connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    platform::connectGuarded(DBGrid1, &platform::DataGrid::recordDoubleClicked, this, [this] { B_OKClick(); });
    platform::connectGuarded(DBGrid1, &platform::DataGrid::titleClicked, this, [this](int column) {
        if (platform::Field *field = DBGrid1->columnField(column))
            DBGrid1TitleClick(field->fieldName());
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(DBGrid1->mapToGlobal(pos)); });
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

void TF_PesquisaBase::B_OKClick()
{
    done(platform::mrOk);
}

void TF_PesquisaBase::B_CancelaClick()
{
    done(platform::mrCancel);
}

QVariant TF_PesquisaBase::valorColuna(int position) const
{
    if (position < 1 || position > Query->fieldCount())
        throw platform::Error(QStringLiteral("Coluna %1 inexistente na pesquisa").arg(position));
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QApplication::restoreOverrideCursor();
}
