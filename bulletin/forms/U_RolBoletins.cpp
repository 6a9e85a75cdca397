#include "bulletin/forms/U_RolBoletins.h"

#include "bulletin/print/ImpressaoRolBoletins.h"
#include "framework/U_Preview.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridColumn.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolStrip.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor corMarcada(244, 204, 204);

QString cabeca(double valor)
{
    return platform::format::formatNumber(valor, 0);
}

QString tipoDescrito(const QString &tipo)
{
    if (tipo == QLatin1String("P"))
        return QStringLiteral("Próprio");
    if (tipo == QLatin1String("T"))
        return QStringLiteral("Terceiro");
    return QStringLiteral("Todos");
}

} // namespace

TF_RolBoletins::TF_RolBoletins(const bulletin::FiltroRol &filtro, const QString &razaoEmpresa, QWidget *parent)
    : TF_Single_Form5(parent),
      B_Recalcular(new platform::SpeedButton(QStringLiteral("B_Recalcular"), QStringLiteral("Recalcular saldos"), this)),
      B_Imprimir(new platform::SpeedButton(QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"), this)),
      Label_Periodo(new QLabel(clientArea())), Label_Totais(new QLabel(clientArea())),
      DBGrid1(new platform::DataGrid(clientArea())), Q_Rol(new platform::Query(this)),
      DS_Rol(new platform::DataSource(this)), m_filtro(filtro), m_razaoEmpresa(razaoEmpresa)
{
    setObjectName(QStringLiteral("F_RolBoletins"));
    setWindowTitle(QStringLiteral("Rol de Boletins"));
    B_Recalcular->setHint(QStringLiteral("Recalcula os saldos marcados até o fim de cada cadeia"), true);
    B_Imprimir->setHint(QStringLiteral("Imprime o rol do período"), true);
    Panel_ToolBar->add(B_Recalcular);
    Panel_ToolBar->add(B_Imprimir);
    B_Recalcular->setFixedWidth(130);

    Q_Rol->setObjectName(QStringLiteral("Q_Rol"));
    DS_Rol->setObjectName(QStringLiteral("DS_Rol"));
    DS_Rol->setDataSet(Q_Rol);

    Label_Periodo->setObjectName(QStringLiteral("Label_Periodo"));
    Label_Periodo->setText(QStringLiteral("%1   Período: %2 a %3   Abate: %4")
                               .arg(m_razaoEmpresa, platform::format::dateToStr(m_filtro.dataInicial),
                                    platform::format::dateToStr(m_filtro.dataFinal),
                                    tipoDescrito(m_filtro.tipoAbate)));
    Label_Totais->setObjectName(QStringLiteral("Label_Totais"));

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Rol);
    const struct {
        const char *campo;
        const char *titulo;
        int largura;
    } colunas[] = {
        {"NUMERO_ANO", "Número", 70},
        {"DATA", "Data", 78},
        {"GRUPO", "Grupo", 90},
        {"TIPO_ABATE", "Tipo", 36},
        {"SALDO_ANTERIOR", "Anterior (A)", 78},
        {"ENTRADA_MESMA_UF", "Deste Estado", 80},
        {"ENTRADA_OUTRAS_UF", "Outras UF", 70},
        {"SOMA_ENTRADAS", "Soma (B)", 64},
        {"SUBTOTAL_ENTRADAS", "Subtotal (C)", 78},
        {"QTDE_ABATIDA", "Abates", 60},
        {"QTDE_SAIDA_EMPE", "Em Pé", 54},
        {"QUANTIDADE_SAIDA1", "Saída 1", 58},
        {"QUANTIDADE_SAIDA2", "Saída 2", 58},
        {"SOMA_SAIDAS", "Soma (D)", 64},
        {"SALDO_CALCULADO", "Saldo (E)", 70},
        {"SALDO_PROXIMO_BOLETIM", "Gravado", 64},
        {"SITUACAO", "Situação", 210},
    };
    for (const auto &c : colunas) {
        platform::DataGridColumn coluna(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna.titleAlignment = Qt::AlignHCenter;
        if (qstrcmp(c.campo, "DATA") == 0)
            coluna.displayFormat = QStringLiteral("dd/mm/yyyy");
        else if (qstrcmp(c.campo, "TIPO_ABATE") == 0)
            coluna.alignment = Qt::AlignHCenter;
        DBGrid1->addColumn(coluna);
    }
    DBGrid1->setRowBackground([this](int linha) { return linhaMarcada(linha) ? corMarcada : QColor(); });

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(Label_Periodo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label_Totais);
    resize(1260, 520);

    platform::connectGuarded(B_Recalcular, &QAbstractButton::clicked, this, [this] { B_RecalcularClick(); });
    platform::connectGuarded(B_Imprimir, &QAbstractButton::clicked, this, [this] { B_ImprimirClick(); });
}

TF_RolBoletins::~TF_RolBoletins() = default;

void TF_RolBoletins::FormShow()
{
    TF_Single_Form5::FormShow();
    AbreRol();
}

bool TF_RolBoletins::linhaMarcada(int linha) const
{
    return Q_Rol->isActive() && bulletin::LinhaMarcada(*Q_Rol, linha);
}

void TF_RolBoletins::AbreRol()
{
    bulletin::AbreRolBoletins(*Q_Rol, m_filtro);
    const bulletin::TotaisRol t = bulletin::TotalizaRol(*Q_Rol);
    QString texto = QStringLiteral("Boletins: %1   Entradas (B): %2   Abates: %3   Saídas (D): %4")
                        .arg(t.boletins)
                        .arg(cabeca(t.somaEntradas), cabeca(t.qtdeAbatida), cabeca(t.somaSaidas));
    texto += t.marcados == 0 ? QStringLiteral("   Nenhum saldo a corrigir.")
                             : QStringLiteral("   Marcados: %1").arg(t.marcados);
    Label_Totais->setText(texto);
    B_Recalcular->setEnabled(t.marcados > 0);
}

void TF_RolBoletins::B_RecalcularClick()
{
    const std::vector<double> inicios = bulletin::InicioRecalculo(*Q_Rol);
    if (inicios.empty()) {
        platform::DialogPoint::information(this, QStringLiteral("Nenhum saldo a recalcular."));
        return;
    }
    if (platform::DialogPoint::askYesNo(
            this,
            QStringLiteral("Recalcular os saldos a partir do primeiro boletim marcado até o último boletim de "
                           "cada cadeia?"),
            QStringLiteral("Atenção"))
        != platform::mrYes)
        return;
    m_alteracoes = bulletin::RecalculaSaldos(inicios);
    QStringList linhas;
    for (const bulletin::AlteracaoSaldo &a : m_alteracoes)
        linhas << QStringLiteral("%1: %2 para %3")
                      .arg(a.numeroAno, a.saldoGravado ? cabeca(*a.saldoGravado) : QStringLiteral("(vazio)"),
                           cabeca(a.saldoNovo));
    const int mostradas = 30;
    QString mensagem = m_alteracoes.empty() ? QStringLiteral("Nenhum saldo foi alterado.")
                                            : QStringLiteral("Saldos alterados: %1\n\n").arg(m_alteracoes.size())
                                                  + linhas.mid(0, mostradas).join(QLatin1Char('\n'));
    if (linhas.size() > mostradas)
        mensagem += QStringLiteral("\n... e mais %1.").arg(linhas.size() - mostradas);
    platform::DialogPoint::information(this, mensagem);
    AbreRol();
}

void TF_RolBoletins::B_ImprimirClick()
{
    bulletin::ImpressaoRolBoletins impressao(m_filtro, m_razaoEmpresa);
    TF_Preview F_Preview(this);
    F_Preview.Execute(impressao.relatorio());
}
