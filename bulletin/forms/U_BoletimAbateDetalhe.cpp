/*
 * Builds two certificate lists, II and IV, each with its own query, update object, data source and
 * editor, and shows the herd figures of the current bulletin on labels. FormShow reads both lists
 * by the bulletin's id and fills Movimentacao from one calculation; DBEdit1Enter later replaces
 * the exits in that same object. Both put the resulting balance into SALDO_PROXIMO_BOLETIM while
 * the row is being edited or inserted. ValidaSaidas, which AlteraRegistro hands over as the check,
 * reads that field back along with the three quantities.
 */
#include "bulletin/forms/U_BoletimAbateDetalhe.h"

#include "bulletin/forms/U_BoletimAbateCertificadoII.h"
#include "bulletin/forms/U_BoletimAbateCertificadoIV.h"
#include "bulletin/forms/ValidacaoAntesDeGravar.h"
#include "bulletin/model/Certificados.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Record.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

// Labels and the negative balance question share this format, so the same figure looks the same in
// both.
QString Numero(double v)
{
    return platform::format::formatFloat(QStringLiteral("0"), v);
}

// The order matters twice: ValidaSaidas pairs entry i with box i of its own table, and
// DBEdit1Enter passes the entries to defineSaidas by position. Reordering here alone would check
// one box against another's field.
const char *const CamposQuantidade[] = {"QTDE_SAIDA_EMPE", "QUANTIDADE_SAIDA1", "QUANTIDADE_SAIDA2"};

// clang-format off
void TextosBoletimAbateDetalhe(platform::LangComponent &lang)
{
    lang.addText({"Detalhes Boletim Abate", "Detalle del boletín de faena", "Slaughter Bulletin Details"});
    // ValidaSaidas looks these messages up by their Portuguese text, so a change of wording here
    // must be made there too. This one quotes the text still in the box; the next one shows a
    // number read from the field.
    lang.addText({"Quantidade inválida em %1: \"%2\". Informe um número inteiro de cabeças, zero ou mais.",
                  "Cantidad inválida en %1: \"%2\". Ingrese un número entero de cabezas, cero o más.",
                  "Invalid quantity in %1: \"%2\". Enter a whole number of head, zero or more."});
    lang.addText({"Quantidade inválida em %1: %2. Informe um número inteiro de cabeças, zero ou mais.",
                  "Cantidad inválida en %1: %2. Ingrese un número entero de cabezas, cero o más.",
                  "Invalid quantity in %1: %2. Enter a whole number of head, zero or more."});
    lang.addText({"a primeira saída", "la primera salida", "the first exit"});
    lang.addText({"a segunda saída", "la segunda salida", "the second exit"});
}
// clang-format on

} // namespace

