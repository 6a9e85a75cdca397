/*
 * Turns a list of criteria rows into the filter block of a browse query and reopens that query
 * with it. Filtro drives the work: it saves the parameter values, loads the field names into the
 * panels, shows the dialog, reads the rows of Q_Criterio, builds the clause, tries it on QryTeste
 * through TestaCriterio, and only then changes the caller's query. While the dialog is up, the
 * panel handlers keep the two value fields in step with the operator. ParametersValues serves both
 * the test and the reopening and is emptied when Filtro ends.
 */
#include "framework/C_FiltroGlobal2.h"

#include "framework/CriteriosFiltro.h"
#include "framework/ClausulasSql.h"
#include "framework/CriterioSql.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/db/ControlsDisabled.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryComponents.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/DataPanelGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/ToolStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Looked up through siLang's text(), so it must stay spelled like the first entry of its row in
// TextosFiltroGlobal2.
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

// Types other than Float, Date and DateTime fall to the default and are handed to clausulaWhere as
// text.
framework::ClasseCampo classeDe(platform::DataType type)
{
    switch (type) {
    case platform::DataType::Float:
        return framework::ClasseCampo::Numero;
    case platform::DataType::Date:
    case platform::DataType::DateTime:
        return framework::ClasseCampo::DataHora;
    default:
        return framework::ClasseCampo::Texto;
    }
}

// clang-format off
void TextosFiltroGlobal2(platform::LangComponent &lang)
{
    lang.addText({"Filtro", "Filtro", "Filter"});
    lang.addText({"&Cancela", "&Cancelar", "&Cancel"});
    lang.addText({"Critério de Seleção", "Criterio de selección", "Selection Criteria"});
    lang.addText({"Campo", "Campo", "Field"});
    lang.addText({"Operador", "Operador", "Operator"});
    lang.addText({"Valor", "Valor", "Value"});
    lang.addText({"Inclui um critério", "Agregar un criterio", "Add a criterion"});
    lang.addText({"Exclui o critério", "Eliminar el criterio", "Delete the criterion"});
    lang.addText({"Erro no Critério de Seleção!", "¡Error en el criterio de selección!", "Error in the selection criteria!"});
}
// clang-format on

void navyBold(QWidget *w)
{
    // Three palette roles are set so that one helper serves both the combos and the edits, which
    // draw their text with different roles.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    w->setPalette(p);
}

// Puts MTable's statement and parameters back unless the new ones were applied.
class RestauraInstrucao {
public:
    // Copies the statement and the parameters, so it must be built before the query is changed. It
    // keeps a reference to the query, which has to outlive it.
    explicit RestauraInstrucao(platform::Query &q) : m_q(q), m_lines(q.sql().lines()), m_params(q.params()) {}
    ~RestauraInstrucao()
    {
        // Runs on every way out of the scope, exceptions included; after confirma() it does
        // nothing.
        if (m_done)
            return;
        m_q.close();
        // The statement goes back before the values, because the values belong to its parameters.
        // The loop stops at the shorter of the two lists, and the query is left closed.
        m_q.sql().setLines(m_lines);
        for (int i = 0; i < m_params.count() && i < m_q.params().count(); ++i)
            m_q.params()[i] = m_params[i];
    }
    RestauraInstrucao(const RestauraInstrucao &) = delete;
    RestauraInstrucao &operator=(const RestauraInstrucao &) = delete;
    void confirma() { m_done = true; }

private:
    platform::Query &m_q;
    QStringList m_lines;
    platform::Params m_params;
    bool m_done = false;
};

} // namespace

