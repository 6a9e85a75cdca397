/*
 * Runs the search dialogs that take a whole SQL statement from the caller. abre wraps and opens
 * the statement, prepares the panel, shows the dialog and returns one column of the accepted row.
 * While it is open, pesquisa and the title click each rewrite their own block of the same SQL
 * lines and reopen the query, so a search keeps the order and a sort keeps the condition.
 * Descendants supply the search button, the search command and the operator list.
 */
#include "framework/C_PesquisaColunas.h"

#include "framework/ClausulasSql.h"
#include "framework/PesquisaSql.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

TF_PesquisaColunas::TF_PesquisaColunas(QWidget *parent, const QStringList &operadores)
    : TF_PesquisaBase(parent), ComboBox1(platform::createNamed<QComboBox>(Panel1, "ComboBox1")),
      ComboBox2(platform::createNamed<QComboBox>(Panel1, "ComboBox2")),
      Word_Search(platform::createNamed<QLineEdit>(Panel1, "Word_Search")),
      RadioMaiuscula(platform::createNamed<QRadioButton>(Panel1, "RadioMaiuscula", QStringLiteral("&Maiúsculas"))),
      RadioMinuscula(platform::createNamed<QRadioButton>(Panel1, "RadioMinuscula", QStringLiteral("Mi&núsculas"))),
      RadioIdentico(platform::createNamed<QRadioButton>(Panel1, "RadioIdentico", QStringLiteral("&Idêntico"))),
      PopupMenu2(new QMenu(this)), Localizar1(PopupMenu2->addAction(QStringLiteral("Localizar"))),
      Pesquisar1(PopupMenu2->addAction(QStringLiteral("&Pesquisar"))), m_operadores(operadores)
{
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Localizar1->setShortcut(Qt::Key_Return);
    Pesquisar1->setShortcut(Qt::Key_F3);
    // The same list fills the combo and m_operadores, and pesquisa links them by index, so the two
    // must keep the same order.
    ComboBox2->addItems(operadores);
    RadioMaiuscula->setChecked(true);

    auto *grid = new QGridLayout(Panel1);
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2);
    grid->addWidget(RadioMaiuscula, 1, 0);
    grid->addWidget(RadioMinuscula, 1, 1);
    grid->addWidget(RadioIdentico, 1, 2);
    grid->setColumnStretch(2, 1);

    // Only the F3 action is connected here; each descendant connects Localizar1 to its own
    // Localizar1Click.
    platform::connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { buscaNovamente(); });
    setKeyPreview(true);
}

QString TF_PesquisaColunas::Predicado(const QString &operador, const QString &valor) const
{
    return framework::predicadoPesquisa(operador, valor);
}

QVariant TF_PesquisaColunas::abre(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &orderField)
{
    // Closes the query however abre is left: accepted, cancelled or by an exception. The return
    // value is built before this destructor runs, so the row is still readable then.
    struct Fecha {
        platform::Query *q;
        ~Fecha() { q->close(); }
    } fecha{Query};

    Query->close();
    Query->sql().setLines(framework::instrucaoPesquisa(SQL, orderField));
    Query->open();
    // Taken after the open, when the statement's columns are known. pesquisa later accepts only
    // these names.
    m_campos = Query->fieldNames();

    const bool busca = Style == pgWordSearch;
    mostraBotaoPesquisa(busca);
    Panel1->setVisible(busca);
    // Disabled actions also switch off the keys, because the key handlers test isEnabled before
    // triggering them.
    Pesquisar1->setEnabled(busca);
    Localizar1->setEnabled(busca);
    if (busca) {
        ComboBox1->clear();
        ComboBox1->addItems(m_campos);
        // Both defaults are 1-based: DefaultField 1 selects item 0, and 0 gives index -1, which
        // leaves nothing selected.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Has to come after the column list is filled and before the dialog is shown, since a
    // descendant may trim the list and set state for formShow.
    aposPreparar(Style);

    if (showModal() != platform::mrOk)
        return {};
    return valorColuna(ResultField);
}

void TF_PesquisaColunas::pesquisa()
{
    CursorEspera espera;
    const QString coluna = ComboBox1->currentText();
    // Only a column the query itself reported is ever named in the condition.
    if (!m_campos.contains(coluna))
        return;
    framework::CasoPesquisa caso = framework::CasoPesquisa::Identico;
    if (RadioMaiuscula->isChecked())
        caso = framework::CasoPesquisa::Maiusculas;
    else if (RadioMinuscula->isChecked())
        caso = framework::CasoPesquisa::Minusculas;
    // Looked up while the fields still belong to the open query, before its SQL is replaced. A
    // column whose field is not found is treated as text.
    const platform::Field *campo = Query->findField(coluna);
    const bool texto = !campo || campo->dataType() == platform::DataType::String
                       || campo->dataType() == platform::DataType::Memo;
    const QString condicao = framework::condicaoPesquisa(
        coluna, texto, caso, m_operadores.value(ComboBox2->currentIndex()), Word_Search->text());
    // The old condition block is replaced, not extended, so repeated searches do not pile up
    // conditions.
    Query->sql().setLines(framework::substituiCondicao(Query->sql().lines(), condicao));
    Query->open();
}

void TF_PesquisaColunas::DBGrid1TitleClick(const QString &fieldName)
{
    CursorEspera espera;
    Query->sql().setLines(framework::substituiOrdem(Query->sql().lines(), framework::ordemPesquisa(fieldName)));
    Query->open();
}

bool TF_PesquisaColunas::teclaComum(QKeyEvent *event)
{
    // Ctrl, Shift or Alt combinations are left alone; only the keypad flag is tolerated.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (event->key() == Qt::Key_Escape) {
        Cancela1->trigger();
        return true;
    }
    if (event->key() == Qt::Key_F3 && Pesquisar1->isEnabled()) {
        Pesquisar1->trigger();
        return true;
    }
    return false;
}