TF_BoletimAbateDetalhe::TF_BoletimAbateDetalhe(QWidget *parent) : TCF_BoletimAbateDetalhe(parent)
{
    setObjectName(QStringLiteral("F_BoletimAbateDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Boletim Abate"));
    setFixedSize(712, 481);

    // The pointers come in by reference, so each call fills three members of the form. The
    // bulletin's id is handed over as a function because it changes with the row, and IdBoletim
    // gives 0 as long as no MainTable is set.
    const auto prepara = [this](platform::Query *&q, platform::UpdateSql *&u, platform::DataSource *&ds,
                                const char *nome, bulletin::TipoCertificado tipo) {
        q = new platform::Query(this);
        q->setObjectName(QStringLiteral("Q_Certificado") + QLatin1String(nome));
        u = new platform::UpdateSql(this);
        u->setObjectName(QStringLiteral("UPD_Certificado") + QLatin1String(nome));
        ds = new platform::DataSource(this);
        ds->setObjectName(QStringLiteral("DS_Certificado") + QLatin1String(nome));
        ds->setDataSet(q);
        bulletin::PreparaCertificados(*q, *u, tipo, [this] { return IdBoletim(); });
    };
    prepara(Q_CertificadoII, UPD_CertificadoII, DS_CertificadoII, "II", bulletin::TipoCertificado::Utilizado);
    prepara(Q_CertificadoIV, UPD_CertificadoIV, DS_CertificadoIV, "IV", bulletin::TipoCertificado::ContaGrafica);
    LigaCertificados(DS_CertificadoII, DS_CertificadoIV);

    // The editors bind to this form's lists, so they come after them.
    F_BoletimAbateCertificadoII = new TF_BoletimAbateCertificadoII(this);
    F_BoletimAbateCertificadoII->LigaDados(DS_CertificadoII);
    F_BoletimAbateCertificadoIV = new TF_BoletimAbateCertificadoIV(this);
    F_BoletimAbateCertificadoIV->LigaDados(DS_CertificadoIV);

    using platform::connectGuarded;
    // Buttons 4, 5 and 6 add, change and delete in group II; 2, 3 and 7 do the same in group IV.
    // The numbers do not follow the groups, so check this table before moving a handler.
    const std::pair<platform::SpeedButton *, void (TF_BoletimAbateDetalhe::*)()> botoes[] = {
        {SpeedButton4, &TF_BoletimAbateDetalhe::SpeedButton4Click},
        {SpeedButton5, &TF_BoletimAbateDetalhe::SpeedButton5Click},
        {SpeedButton6, &TF_BoletimAbateDetalhe::SpeedButton6Click},
        {SpeedButton2, &TF_BoletimAbateDetalhe::SpeedButton2Click},
        {SpeedButton3, &TF_BoletimAbateDetalhe::SpeedButton3Click},
        {SpeedButton7, &TF_BoletimAbateDetalhe::SpeedButton7Click},
    };
    // The capture is written acao = acao because a structured binding cannot be captured by its
    // plain name in C++17.
    for (const auto &[botao, acao] : botoes)
        connectGuarded(botao, &QAbstractButton::clicked, this, [this, acao = acao] { (this->*acao)(); });
    const std::pair<QAction *, platform::SpeedButton *> itens[] = {
        {Adiciona1, SpeedButton4}, {Modifica1, SpeedButton5}, {Exclui1, SpeedButton6},
        {MenuItem1, SpeedButton2}, {MenuItem2, SpeedButton3}, {MenuItem3, SpeedButton7},
    };
    // Menu items go through their button instead of calling the handler, so disabling the button
    // also stops the menu item.
    for (const auto &[item, botao] : itens)
        connectGuarded(item, &QAction::triggered, this, [botao = botao] {
            if (botao->isEnabled())
                botao->click();
        });
    // A double click needs no test of its own: click() does nothing on a disabled button, and the
    // handler ignores an empty list.
    connectGuarded(DBGrid1, &platform::DataGrid::recordDoubleClicked, this, [this] { SpeedButton5->click(); });
    connectGuarded(DBGrid2, &platform::DataGrid::recordDoubleClicked, this, [this] { SpeedButton3->click(); });
    connectGuarded(DBGrid1, &platform::DataGrid::titleClicked, this,
                   [this](int coluna) { CliqueTitulo(*DBGrid1, coluna); });
    connectGuarded(DBGrid2, &platform::DataGrid::titleClicked, this,
                   [this](int coluna) { CliqueTitulo(*DBGrid2, coluna); });

    // Head counts: whole numbers of zero or more, refused as they are typed.
    auto *cabecas = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this);
    for (platform::DataEdit *e : {DBEdit1, DBEdit3, DBEdit5}) {
        // The pattern takes up to nine digits, so 999999999 is the largest count that can be
        // typed, and neither a sign nor a decimal separator gets in. Zero digits are accepted, so
        // a box can be emptied. The validator does not cover values already stored in the row;
        // ValidaSaidas tests those.
        e->setValidator(cabecas);
        e->setEnterHandler([this](QObject *s) { DBEdit1Enter(s); });
        e->setExitHandler([this](QObject *s) { DBEdit1Enter(s); });
    }
    siLang_F_BoletimAbateDetalhe =
        platform::LangComponent::create(this, QStringLiteral("siLang_F_BoletimAbateDetalhe"), TextosBoletimAbateDetalhe);
}

TF_BoletimAbateDetalhe::~TF_BoletimAbateDetalhe() = default;

// The guard is a named local so that it lives until the base call returns; an unnamed temporary
// would be destroyed before the editing starts.
void TF_BoletimAbateDetalhe::AlteraRegistro(platform::Query &MTable)
{
    ValidacaoAntesDeGravar valida(MTable, [this] { ValidaSaidas(); });
    TCF_BoletimAbateDetalhe::AlteraRegistro(MTable);
}

double TF_BoletimAbateDetalhe::IdBoletim() const
{
    return MainTable ? MainTable->fieldByName(QStringLiteral("ID_BOLETIM_ABATE")).asFloat() : 0;
}