// Members are initialised in the order of their declaration: Panel1 has to come before Panel2 and
// DBCtrlGrid1, and Panel2 before DBNavigator1, since each is the parent of the later ones.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent)
    : TF_Global_Form5(parent),
      B_OK(new platform::SpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), this)),
      B_Cancela(new platform::SpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), this)),
      Panel1(platform::createNamed<QFrame>(clientArea(), "Panel1")),
      Panel2(platform::createNamed<QFrame>(Panel1, "Panel2")),
      DBNavigator1(new platform::DataNavigator(Panel2, platform::DataNavigator::Insert | platform::DataNavigator::Delete)),
      DBCtrlGrid1(platform::createNamed<platform::DataPanelGrid>(Panel1, "DBCtrlGrid1")),
      QryTeste(platform::createNamed<platform::Query>(this, "QryTeste"))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    for (platform::SpeedButton *b : {B_OK, B_Cancela}) {
        b->setFixedSize(76, 25);
        Panel_ToolBar->add(b);
    }

    const platform::QueryComponents criterio =
        platform::createQueryComponents(this, {.query = "Q_Criterio", .update = "Upd_Criterio",
                                               .source = "DS_Criterio"});
    Q_Criterio = criterio.query;
    Upd_Criterio = criterio.update;
    DS_Criterio = criterio.source;
    PreparaCriterios(*Q_Criterio, *Upd_Criterio);
    // Set before any row can be inserted, so that each new criterion starts with its defaults.
    Q_Criterio->events().afterInsert = [this](platform::Query &) { Q_CriterioAfterInsert(); };
    QryTeste->setDatabaseName(QStringLiteral("Data_Base"));

    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto *titulo = new QLabel(QStringLiteral("Critério de Seleção"), Panel2);
    QFont bold = titulo->font();
    bold.setBold(true);
    titulo->setFont(bold);
    auto *cabecalho = new QHBoxLayout;
    // The 52 pixels stand for the connector combo (48) plus the row spacing (4), which puts
    // "Campo" over DBComboBox1. "Valor" spans both edits: 114 + 114 = 228. Change these together
    // with the widths in montaPainel.
    cabecalho->addSpacing(52);
    for (auto [texto, largura] : {std::pair{"Campo", 192}, std::pair{"Operador", 105}, std::pair{"Valor", 228}}) {
        auto *l = new QLabel(QString::fromUtf8(texto), Panel2);
        l->setFixedWidth(largura);
        cabecalho->addWidget(l);
    }
    cabecalho->addStretch(1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DS_Criterio);
    DBNavigator1->setConfirmDelete(false);
    // The navigator's own hints name its buttons; here they say what they do to a criterion.
    const std::pair<const char *, const char *> dicas[] = {{"Insert", "Inclui um critério"},
                                                           {"Delete", "Exclui o critério"}};
    // The buttons are found by object name; one that is not found just keeps its own hint.
    for (const auto &[botao, dica] : dicas)
        if (auto *b = DBNavigator1->findChild<QWidget *>(QLatin1String(botao)))
            b->setToolTip(QString::fromUtf8(dica));
    cabecalho->addWidget(DBNavigator1);
    auto *painel2 = new QVBoxLayout(Panel2);
    painel2->setContentsMargins(4, 2, 4, 2);
    painel2->addWidget(titulo);
    painel2->addLayout(cabecalho);

    DBCtrlGrid1->setDataSource(DS_Criterio);
    DBCtrlGrid1->setPanelCount(8);
    DBCtrlGrid1->setPanelHeight(29);
    DBCtrlGrid1->setPanelBuilder([this](QWidget *panel, int index) { montaPainel(panel, index); });

    auto *painel1 = new QVBoxLayout(Panel1);
    painel1->setContentsMargins(2, 2, 2, 2);
    painel1->setSpacing(0);
    painel1->addWidget(Panel2);
    painel1->addWidget(DBCtrlGrid1, 1);
    auto *client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(Panel1);

    platform::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OK1Click(); });
    platform::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_Cancela1Click(); });
    resize(602, 309 + Panel_ToolBar->height());
    siLang_F_FiltroGlobal2 = platform::LangComponent::create(this, QStringLiteral("siLang_F_FiltroGlobal2"), TextosFiltroGlobal2);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// Builds the controls of one panel and binds them to the criteria columns. The column names here
