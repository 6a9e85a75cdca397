/*
 * Extends the column search dialog with a starting order, a hidden ROWID column and a search that
 * accepts a lone match by itself. Each open of the query triggers escondeRowid, so the column
 * stays hidden after searches and sorts. aposPreparar stores the style in Tag before the dialog is
 * shown, and formShow reads it to choose the first focus.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool ehRowid(const QString &name)
{
    return name.toUpper() == QLatin1String("ROWID");
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_PesquisaColunas(parent, {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                  QStringLiteral("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                                  QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                                  QStringLiteral("<>")}),
      B_Localiza(new platform::SpeedButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), this))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    Panel_ToolBar->add(B_Localiza);
    B_Localiza->setHint(QStringLiteral("Localiza um registro"), true);
    B_Localiza->setEnabled(false);
    Pesquisar1->setText(QStringLiteral("&Localizar"));

    // Any character, even a space, enables the button. Enter and F3 depend on their actions
    // instead, so they also search with an empty text.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); });
    platform::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    platform::connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    // Set in the constructor so that it is in place for the first open made by abre.
    Query->events().afterOpen = [this](platform::Query &) { escondeRowid(); };
    resize(540, 438);
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::aposPreparar(pgStyle Style)
{
    if (Style == pgWordSearch) {
        // Goes backwards because removing an item shifts the ones after it. DefaultField was
        // applied before this, so it counts ROWID: with ROWID and NAME, 2 selects NAME, which
        // stays selected after the removal.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ehRowid(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        Tag = 1;
    } else {
        Tag = 0;
    }
}

void TF_PesquisaGlobal5::mostraBotaoPesquisa(bool visivel)
{
    B_Localiza->setVisible(visivel);
}

bool TF_PesquisaGlobal5::B_LocalizaClick()
{
    pesquisa();
    if (Query->isEmpty())
        return false;
    Query->first();
    // Stepping once past the first row tells one match from several without counting them all.
    Query->next();
    if (!Query->eof()) {
        Query->first();
        return true;
    }
    // The step above ran past the only row, so the cursor must return to it before OK, as abre
    // reads the result from the current row.
    Query->first();
    B_OKClick();
    return false;
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    // False means either no rows or one accepted match. After the match the dialog is closed, so
    // the focus moves only when nothing was found.
    if (!B_LocalizaClick() && isVisible())
        focaGrid();
}

void TF_PesquisaGlobal5::formShow()
{
    if (Tag == 1) {
        Word_Search->setFocus();
        // The text of an earlier use is kept, and selecting it lets typing replace it.
        Word_Search->selectAll();
    } else {
        focaGrid();
    }
}

bool TF_PesquisaGlobal5::previewKey(QKeyEvent *event)
{
    if (teclaComum(event))
        return true;
    if (!platform::isEnterKey(event) || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    QWidget *focus = focusWidget();
    if (focus == Word_Search && Localizar1->isEnabled()) {
        Localizar1->trigger();
        return true;
    }
    // Unlike TF_PesquisaGlobal2, Enter on either combo accepts the current row instead of
    // searching.
    if (gridTemFoco() || focus == ComboBox1 || focus == ComboBox2) {
        OK1->trigger();
        return true;
    }
    return false;
}

void TF_PesquisaGlobal5::escondeRowid()
{
    // The field is only hidden, not removed, so ResultField still counts it.
    for (int i = 0; i < Query->fieldCount(); ++i)
        if (ehRowid(Query->field(i).fieldName()))
            Query->field(i).setVisible(false);
}
