/*
 * Builds a three-field editor for one certificate and checks its input around each save. LigaDados
 * ties the boxes to a data source; NovoRegistro and AlteraRegistro hold a guard that carries a
 * callback to ValidaEntrada while the base class runs the edit. ValidaEntrada reads the pending
 * values from MainTable and checks the number, then the amount, then the state. No return follows
 * the RecusaEntrada calls, so the checks count on that call not coming back.
 */
#include "bulletin/forms/C_BoletimAbateCertificado.h"

#include "bulletin/forms/ValidacaoAntesDeGravar.h"
#include "bulletin/model/Certificados.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataComboBox.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/LangComponent.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>

namespace {

// The caption is decoded as UTF-8 because it can carry accents, while object names are plain
// ASCII.
QLabel *rotuloADireita(const char *nome, const char *texto, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(texto), parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// clang-format off
void TextosClasseBoletimAbateCertificado(platform::LangComponent &lang)
{
    lang.addText({"Crédito a Utilizar (II)", "Crédito a utilizar (II)", "Credit to Use (II)"});
    lang.addText({"Crédito a Utilizar na Conta Gráfica (IV)", "Crédito a utilizar en la cuenta gráfica (IV)",
                  "Credit to Use in the Graphic Account (IV)"});
    lang.addText({"Número Certificado", "Número de certificado", "Certificate Number"});
    lang.addText({"U.F.", "U.F.", "State"});
    lang.addText({"Valor do Crédito", "Valor del crédito", "Credit Amount"});
    // The first string of a message is also what the validators pass to text(), so the two
    // spellings must stay identical. Each translation has to keep %1, which arg() replaces with
    // the refused value.
    lang.addText({"Valor do Crédito inválido: \"%1\". Informe um valor em reais, como 1.234,56.",
                  "Valor del crédito inválido: \"%1\". Ingrese un valor en reales, como 1.234,56.",
                  "Invalid credit amount: \"%1\". Enter an amount in reais, such as 1.234,56."});
    lang.addText({"Valor do Crédito inválido: %1. Informe um valor positivo com até duas casas decimais.",
                  "Valor del crédito inválido: %1. Ingrese un valor positivo con hasta dos decimales.",
                  "Invalid credit amount: %1. Enter a positive amount with at most two decimals."});
    lang.addText({"Informe o número do certificado.", "Ingrese el número del certificado.", "Enter the certificate number."});
    lang.addText({"O certificado %1 já está neste grupo do boletim.", "El certificado %1 ya está en este grupo del boletín.",
                  "Certificate %1 is already in this group of the bulletin."});
    lang.addText({"U.F. inválida: \"%1\". Escolha um estado da lista.",
                  "U.F. inválida: \"%1\". Elija un estado de la lista.",
                  "Invalid state: \"%1\". Choose a state from the list."});
}
// clang-format on

// Largest credit the column holds (15 digits, 2 of them decimals).
constexpr double CreditoMaximo = 9999999999999.99;

} // namespace

TCF_BoletimAbateCertificado::TCF_BoletimAbateCertificado(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_BoletimAbateCertificado"));
    setWindowTitle(QStringLiteral("CF_BoletimAbateCertificado"));

    Label1 = rotuloADireita("Label1", "Número Certificado", clientArea());
    Label2 = rotuloADireita("Label2", "U.F.", clientArea());
    Label3 = rotuloADireita("Label3", "Valor do Crédito", clientArea());
    DBEdit1 = new platform::DataEdit(clientArea());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setUpperCase(true);
    DBEdit1->setFixedWidth(121);
    DBComboBox1 = new platform::DataComboBox(clientArea(), platform::DataComboBox::Style::DropDown);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setFixedWidth(49);
    DBEdit3 = new platform::DataEdit(clientArea());
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setFixedWidth(121);
    DBEdit3->setAlignment(Qt::AlignRight);
    Label1->setBuddy(DBEdit1);
    Label2->setBuddy(DBComboBox1);
    Label3->setBuddy(DBEdit3);

    auto *grade = new QGridLayout(clientArea());
    grade->setContentsMargins(12, 14, 12, 10);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(8);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(DBComboBox1, 1, 1, Qt::AlignLeft);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(DBEdit3, 2, 1, Qt::AlignLeft);
    // The second column and the empty fourth row take the spare space, which keeps the three
    // fields packed at the top left.
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(3, 1);

    DefineEstados(bulletin::UnidadesFederacao());
    FirstTabField = DBEdit1;
    setFixedSize(345, 170);
    siLang_CF_BoletimAbateCertificado =
        platform::LangComponent::create(this, QStringLiteral("siLang_CF_BoletimAbateCertificado"), TextosClasseBoletimAbateCertificado);
}

TCF_BoletimAbateCertificado::~TCF_BoletimAbateCertificado() = default;

// The validators read these same three field names from MainTable, so a renamed column has to
// change here and in both checks.
void TCF_BoletimAbateCertificado::LigaDados(platform::DataSource *source)
{
    DBEdit1->setDataSource(source);
    DBEdit1->setDataField(QStringLiteral("NUMERO_CERTIFICADO"));
    DBComboBox1->setDataSource(source);
    DBComboBox1->setDataField(QStringLiteral("UF"));
    DBEdit3->setDataSource(source);
    DBEdit3->setDataField(QStringLiteral("VALOR_CREDITO"));
}

// Changes only what the box offers. ValidaEntrada tests against bulletin::UnidadesFederacao(), so
// a state added through this call alone would still be refused.
void TCF_BoletimAbateCertificado::DefineEstados(const QStringList &estados)
{
    DBComboBox1->setSortedItems(estados);
}

void TCF_BoletimAbateCertificado::NovoRegistro(platform::Query &MTable)
{
    // The guard must be a named local: it then lives until the base call has returned or thrown,
    // whereas an unnamed temporary would be destroyed before the base class starts.
    ValidacaoAntesDeGravar valida(MTable, [this] { ValidaEntrada(); });
    TF_DetailGrid5::NovoRegistro(MTable);
}

void TCF_BoletimAbateCertificado::AlteraRegistro(platform::Query &MTable)
{
    // An edit passes the same checks as a new record; ValidaNumero tells the record apart from its
    // neighbours by ID, so keeping the old number is accepted.
    ValidacaoAntesDeGravar valida(MTable, [this] { ValidaEntrada(); });
    TF_DetailGrid5::AlteraRegistro(MTable);
}

// Compares the trimmed number with the other rows, ignoring case and outer blanks: "ab12 " clashes
// with a stored "AB12". An empty number is refused first, so blank entries never reach the
// comparison.
void TCF_BoletimAbateCertificado::ValidaNumero()
{
    const QString numero = MainTable->fieldByName(QStringLiteral("NUMERO_CERTIFICADO")).asString().trimmed();
    if (numero.isEmpty())
        RecusaEntrada(this, DBEdit1,
                      siLang_CF_BoletimAbateCertificado->text(QStringLiteral("Informe o número do certificado.")));
    // The list holds the bulletin's certificates of this group: the others must differ.
    const platform::Field &id = MainTable->fieldByName(QStringLiteral("ID_BOLETIM_ABATE_CERTIFICADO"));
    // valueAt takes a column position, so the field's index is looked up once before the loop.
    const int colunaNumero = MainTable->fieldByName(QStringLiteral("NUMERO_CERTIFICADO")).index();
    // Rows are read by position and this method makes no cursor calls, because the record being
    // saved has to stay the current one.
    for (int linha = 0; linha < MainTable->recordCount(); ++linha) {
        // The record being saved can be in the list itself; without this skip it would clash with
        // its own number.
        if (MainTable->valueAt(linha, id.index()).toDouble() == id.asFloat())
            continue;
        if (MainTable->valueAt(linha, colunaNumero).toString().trimmed().compare(numero, Qt::CaseInsensitive) == 0)
            RecusaEntrada(this, DBEdit1,
                          siLang_CF_BoletimAbateCertificado
                              ->text(QStringLiteral("O certificado %1 já está neste grupo do boletim."))
                              .arg(numero));
    }
}

void TCF_BoletimAbateCertificado::ValidaEntrada()
{
    ValidaNumero();
    // Text the box could not write into its field is still in the box.
    if (DBEdit3->modified())
        RecusaEntrada(
            this, DBEdit3,
            siLang_CF_BoletimAbateCertificado
                ->text(QStringLiteral("Valor do Crédito inválido: \"%1\". Informe um valor em reais, como 1.234,56."))
                .arg(DBEdit3->text()));
    // A null credit is accepted: the range and decimals checks run only when the field holds a
    // value.
    const platform::Field &valor = MainTable->fieldByName(QStringLiteral("VALOR_CREDITO"));
    if (!valor.isNull()) {
        const double v = valor.asFloat();
        // Scaling by 100 turns cents into whole numbers: 12.34 gives 1234 and passes, while 12.345
        // gives 1234.5, which is 0.5 from the nearest integer and is refused. The 1e-6 margin
        // absorbs binary rounding, since 12.34 has no exact double. Zero passes, as only v < 0 is
        // refused.
        if (v < 0 || v > CreditoMaximo || std::abs(v * 100 - std::round(v * 100)) > 1e-6)
            RecusaEntrada(
                this, DBEdit3,
                siLang_CF_BoletimAbateCertificado
                    ->text(QStringLiteral(
                        "Valor do Crédito inválido: %1. Informe um valor positivo com até duas casas decimais."))
                    .arg(platform::format::floatToStr(v)));
    }
    // Taken as a non-const reference because the cleaned code may be written back at the end.
    platform::Field &estado = MainTable->fieldByName(QStringLiteral("UF"));
    const QString digitado = estado.asString();
    const QString uf = digitado.trimmed().toUpper();
    // The state is optional, so a blank one ends the checks without an error.
    if (uf.isEmpty())
        return;
    if (!bulletin::UnidadesFederacao().contains(uf))
        RecusaEntrada(this, DBComboBox1,
                      siLang_CF_BoletimAbateCertificado
                          ->text(QStringLiteral("U.F. inválida: \"%1\". Escolha um estado da lista."))
                          .arg(digitado));
    // Stores the cleaned form, so " sp" becomes "SP"; a value that is already clean is left
    // untouched and the field gets no needless write.
    if (uf != digitado)
        estado.setAsString(uf);
}
