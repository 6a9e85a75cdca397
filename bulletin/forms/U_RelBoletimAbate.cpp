/*
 * Sets up the editing grid for the printed lines of one slaughter bulletin and holds the rules a
 * line must meet before it is posted. The constructor builds an updatable query, two queries that
 * feed the choice lists and the columns, then hands query and data source to the base class. From
 * there control comes back through hooks: number formats after an open, a default on a new record,
 * checks before a post. Refusals are worded through the language component, looked up by their
 * Portuguese text.
 */
#include "bulletin/forms/U_RelBoletimAbate.h"

#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LangComponent.h"

#include <cmath>

namespace {

// The columns the update statements write, in their order.
const QStringList colunasRelBoletim{
    QStringLiteral("ID_REL_BOLETIM_ABATE"), QStringLiteral("ID_BOLETIM_ABATE"),
    QStringLiteral("LOCALIDADE_UF"),        QStringLiteral("DESCRICAO_ESPECIE_GRUPO"),
    QStringLiteral("DESCRICAO_ESPECIE_GADO"), QStringLiteral("QUANTIDADE"),
    QStringLiteral("VALOR_UNITARIO"),       QStringLiteral("VALOR_TOTAL"),
    QStringLiteral("PESO"),                 QStringLiteral("VALOR_CREDITO")};

// Needs an open query. Gives one entry for each row, in the query's order and with duplicates
// kept; an empty result gives an empty list. The cursor ends on the first row again.
QStringList valoresDaColuna(platform::Query &q, const QString &campo)
{
    QStringList valores;
    for (q.first(); !q.eof(); q.next())
        valores << q.fieldByName(campo).asString();
    q.first();
    return valores;
}

// clang-format off
void TextosRelBoletimAbate(platform::LangComponent &lang)
{
    // The Portuguese text is also the lookup key: LinhasBeforePost asks for its messages by that
    // wording, so a change here has to be made there too. Each translation of the quantity message
    // needs its %1, where the refused number goes.
    lang.addText({"Manutenção Boletim Abate", "Corrección del boletín de faena", "Slaughter Bulletin Corrections"});
    lang.addText({"Localidade", "Procedencia", "Origin"});
    lang.addText({"Espécie Gado", "Especie de ganado", "Livestock Species"});
    lang.addText({"Quantidade", "Cantidad", "Quantity"});
    lang.addText({"Valor Unitário", "Valor unitario", "Unit Value"});
    lang.addText({"Valor Tributado", "Valor gravado", "Taxed Value"});
    lang.addText({"Peso", "Peso", "Weight"});
    lang.addText({"Valor Credito", "Valor crédito", "Credit Amount"});
    lang.addText({"Quantidade inválida: %1. Informe um número inteiro de cabeças, zero ou mais.",
                  "Cantidad inválida: %1. Ingrese un número entero de cabezas, cero o más.",
                  "Invalid quantity: %1. Enter a whole number of head, zero or more."});
    lang.addText({"Valor não pode ser nulo!", "¡El valor no puede quedar vacío!", "The value cannot be empty!"});
}
// clang-format on

} // namespace

