/*
 * Adds a search button beside the text box of the column search dialog and passes the statement on
 * without a starting order. The button, F3 and Enter in the panel all reach B_PesquisaClick; Enter
 * then also moves the focus to the grid, where a second Enter accepts the row.
 */
#include "framework/C_PesquisaGlobal2.h"

#include "platform/core/Component.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// DefaultOperator counts in this order, so 1 is "Contendo" here. TF_PesquisaGlobal5 orders its
// list differently, and there 1 is "Iniciado".
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TF_PesquisaColunas(parent, {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                                  QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                                  QStringLiteral("<>")}),
      B_Pesquisa(platform::createNamed<QPushButton>(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar")))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    // The cast relies on the base constructor having given Panel1 a QGridLayout. Column 3 is the
    // first free one after Word_Search.
    static_cast<QGridLayout *>(Panel1->layout())->addWidget(B_Pesquisa, 0, 3);
    platform::connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
    platform::connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    resize(705, 440);
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    pesquisa();
}

void TF_PesquisaGlobal2::Localizar1Click()
{
    B_PesquisaClick();
    focaGrid();
}

void TF_PesquisaGlobal2::mostraBotaoPesquisa(bool visivel)
{
    B_Pesquisa->setVisible(visivel);
}

void TF_PesquisaGlobal2::formShow()
{
    // isVisibleTo tells whether the box will show along with the form, and is false when abre has
    // hidden Panel1.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

bool TF_PesquisaGlobal2::previewKey(QKeyEvent *event)
{
    if (teclaComum(event))
        return true;
    // The modifiers are tested again because a false from teclaComum does not say why the key was
    // refused.
    if (!platform::isEnterKey(event) || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    QWidget *focus = focusWidget();
    if (Panel1->isVisible() && focus && Panel1->isAncestorOf(focus) && Localizar1->isEnabled()) {
        Localizar1->trigger();
        return true;
    }
    if (gridTemFoco()) {
        OK1->trigger();
        return true;
    }
    return false;
}
