/*
 * Shows the rows of a query the caller has prepared and returns one column of the accepted row,
 * keeping the whole row for GetResults. Open shows the dialog, and formShow sets the search
 * parameter and opens the query. Later searches change only the parameter value and reopen, while
 * a title click rewrites the SQL text and falls back to the previous text if the new one fails.
 * The caller must set Query, ResultField and WordSearch before Open.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/PesquisaSql.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

// Pesquisar1 goes into the grid's menu and Localizar1 into the panel's. Word_Search starts as "%",
// but formShow clears it before the first search.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TF_PesquisaBase(parent), Label1(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1)),
      RadioConteudo(platform::createNamed<QRadioButton>(Panel1, "RadioConteudo", QStringLiteral("Conteúdo"))),
      RadioIniciado(platform::createNamed<QRadioButton>(Panel1, "RadioIniciado", QStringLiteral("Iniciado por"))),
      RadioFinalizado(platform::createNamed<QRadioButton>(Panel1, "RadioFinalizado", QStringLiteral("Finalizado por"))),
      Word_Search(platform::createNamed<QLineEdit>(Panel1, "Word_Search", QStringLiteral("%"))),
      B_Pesquisa(platform::createNamed<QPushButton>(Panel1, "B_Pesquisa", QStringLiteral("&Pesquisar"))),
      PopupMenu2(new QMenu(this)), Localizar1(PopupMenu2->addAction(QStringLiteral("Localizar"))),
      Pesquisar1(PopupMenu1->addAction(QStringLiteral("&Pesquisar")))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    RadioConteudo->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioIniciado->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioConteudo->setChecked(true);
    // OK1 and Localizar1 both carry Return; previewKey decides between them by where the focus is.
    OK1->setShortcut(Qt::Key_Return);
    Cancela1->setShortcut(Qt::Key_Escape);
    Pesquisar1->setShortcut(Qt::Key_F3);
    Localizar1->setShortcut(Qt::Key_Return);

    auto *modos = new QHBoxLayout;
    modos->addWidget(RadioConteudo);
    modos->addWidget(RadioIniciado);
    modos->addWidget(RadioFinalizado);
    auto *busca = new QHBoxLayout;
    busca->addWidget(Word_Search, 1);
    busca->addWidget(B_Pesquisa);
    auto *panel = new QVBoxLayout(Panel1);
    panel->addWidget(Label1);
    panel->addLayout(modos);
    panel->addLayout(busca);

    platform::connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
    platform::connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_PesquisaClick(); });
    platform::connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });

    setKeyPreview(true);
    resize(426, 336);
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out. ResultField and the row are read before that, while the
    // record is still available.
    struct Fecha {
        platform::Query *q;
        ~Fecha() { q->close(); }
    } fecha{Query};
    if (showModal() != platform::mrOk)
        return {};
    // Read first because a ResultField out of range throws; Results then still holds the
    // previously accepted row, as it does after a cancel.
    const QVariant result = valorColuna(ResultField);
    QVariantList values;
    for (int i = 0; i < Query->fieldCount(); ++i)
        values << Query->field(i).value();
    Results = values;
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 gives the first column. value() returns an invalid QVariant for 0 or an index past
    // the end, so no range check is needed.
    return Results.value(index - 1);
}

void TF_PesquisaGlobal::formShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // The parameter must have its value before the open below. Without WordSearch it is not
        // touched, so the caller's statement need not have it.
        defineParametro();
    } else {
        Panel1->hide();
    }
    Query->close();
    Query->open();
}

// Builds the pattern from the upper-cased, trimmed text. For " ana " the modes give "%ANA%",
// "ANA%" and "%ANA"; an empty text leaves only percent signs. Since the text is upper-cased, the
// caller's statement has to compare upper-case values to find lower-case data.
void TF_PesquisaGlobal::defineParametro()
{
    QString texto = Word_Search->text().toUpper().trimmed();
    if (RadioConteudo->isChecked())
        texto = QLatin1Char('%') + texto + QLatin1Char('%');
    else if (RadioIniciado->isChecked())
        texto += QLatin1Char('%');
    else if (RadioFinalizado->isChecked())
        texto = QLatin1Char('%') + texto;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(texto);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    defineParametro();
    // An open query would keep its old rows, so it is closed and run again with the new parameter.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Localizar1Click()
{
    B_PesquisaClick();
    focaGrid();
}

bool TF_PesquisaGlobal::previewKey(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget *focus = focusWidget();
    const bool naGrid = gridTemFoco();
    // Covers any control inside the panel, so Enter on a radio button or on B_Pesquisa also
    // searches. Escape and F3 are handled here only when the grid has the focus.
    const bool noPainel = Panel1->isVisible() && focus && Panel1->isAncestorOf(focus);
    if (platform::isEnterKey(event)) {
        if (noPainel && Localizar1->isEnabled()) {
            Localizar1->trigger();
            return true;
        }
        if (naGrid) {
            OK1->trigger();
            return true;
        }
    } else if (event->key() == Qt::Key_Escape && naGrid) {
        Cancela1->trigger();
        return true;
    } else if (event->key() == Qt::Key_F3 && naGrid && Pesquisar1->isEnabled()) {
        Pesquisar1->trigger();
        return true;
    }
    return false;
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const QString &fieldName)
{
    CursorEspera espera;
    // The text and a copy of the parameters are saved first, because both are needed to go back if
    // the new order cannot be opened.
    const QString anterior = Query->sql().text();
    const platform::Params parametros = Query->params();
    // Copies values back by name after each change of the SQL text, and skips names the new text
    // does not have. It must run before the open, or the search would lose its pattern.
    auto restauraParametros = [&] {
        for (int i = 0; i < parametros.count(); ++i)
            if (platform::Param *p = Query->params().find(parametros[i].name()))
                *p = parametros[i];
    };
    Query->sql().setText(framework::ordenacaoAlternada(anterior, fieldName));
    restauraParametros();
    try {
        Query->close();
        Query->open();
    } catch (const platform::Error &) {
        platform::DialogPoint::error(this, siLang_F_Pesquisa->text(QStringLiteral("Erro no filtro!")));
        // Puts the previous statement and its values back and reopens it, so the grid shows rows
        // again. If this reopen fails too, its own error leaves the method instead of SilentAbort.
        Query->sql().setText(anterior);
        restauraParametros();
        Query->close();
        Query->open();
        throw platform::SilentAbort();
    }
}