// must match those read by Filtro and written by Q_CriterioAfterInsert.
void TF_FiltroGlobal2::montaPainel(QWidget *panel, int index)
{
    PainelCriterio p{
        new platform::DataComboBox(panel), new platform::DataComboBox(panel), new platform::DataComboBox(panel),
        new platform::DataEdit(panel),     new platform::DataEdit(panel),
    };
    const std::pair<QWidget *, int> larguras[] = {
        {p.DBComboBox3, 48}, {p.DBComboBox1, 192}, {p.DBComboBox2, 105}, {p.DBEdit1, 114}, {p.DBEdit2, 114}};
    const char *nomes[] = {"DBComboBox3", "DBComboBox1", "DBComboBox2", "DBEdit1", "DBEdit2"};
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);
    for (size_t i = 0; i < std::size(larguras); ++i) {
        larguras[i].first->setObjectName(QString::fromLatin1(nomes[i]));
        larguras[i].first->setFixedWidth(larguras[i].second);
        navyBold(larguras[i].first);
        row->addWidget(larguras[i].first);
    }
    row->addStretch(1);

    p.DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    p.DBComboBox2->setSortedItems(framework::operadoresFiltro());
    const std::pair<platform::DataComboBox *, const char *> combos[] = {
        {p.DBComboBox3, "CONECTOR"}, {p.DBComboBox1, "CAMPO"}, {p.DBComboBox2, "OPERADOR"}};
    for (auto [combo, campo] : combos) {
        combo->setDataSource(DS_Criterio);
        combo->setDataField(QString::fromLatin1(campo));
    }
    p.DBEdit1->setDataSource(DS_Criterio);
    p.DBEdit1->setDataField(QStringLiteral("VALOR1"));
    p.DBEdit2->setDataSource(DS_Criterio);
    p.DBEdit2->setDataField(QStringLiteral("VALOR2"));
    // The second value starts locked, because only ENTRE uses it; DBEdit2Click decides again
    // whenever the edit is entered.
    p.DBEdit2->setDataReadOnly(true);
    p.DBEdit2->setCursor(Qt::ForbiddenCursor);

    // The handlers capture the index and not the struct: p is a local, and the elements of Paineis
    // may move as the vector grows.
    p.DBComboBox2->setChangeHandler([this, index](QObject *) { DBComboBox2Change(index); });
    p.DBEdit1->setEnterHandler([this, index](QObject *) { DBEdit1Click(index); });
    p.DBEdit2->setEnterHandler([this, index](QObject *) { DBEdit2Click(index); });
    // The handlers use the index as a position in Paineis, so panels must be built once each, in
    // order from 0.
    Paineis.push_back(p);
}

void TF_FiltroGlobal2::B_OK1Click()
{
    if (QWidget *focus = focusWidget())
        focus->clearFocus(); // stores an edit in progress
    done(platform::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    // No edit needs storing here, as Filtro returns on any result but mrOk before it changes the
    // query.
    done(platform::mrCancel);
}

// A new row reads E, the first field of the filtered query, IGUAL. A CAMPO that already holds text
// is kept.
void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio->fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    platform::Field &campo = Q_Criterio->fieldByName(QStringLiteral("CAMPO"));
    if (campo.asString().trimmed().isEmpty())
        campo.setAsString(CampoDefault);
}