TF_RelBoletimAbate::TF_RelBoletimAbate(const bulletin::SelecaoImpressao &selecao, QWidget *parent)
    : TCF_LinhasBoletim(selecao, QStringLiteral("KOLTA_PEC.SQ_REL_BOLETIM_ABATE"),
                        QStringLiteral("ID_REL_BOLETIM_ABATE"), parent)
{
    setObjectName(QStringLiteral("F_RelBoletimAbate"));
    setWindowTitle(QStringLiteral("Manutenção Boletim Abate"));
    resize(620, 330);

    Q_RelBoletimAbate = new platform::Query(this);
    Q_RelBoletimAbate->setObjectName(QStringLiteral("Q_RelBoletimAbate"));
    Q_RelBoletimAbate->setDatabaseName(QStringLiteral("Data_Base"));
    Q_RelBoletimAbate->sql().setLines({QStringLiteral("SELECT * FROM KOLTA_PEC.REL_BOLETIM_ABATE"),
                                       QStringLiteral("WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE ")});
    Q_RelBoletimAbate->paramByName(QStringLiteral("ID_BOLETIM_ABATE")).setDataType(platform::DataType::Float);

    Upd_RelBoletimAbate = new platform::UpdateSql(this);
    Upd_RelBoletimAbate->setObjectName(QStringLiteral("Upd_RelBoletimAbate"));
    Upd_RelBoletimAbate->setTableStatements(QStringLiteral("KOLTA_PEC.REL_BOLETIM_ABATE"),
                                            QStringLiteral("ID_REL_BOLETIM_ABATE"), colunasRelBoletim);
    // Row changes wait in the query's cache and are written by the update object's statements. A
    // column added to the table is read by SELECT * but not written until colunasRelBoletim names
    // it.
    Q_RelBoletimAbate->setCachedUpdates(true);
    Q_RelBoletimAbate->setUpdateObject(Upd_RelBoletimAbate);
    Q_RelBoletimAbate->events().afterOpen = [this](platform::Query &) { Q_RelBoletimAbateAfterOpen(); };

    DS_RelBoletimAbate = new platform::DataSource(this);
    DS_RelBoletimAbate->setObjectName(QStringLiteral("DS_RelBoletimAbate"));
    DS_RelBoletimAbate->setDataSet(Q_RelBoletimAbate);

    Query1 = new platform::Query(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setDatabaseName(QStringLiteral("Data_Base"));
    Query1->sql().setLines({QStringLiteral("SELECT * FROM "), QStringLiteral("("),
                            QStringLiteral("SELECT 'DE' localidade"), QStringLiteral("UNION ALL"),
                            QStringLiteral("SELECT 'FE' localidade"), QStringLiteral(") localidades")});
    Query2 = new platform::Query(this);
    Query2->setObjectName(QStringLiteral("Query2"));
    Query2->setDatabaseName(QStringLiteral("Data_Base"));
    Query2->sql().setLines({QStringLiteral("SELECT DESCRICAO ESPECIE_GADO "),
                            QStringLiteral("FROM KOLTA_PEC.ESPECIE_GADO")});
    // Both must be open before the columns below are built, because valoresDaColuna reads their
    // rows at that moment. The choices are a copy: a species stored later does not show in a
    // window already built.
    Query1->open();
    Query2->open();

    // A lookup column stores the chosen value itself, so it is the stored column with
    // the list's values as its choices.
    struct Coluna {
        const char *campo;
        const char *titulo;
        int largura;
        QStringList escolhas;
    };
    const Coluna colunas[] = {
        {"LOCALIDADE_UF", "Localidade", 67, valoresDaColuna(*Query1, QStringLiteral("LOCALIDADE"))},
        {"DESCRICAO_ESPECIE_GADO", "Espécie Gado", 109, valoresDaColuna(*Query2, QStringLiteral("ESPECIE_GADO"))},
        {"QUANTIDADE", "Quantidade", 64, {}},
        {"VALOR_UNITARIO", "Valor Unitário", 86, {}},
        {"VALOR_TOTAL", "Valor Tributado", 83, {}},
        {"PESO", "Peso", 64, {}},
        {"VALOR_CREDITO", "Valor Credito", 74, {}},
    };
    for (const Coluna &c : colunas) {
        platform::DataGridColumn coluna(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna.titleAlignment = Qt::AlignCenter;
        coluna.pickList = c.escolhas;
        DBGrid1->addColumn(coluna);
    }
    ligaLinhas(*Q_RelBoletimAbate, *DS_RelBoletimAbate);
    siLang_F_RelBoletimAbate =
        platform::LangComponent::create(this, QStringLiteral("siLang_F_RelBoletimAbate"), TextosRelBoletimAbate);
}

TF_RelBoletimAbate::~TF_RelBoletimAbate() = default;

// The formats are set on the fields of the opened result, hence after the open. The quantity gets
// two decimals as well, although LinhasBeforePost admits only whole numbers.
void TF_RelBoletimAbate::Q_RelBoletimAbateAfterOpen()
{
    for (const char *campo : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "VALOR_CREDITO"})
        Q_RelBoletimAbate->fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("##0.00"));
}

// The group description has no grid column, so it is copied from the selected bulletin, where the
// field is called DESCRICAO_GRUPO_ESPECIE, with the words in another order. If the copied value is
// null, LinhasBeforePost refuses the line.
void TF_RelBoletimAbate::LinhasNewRecord()
{
    TCF_LinhasBoletim::LinhasNewRecord();
    Q_RelBoletimAbate->fieldByName(QStringLiteral("DESCRICAO_ESPECIE_GRUPO"))
        .setValue(m_selecao.boletim.value(QStringLiteral("DESCRICAO_GRUPO_ESPECIE")));
}

void TF_RelBoletimAbate::LinhasBeforePost()
{
    // Covers the written columns except the two ids. Only null is refused here, so a zero value,
    // weight or credit passes.
    for (const char *campo : {"LOCALIDADE_UF", "DESCRICAO_ESPECIE_GRUPO", "DESCRICAO_ESPECIE_GADO", "QUANTIDADE",
                              "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "VALOR_CREDITO"})
        if (Q_RelBoletimAbate->fieldByName(QString::fromLatin1(campo)).isNull())
            recusa(siLang_F_RelBoletimAbate->text(QStringLiteral("Valor não pode ser nulo!")));
    const double cabecas = Q_RelBoletimAbate->fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
    // A whole number equals its own floor: 12 passes, while 12.5 is compared with 12 and refused.
    // The sign needs its own test, because -3 equals its floor too; 0 is accepted.
    if (cabecas < 0 || cabecas != std::floor(cabecas))
        recusa(siLang_F_RelBoletimAbate->text(QStringLiteral("Quantidade inválida: %1. Informe um número inteiro de cabeças, zero ou mais."))
                   .arg(platform::format::floatToStr(cabecas)));
}
