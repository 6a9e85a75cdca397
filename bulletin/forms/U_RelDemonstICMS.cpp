/*
 * Lets the stored ICMS credit lines of a bulletin be edited in a grid, keeping a long document
 * text in step with a shortened copy. The query returns NUMERO_GRID, the first 255 characters of
 * DOCUMENTO_ICMS, beside the table's own columns; the grid edits the short field, but only the
 * long one is written. Field changes reported by the query go to acertaDocumento, which carries
 * them from one field to the other. A double click on the number opens a dialog on the same data
 * source, and LinhasBeforePost refuses incomplete lines.
 */
#include "bulletin/forms/U_RelDemonstICMS.h"

#include "bulletin/forms/U_DocumentoICMS.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"

#include <QLabel>
#include <QBoxLayout>
#include <QScopeGuard>

namespace {

// The columns the update statements write, in their order.
const QStringList colunasRelDemonstrativo{
    QStringLiteral("ID_REL_DEMONSTRATIVO_ICMS"), QStringLiteral("ID_BOLETIM_ABATE"),
    QStringLiteral("DATA_ICMS"),      QStringLiteral("ESPECIE_ICMS"),   QStringLiteral("SERIE_ICMS"),
    QStringLiteral("DOCUMENTO_ICMS"), QStringLiteral("CIDADE_ICMS"),    QStringLiteral("UF"),
    QStringLiteral("BASE_CALCULO"),   QStringLiteral("ALIQUOTA_ICMS"),  QStringLiteral("ICMS_PAGO"),
    QStringLiteral("NUMERO_NFE"),     QStringLiteral("SERIE"),          QStringLiteral("VALOR_OPERACAO"),
    QStringLiteral("ICMS_INCIDENTE"), QStringLiteral("CONTA_GRAFICA")};

// Position of NUMERO_GRID in the constructor's colunas table, counted from zero: date 0, type 1,
// series 2, number 3. If a column is moved in front of it, this value must follow, or the double
// click answers on the wrong cell. The other column titled "Número", NUMERO_NFE, is at 9.
const int colunaNumero = 3;
// Has to equal the length in the query's SUBSTR. acertaDocumento compares the cell with this many
// characters of the document, so with differing lengths an untouched long text would look changed.
const int tamanhoNumeroGrid = 255;

// clang-format off
void TextosRelDemonstICMS(platform::LangComponent &lang)
{
    lang.addText({"Manutenção Demonstrativo de Crédito do ICMS", "Corrección del demostrativo de crédito del ICMS",
                  "ICMS Credit Statement Corrections"});
    lang.addText({"Duplo Clique no Número para alterar", "Doble clic en el número para modificarlo",
                  "Double-click the number to change it"});
    lang.addText({"Clique 2x na coluna Número para Alterar", "Doble clic en la columna Número para modificar",
                  "Double-click the Number column to change it"});
    lang.addText({"Dia/Mês", "Día/Mes", "Day/Month"});
    lang.addText({"Espécie", "Tipo", "Type"});
    lang.addText({"Série", "Serie", "Series"});
    lang.addText({"Número", "Número", "Number"});
    lang.addText({"Múnicipio", "Municipio", "City"});
    lang.addText({"UF", "UF", "State"});
    lang.addText({"Base de Cálculo", "Base imponible", "Tax Base"});
    lang.addText({"Aliq. %", "Alíc. %", "Rate %"});
    lang.addText({"ICMS Pago", "ICMS pagado", "ICMS Paid"});
    lang.addText({"Valor Operação", "Valor de la operación", "Transaction Value"});
    lang.addText({"ICMS Incidente", "ICMS incidente", "ICMS Due"});
    lang.addText({"Créd. Conta Gráfica", "Créd. cuenta gráfica", "Graphic Acct. Credit"});
    lang.addText({"Preencha a data !", "¡Complete la fecha!", "Fill in the date!"});
    // This wording is the key LinhasBeforePost passes to text(), so the entry and its row in
    // exigencias must be spelled alike, capitals included.
    lang.addText({"Preencha a espÉcie do icms !", "¡Complete el tipo del ICMS!", "Fill in the ICMS document type!"});
    lang.addText({"Preencha a série icms !", "¡Complete la serie del ICMS!", "Fill in the ICMS series!"});
    lang.addText({"Preencha o documento icms !", "¡Complete el documento del ICMS!", "Fill in the ICMS document!"});
    lang.addText({"Preencha a cidade !", "¡Complete la ciudad!", "Fill in the city!"});
    lang.addText({"Preencha a UF da cidade !", "¡Complete la UF de la ciudad!", "Fill in the city's state!"});
    lang.addText({"Preencha a base de cálculo da nota !", "¡Complete la base imponible de la factura!",
                  "Fill in the invoice's tax base!"});
    lang.addText({"Preencha o icms pago !", "¡Complete el ICMS pagado!", "Fill in the ICMS paid!"});
    lang.addText({"Preencha a alíquota de icms !", "¡Complete la alícuota del ICMS!", "Fill in the ICMS rate!"});
    lang.addText({"Preencha o número da nfe!", "¡Complete el número de la NF-e!", "Fill in the e-invoice number!"});
    lang.addText({"Preencha a série da nfe !", "¡Complete la serie de la NF-e!", "Fill in the e-invoice series!"});
    lang.addText({"Preencha o valor da operação !", "¡Complete el valor de la operación!", "Fill in the transaction value!"});
    lang.addText({"Preencha o icms incidente !", "¡Complete el ICMS incidente!", "Fill in the ICMS due!"});
    lang.addText({"Preencha a conta gráfica !", "¡Complete la cuenta gráfica!", "Fill in the graphic account!"});
}
// clang-format on

} // namespace