// The lock follows the operator the panel shows at the moment of entry, so nothing has to be
// remembered for each row. With NULO there is no value to type.
void TF_FiltroGlobal2::DBEdit1Click(int painel)
{
    const PainelCriterio &p = Paineis.at(size_t(painel));
    const bool nulo = p.DBComboBox2->currentText() == QLatin1String("NULO");
    p.DBEdit1->setDataReadOnly(nulo);
    p.DBEdit1->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(int painel)
{
    const PainelCriterio &p = Paineis.at(size_t(painel));
    const bool entre = p.DBComboBox2->currentText() == QLatin1String("ENTRE");
    p.DBEdit2->setDataReadOnly(!entre);
    p.DBEdit2->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Clears the values the new operator does not use. A row with ENTRE, 1 and 10 keeps the 1 and
// loses the 10 when changed to IGUAL, and loses both when changed to NULO.
void TF_FiltroGlobal2::DBComboBox2Change(int painel)
{
    const PainelCriterio &p = Paineis.at(size_t(painel));
    const QString operador = p.DBComboBox2->currentText();
    if (operador == QLatin1String("ENTRE"))
        return;
    // The combo made its row current and wrote the operator into it.
    Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
    if (operador == QLatin1String("NULO"))
        Q_Criterio->fieldByName(QStringLiteral("VALOR1")).clear();
}

// An open dataset is left alone, so criteria already entered are still there at the next Filtro.
void TF_FiltroGlobal2::abreCriterios()
{
    if (!Q_Criterio->isActive())
        Q_Criterio->open();
}

// Assigns by position and stops at the shorter list. The tested statement lacks the tail of the
// real one and may therefore have fewer parameters: with three saved values and two parameters,
// the third value is not used.
void TF_FiltroGlobal2::defineParametros(platform::Query &query) const
{
    for (int i = 0; i < ParametersValues.size() && i < query.paramCount(); ++i)
        query.params()[i].setValue(ParametersValues.at(i));
}

void TF_FiltroGlobal2::Filtro(platform::Query &MTable)
{
    // Empties the saved values on every exit, the early returns and the exceptions included.
    struct LimpaParametros {
        QVariantList &values;
        ~LimpaParametros() { values.clear(); }
    } limpa{ParametersValues};

    // The class of each column tells clausulaWhere how to treat the values typed for it.
    QList<framework::CampoConsulta> campos;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        campos.append({MTable.field(i).fieldName(), classeDe(MTable.field(i).dataType())});
    const QStringList nomes = MTable.fieldNames();
    for (const PainelCriterio &p : Paineis) {
        // Replacing the list must not be reported as a change made by the user.
        const QSignalBlocker block(p.DBComboBox1);
        p.DBComboBox1->clear();
        p.DBComboBox1->addItems(nomes);
    }
    // An empty string when the query has no fields. Set before the dialog opens, since inserting a
    // row reads it.
    CampoDefault = nomes.value(0);

    // Saved while the original statement is still in place; its parameters are filled again from
    // here after each change of text.
    ParametersValues.clear();
    for (int i = 0; i < MTable.paramCount(); ++i)
        ParametersValues << MTable.params()[i].value();

    const QStringList texto = MTable.sql().lines();
    abreCriterios();
    // Batched so that the panels show the rows again against the new field list.
    {
        const platform::ControlsDisabled batch(*Q_Criterio);
        Q_Criterio->first();
    }
    // Reset before the dialog, so that cancelling, a bad criterion or a refused statement all
    // leave it false.
    OK = false;

    if (showModal() != platform::mrOk)
        return;
    // Ends an edit or insert still pending on the current row before the rows are read below.
    Q_Criterio->checkBrowseMode();

    QList<framework::Criterio> criterios;
    // The column positions are looked up once, because valueAt reads by row and column number.
    const auto coluna = [this](const char *name) { return Q_Criterio->fieldByName(QString::fromLatin1(name)).index(); };
    const int conector = coluna("CONECTOR"), campo = coluna("CAMPO"), operador = coluna("OPERADOR"),
              valor1 = coluna("VALOR1"), valor2 = coluna("VALOR2");
    for (int row = 0; row < Q_Criterio->recordCount(); ++row) {
        criterios.append({Q_Criterio->valueAt(row, conector).toString(), Q_Criterio->valueAt(row, campo).toString(),
                          Q_Criterio->valueAt(row, operador).toString(), Q_Criterio->valueAt(row, valor1).toString(),
                          Q_Criterio->valueAt(row, valor2).toString()});
    }

    // The new block goes between corpo and cauda. The test runs without cauda, which is added only
    // to the final statement.
    const framework::TextoFiltravel partes = framework::separaFiltro(texto);
    QStringList trabalho = partes.corpo;
    try {
        trabalho += framework::clausulaWhere(criterios, campos);
    } catch (const framework::DataInvalida &e) {
        // DataInvalida brings its own message and leaves by exception, so the caller's code after
        // Filtro is skipped. CriterioInvalido shows the general message and returns normally, with
        // OK false. In both cases MTable still has its old statement.
        platform::DialogPoint::error(this, e.message());
        throw platform::SilentAbort();
    } catch (const framework::CriterioInvalido &) {
        platform::DialogPoint::error(this, siLang_F_FiltroGlobal2->text(kErroCriterio));
        return;
    }

    QryTeste->close();
    // The bare statement is set anew each time, because TestaCriterio wraps the text of the query
    // in place.
    QryTeste->sql().setLines(trabalho);
    if (!TestaCriterio(*QryTeste)) {
        platform::DialogPoint::error(this, siLang_F_FiltroGlobal2->text(kErroCriterio));
        return;
    }

    // A failure to reopen leaves MTable with the statement its criteria rows describe.
    RestauraInstrucao restaura(MTable);
    MTable.close();
    MTable.sql().setLines(trabalho + partes.cauda);
    // The values are assigned after the new text and before open(), which needs them.
    defineParametros(MTable);
    MTable.open();
    // Reached only when open() did not throw; confirming earlier would give up the way back to the
    // old statement.
    restaura.confirma();
    OK = true;
}

// Leaves `query` closed and holding the wrapped text, so a caller must set its lines again before
// another test. A statement S is sent as SELECT * FROM ( S ) TESTE_CRITERIO WHERE 1 = 0. Errors
// other than platform::Error reach the caller.
bool TF_FiltroGlobal2::TestaCriterio(platform::Query &query)
{
    // Wrapped rather than followed by "AND 1 = 0": after criteria joined by OR that line
    // would bind to the last one only, and the test would fetch the other rows.
    QStringList teste = query.sql().lines();
    teste.prepend(QStringLiteral("SELECT * FROM ("));
    teste << QStringLiteral(") TESTE_CRITERIO") << QStringLiteral("WHERE 1 = 0");
    query.sql().setLines(teste);
    defineParametros(query);
    try {
        query.open();
    } catch (const platform::Error &) {
        // The server's refusal is the answer.
    }
    // Read before close(), since being open is the only sign that the server accepted the
    // statement.
    const bool ok = query.isActive();
    query.close();
    return ok;
}