bulletin::SelecaoImpressao TF_BoletimAbateDetalhe::SelecaoAtual() const
{
    // The browser's function may be unset, and then the other choices keep their defaults. The
    // bulletin is always taken from MainTable, replacing whatever row the browser gave. MainTable
    // must not be null here; FormShow checks it before calling.
    bulletin::SelecaoImpressao s = SelecaoNavegador ? SelecaoNavegador() : bulletin::SelecaoImpressao();
    s.boletim = platform::Record::fromCurrent(*MainTable);
    return s;
}

// A dash marks a figure that has not been calculated, which a 0 could not be told from.
void TF_BoletimAbateDetalhe::LimpaRotulos()
{
    for (QLabel *l : {lblSaldoAnterior, lblQuantidadeAnterior, lblEntradaMesmaUF, lblEntradaOutrasUF,
                      lblEntradaSoma, lblEntradaSubtotal, lblSaidaAbates, lblSaidasSoma})
        l->setText(QStringLiteral("-"));
}

void TF_BoletimAbateDetalhe::FormShow()
{
    TCF_BoletimAbateDetalhe::FormShow();
    // The totals are reset before the queries run, so an exception further down leaves zeros and
    // not the figures of the bulletin shown before.
    QtdeAbatida = 0;
    SubtotalEntradas = 0;
    SubtotalSaidas = 0;
    Movimentacao = bulletin::MovimentacaoGado();
    // Nothing of an earlier bulletin may stay on show, also when a step fails.
    LimpaRotulos();
    if (!MainTable)
        return;

    const double id = IdBoletim();
    // Each list is closed first because the form can be shown again for another bulletin: the new
    // id takes effect when the query is opened again.
    for (platform::Query *q : {Q_CertificadoII, Q_CertificadoIV}) {
        q->close();
        bulletin::ParametrosCertificados(*q, id);
        q->open();
    }

    // The previous bulletin, the entries and the heads slaughtered in one statement.
    Movimentacao = bulletin::CalculaMovimentacao(SelecaoAtual());
    const bulletin::MovimentacaoGado &m = Movimentacao;

    // Without a previous bulletin its number stays a dash, while the previous balance below is
    // still written as a number.
    if (m.temAnterior)
        lblSaldoAnterior->setText(Numero(m.numeroAnterior));
    lblQuantidadeAnterior->setText(Numero(m.saldoAnterior));
    lblEntradaMesmaUF->setText(Numero(m.entradaMesmaUF));
    lblEntradaOutrasUF->setText(Numero(m.entradaOutrasUF));
    lblEntradaSoma->setText(Numero(m.somaEntradas));
    SubtotalEntradas = m.subtotalEntradas;
    lblEntradaSubtotal->setText(Numero(SubtotalEntradas));
    QtdeAbatida = m.qtdeAbatida;
    lblSaidaAbates->setText(Numero(QtdeAbatida));
    SubtotalSaidas = m.somaSaidas;
    lblSaidasSoma->setText(Numero(SubtotalSaidas));
    // Outside edit and insert state the row cannot take a value, so the balance is then left as
    // stored. In those states it is refreshed on showing, before the user touches a box.
    const auto estado = MainTable->state();
    if (estado == platform::DataSetState::Edit || estado == platform::DataSetState::Insert)
        MainTable->fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM")).setAsFloat(m.saldoProximo);
}

void TF_BoletimAbateDetalhe::DBEdit1Enter(QObject *)
{
    if (!MainTable || !MainTable->isActive())
        return;
    const auto valor = [this](const char *campo) {
        return MainTable->fieldByName(QLatin1String(campo)).asFloat();
    };
    // Just the exits are replaced; the entries and the previous balance in Movimentacao remain
    // those FormShow loaded, so moving between boxes does not run the calculation on the server
    // again. The values come from the fields, not from the text in the boxes.
    Movimentacao.defineSaidas(valor(CamposQuantidade[0]), valor(CamposQuantidade[1]), valor(CamposQuantidade[2]));
    SubtotalSaidas = Movimentacao.somaSaidas;
    lblSaidasSoma->setText(Numero(SubtotalSaidas));
    const auto estado = MainTable->state();
    if (estado == platform::DataSetState::Edit || estado == platform::DataSetState::Insert)
        MainTable->fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM")).setAsFloat(Movimentacao.saldoProximo);
}