TF_RelDemonstICMS::TF_RelDemonstICMS(const bulletin::SelecaoImpressao &selecao, QWidget *parent)
    : TCF_LinhasBoletim(selecao, QStringLiteral("KOLTA_PEC.SQ_REL_DEMONSTRATIVO_ICMS"),
                        QStringLiteral("ID_REL_DEMONSTRATIVO_ICMS"), parent)
{
    setObjectName(QStringLiteral("F_RelDemonstICMS"));
    setWindowTitle(QStringLiteral("Manutenção Demonstrativo de Crédito do ICMS"));
    resize(980, 360);

    Q_RelDemonstICMS = new platform::Query(this);
    Q_RelDemonstICMS->setObjectName(QStringLiteral("Q_RelDemonstICMS"));
    Q_RelDemonstICMS->setDatabaseName(QStringLiteral("Data_Base"));
    // NUMERO_GRID is computed in this result. It is absent from colunasRelDemonstrativo, so the
    // update statements leave it out; what is typed in it reaches the table through
    // DOCUMENTO_ICMS.
    Q_RelDemonstICMS->sql().setLines({QStringLiteral("SELECT R.*, SUBSTR(R.DOCUMENTO_ICMS,1,255) NUMERO_GRID"),
                                      QStringLiteral("FROM KOLTA_PEC.REL_DEMONSTRATIVO_ICMS R"),
                                      QStringLiteral("WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE ")});
    Q_RelDemonstICMS->paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setDataType(platform::DataType::Float);

    Upd_RelDemonstICMS = new platform::UpdateSql(this);
    Upd_RelDemonstICMS->setObjectName(QStringLiteral("Upd_RelDemonstICMS"));
    Upd_RelDemonstICMS->setTableStatements(QStringLiteral("KOLTA_PEC.REL_DEMONSTRATIVO_ICMS"),
                                           QStringLiteral("ID_REL_DEMONSTRATIVO_ICMS"), colunasRelDemonstrativo);
    Q_RelDemonstICMS->setCachedUpdates(true);
    Q_RelDemonstICMS->setUpdateObject(Upd_RelDemonstICMS);
    Q_RelDemonstICMS->events().afterOpen = [this](platform::Query &) { Q_RelDemonstICMSAfterOpen(); };
    connect(Q_RelDemonstICMS, &platform::Query::recordChanged, this,
            platform::guarded(this, [this](int campo) { acertaDocumento(campo); }));

    DS_RelDemonstICMS = new platform::DataSource(this);
    DS_RelDemonstICMS->setObjectName(QStringLiteral("DS_RelDemonstICMS"));
    DS_RelDemonstICMS->setDataSet(Q_RelDemonstICMS);

    Label1 = new QLabel(QStringLiteral("Duplo Clique no Número para alterar"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Index 0 puts the hint ahead of what the panel already holds. The cast is not checked at run
    // time, so Panel1 must keep a box layout.
    static_cast<QBoxLayout *>(Panel1->layout())->insertWidget(0, Label1);

    struct Coluna {
        const char *campo;
        const char *titulo;
        int largura;
        bool moeda;
    };
    // The order fixes the grid positions, and colunaNumero relies on it. The five rows with moeda
    // set are the same fields that Q_RelDemonstICMSAfterOpen formats; the rate gets no format in
    // either place.
    const Coluna colunas[] = {
        {"DATA_ICMS", "Dia/Mês", 67, false},          {"ESPECIE_ICMS", "Espécie", 88, false},
        {"SERIE_ICMS", "Série", 33, false},           {"NUMERO_GRID", "Número", 86, false},
        {"CIDADE_ICMS", "Múnicipio", 111, false},     {"UF", "UF", 31, false},
        {"BASE_CALCULO", "Base de Cálculo", 87, true}, {"ALIQUOTA_ICMS", "Aliq. %", 44, false},
        {"ICMS_PAGO", "ICMS Pago", 82, true},         {"NUMERO_NFE", "Número", 64, false},
        {"SERIE", "Série", 64, false},                {"VALOR_OPERACAO", "Valor Operação", 94, true},
        {"ICMS_INCIDENTE", "ICMS Incidente", 91, true}, {"CONTA_GRAFICA", "Créd. Conta Gráfica", 101, true},
    };
    for (const Coluna &c : colunas) {
        platform::DataGridColumn coluna(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna.titleAlignment = Qt::AlignCenter;
        if (c.moeda)
            coluna.displayFormat = QStringLiteral("##0.00");
        DBGrid1->addColumn(coluna);
    }
    DBGrid1->setToolTip(QStringLiteral("Clique 2x na coluna Número para Alterar"));
    platform::connectGuarded(DBGrid1, &platform::DataGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
    ligaLinhas(*Q_RelDemonstICMS, *DS_RelDemonstICMS);
    siLang_F_RelDemonstICMS = platform::LangComponent::create(this, QStringLiteral("siLang_F_RelDemonstICMS"), TextosRelDemonstICMS);
}

TF_RelDemonstICMS::~TF_RelDemonstICMS() = default;

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterOpen()
{
    for (const char *campo : {"BASE_CALCULO", "ICMS_PAGO", "VALOR_OPERACAO", "ICMS_INCIDENTE", "CONTA_GRAFICA"})
        Q_RelDemonstICMS->fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("##0.00"));
}

// Tells by the index of the changed field which of the two texts to copy; other fields are
// ignored. Setting a value here can make the query report a change again, and m_acertando turns
// that nested call away. Outside Edit and Insert nothing is written, so merely moving between rows
// alters none of them.
void TF_RelDemonstICMS::acertaDocumento(int campo)
{
    platform::Query &q = *Q_RelDemonstICMS;
    if (m_acertando || campo < 0
        || (q.state() != platform::DataSetState::Edit && q.state() != platform::DataSetState::Insert))
        return;
    platform::Field &documento = q.fieldByName(QStringLiteral("DOCUMENTO_ICMS"));
    platform::Field &grade = q.fieldByName(QStringLiteral("NUMERO_GRID"));
    m_acertando = true;
    // Clears the flag on every way out, including the early return below and an exception from
    // setValue. A flag left on would stop the two fields from following each other.
    const auto fim = qScopeGuard([this] { m_acertando = false; });
    if (campo == documento.index()) {
        // A document of 300 characters puts its first 255 in the cell; a null document makes the
        // cell null rather than an empty text.
        grade.setValue(documento.isNull() ? QVariant() : QVariant(documento.asString().left(tamanhoNumeroGrid)));
    } else if (campo == grade.index()) {
        // The cell shows only the start of a longer text: the same start again is no
        // new text, so the rest of it is kept.
        const QString celula = grade.asString();
        // With a 300-character document and an unchanged cell, this return is what keeps
        // characters 256 to 300.
        if (celula == documento.asString().left(tamanhoNumeroGrid))
            return;
        // Other cell content replaces the whole document, its old tail included. The document is
        // set first, from the uncut value: 260 typed characters go to it in full, then the cell is
        // cut back to 255. A document made null this way is refused by LinhasBeforePost.
        documento.setValue(grade.value());
        grade.setValue(grade.isNull() ? QVariant() : QVariant(celula.left(tamanhoNumeroGrid)));
    }
}

// Answers only on the NUMERO_GRID column. The cell editor is committed first, so that a number
// just typed is in the record before the dialog opens on it. Both share one data source and so one
// current row; a document changed there comes back to the cell through acertaDocumento.
void TF_RelDemonstICMS::DBGrid1DblClick()
{
    if (DBGrid1->selectedIndex() != colunaNumero)
        return;
    DBGrid1->commitEditor();
    TF_DocumentoICMS F_DocumentoICMS(*DS_RelDemonstICMS, this);
    F_DocumentoICMS.showModal();
}

void TF_RelDemonstICMS::LinhasBeforePost()
{
    struct Exigencia {
        const char *campo;
        const char *mensagem;
    };
    // The order here is the order of checking. The written columns are all listed except the two
    // ids, with DOCUMENTO_ICMS tested rather than its short copy. Only null is refused, so a zero
    // amount passes.
    const Exigencia exigencias[] = {
        {"DATA_ICMS", "Preencha a data !"},
        {"ESPECIE_ICMS", "Preencha a espÉcie do icms !"},
        {"SERIE_ICMS", "Preencha a série icms !"},
        {"DOCUMENTO_ICMS", "Preencha o documento icms !"},
        {"CIDADE_ICMS", "Preencha a cidade !"},
        {"UF", "Preencha a UF da cidade !"},
        {"BASE_CALCULO", "Preencha a base de cálculo da nota !"},
        {"ICMS_PAGO", "Preencha o icms pago !"},
        {"ALIQUOTA_ICMS", "Preencha a alíquota de icms !"},
        {"NUMERO_NFE", "Preencha o número da nfe!"},
        {"SERIE", "Preencha a série da nfe !"},
        {"VALOR_OPERACAO", "Preencha o valor da operação !"},
        {"ICMS_INCIDENTE", "Preencha o icms incidente !"},
        {"CONTA_GRAFICA", "Preencha a conta gráfica !"},
    };
    for (const Exigencia &e : exigencias)
        if (Q_RelDemonstICMS->fieldByName(QString::fromLatin1(e.campo)).isNull())
            recusa(siLang_F_RelDemonstICMS->text(QString::fromUtf8(e.mensagem)));
}