void TF_BoletimAbateDetalhe::ValidaSaidas()
{
    // The names are keys for the translation lookup as well as the words put into the message.
    const std::pair<platform::DataEdit *, const char *> caixas[] = {
        {DBEdit1, "Saídas em Pé"}, {DBEdit3, "a primeira saída"}, {DBEdit5, "a segunda saída"}};
    for (size_t i = 0; i < std::size(caixas); ++i) {
        const auto &[caixa, nome] = caixas[i];
        const QString oque = siLang_F_BoletimAbateDetalhe->text(QString::fromUtf8(nome));
        // Text the box could not write into its field is still in the box.
        if (caixa->modified())
            RecusaEntrada(this, caixa,
                          siLang_F_BoletimAbateDetalhe
                              ->text(QStringLiteral("Quantidade inválida em %1: \"%2\". "
                                                    "Informe um número inteiro de cabeças, zero ou mais."))
                              .arg(oque, caixa->text()));
        const platform::Field &f = MainTable->fieldByName(QLatin1String(CamposQuantidade[i]));
        // An empty quantity is accepted and is not treated as an invalid zero.
        if (f.isNull())
            continue;
        const double v = f.asFloat();
        // Examples: 12 passes; -3 fails the first test; 12.5 fails the second, as its floor is 12;
        // 10000000000 fails the third. The limit has ten digits, one more than the boxes accept,
        // so a larger count already in the row can still be kept.
        if (v < 0 || v != std::floor(v) || v > 9999999999.0)
            RecusaEntrada(this, caixa,
                          siLang_F_BoletimAbateDetalhe
                              ->text(QStringLiteral("Quantidade inválida em %1: %2. "
                                                    "Informe um número inteiro de cabeças, zero ou mais."))
                              .arg(oque, platform::format::floatToStr(v)));
    }
    // More heads out than in is possible (a late entry), but never unnoticed.
    const platform::Field &saldo = MainTable->fieldByName(QStringLiteral("SALDO_PROXIMO_BOLETIM"));
    // A balance of 0 or an empty one passes without a question; -1 is enough to ask.
    if (saldo.isNull() || saldo.asFloat() >= 0)
        return;
    // The balance is read from the row but C and D from Movimentacao, so the three agree as long
    // as DBEdit1Enter has run after the last change of a quantity.
    const QString pergunta =
        QStringLiteral("O saldo para o próximo boletim fica negativo: %1 (C = %2, D = %3). "
                       "Gravar assim?")
            .arg(Numero(saldo.asFloat()), Numero(Movimentacao.subtotalEntradas), Numero(Movimentacao.somaSaidas));
    // An answer other than yes counts as a refusal, the default included. Focus goes back to the
    // first exit box, and the exception keeps the caller from carrying on as if the check had
    // passed.
    if (platform::DialogPoint::askYesNo(this, pergunta, QStringLiteral("Atenção"), platform::mrNo) != platform::mrYes) {
        DBEdit1->setFocus();
        throw platform::SilentAbort();
    }
}

// There is no test for an empty list here, since that is where the first certificate gets added.
void TF_BoletimAbateDetalhe::SpeedButton4Click()
{
    F_BoletimAbateCertificadoII->NovoRegistro(*Q_CertificadoII);
}

void TF_BoletimAbateDetalhe::SpeedButton5Click()
{
    // An empty list has nothing to change (editing it would start a new row).
    if (Q_CertificadoII->isActive() && !Q_CertificadoII->isEmpty())
        F_BoletimAbateCertificadoII->AlteraRegistro(*Q_CertificadoII);
}

void TF_BoletimAbateDetalhe::SpeedButton6Click()
{
    // A closed or empty list has no current row to delete, so the click is ignored.
    if (Q_CertificadoII->isActive() && !Q_CertificadoII->isEmpty())
        F_BoletimAbateCertificadoII->ExcluiRegistro(*Q_CertificadoII, true, 0);
}

void TF_BoletimAbateDetalhe::SpeedButton2Click()
{
    F_BoletimAbateCertificadoIV->NovoRegistro(*Q_CertificadoIV);
}

void TF_BoletimAbateDetalhe::SpeedButton3Click()
{
    // The double click on the second grid ends here too, also when that grid has no rows.
    if (Q_CertificadoIV->isActive() && !Q_CertificadoIV->isEmpty())
        F_BoletimAbateCertificadoIV->AlteraRegistro(*Q_CertificadoIV);
}

void TF_BoletimAbateDetalhe::SpeedButton7Click()
{
    if (Q_CertificadoIV->isActive() && !Q_CertificadoIV->isEmpty())
        F_BoletimAbateCertificadoIV->ExcluiRegistro(*Q_CertificadoIV, true, 0);
}
