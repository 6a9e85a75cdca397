/*
 * Lays out the bulletin detail window: two certificate grids side by side, each with its own add,
 * change and delete buttons and pop-up menu, above the boxes of the herd movement. Helper
 * functions build the repeated labels, buttons, grids and boxes, and the constructor assembles
 * them without touching data. LigaCertificados and LigaBoletim then attach the data sources. The
 * button clicks and menu actions are not connected to anything here.
 */
#include "bulletin/forms/C_BoletimAbateDetalhe.h"

#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataLabel.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Red marks the figures the closing balance is worked from (A, C and D) and the balance itself;
// navy marks the previous balance and the sum B, and blue the slaughter count. Navy is also the
// pen of the change icon.
const QColor Navy(0, 0, 128);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Pass a null nome for a fixed caption that no code needs to find by name. The default colour is
// an invalid QColor, which leaves the inherited text colour alone.
QLabel *rotulo(const char *nome, const char *texto, QWidget *parent, bool negrito = false,
               const QColor &cor = QColor())
{
    auto *l = new QLabel(QString::fromUtf8(texto), parent);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    if (negrito) {
        // font() gives read-only access, so the change is made on a copy and set back; the palette
        // below is handled the same way.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return l;
}

// A value label: starts as "-", right-aligned.
QLabel *valor(const char *nome, QWidget *parent, bool negrito = false, const QColor &cor = QColor())
{
    QLabel *l = rotulo(nome, "-", parent, negrito, cor);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width keeps the value column from shrinking to the width of the initial dash.
    l->setMinimumWidth(60);
    return l;
}

// clang-format off
void TextosClasseBoletimAbateDetalhe(platform::LangComponent &lang)
{
    lang.addText({"Boletim Abate", "Boletín de Faena", "Slaughter Bulletin"});
    lang.addText({"Crédito Utilizado (II)", "Crédito utilizado (II)", "Credit Used (II)"});
    lang.addText({"Crédito a Utilizar na Conta Gráfica (IV)", "Crédito a utilizar en la cuenta gráfica (IV)",
                  "Credit to Use in the Graphic Account (IV)"});
    lang.addText({"Inclui Acerto", "Agregar ajuste", "Add Adjustment"});
    lang.addText({"Altera Acerto", "Modificar ajuste", "Edit Adjustment"});
    lang.addText({"Exclui Acerto", "Eliminar ajuste", "Delete Adjustment"});
    lang.addText({"Certificado", "Certificado", "Certificate"});
    lang.addText({"U.F.", "U.F.", "State"});
    lang.addText({"Valor do Crédito", "Valor del crédito", "Credit Amount"});
    lang.addText({"Demonstrativo da Movimentação do Gado", "Demostrativo del movimiento del ganado",
                  "Herd Movement Statement"});
    lang.addText({"Saldo do Boletim Anterior", "Saldo del boletín anterior", "Balance of the Previous Bulletin"});
    lang.addText({"Quantidade (A)", "Cantidad (A)", "Quantity (A)"});
    // The trailing blank belongs to the text: it matches the group box title set in the
    // constructor, as does the one in the exits title.
    lang.addText({"Entradas: ", "Entradas: ", "Entries: "});
    lang.addText({"Deste Estado", "De este estado", "From This State"});
    lang.addText({"De Outra Unidade da Federação", "De otro estado", "From Another State"});
    lang.addText({"Soma (B)", "Suma (B)", "Sum (B)"});
    lang.addText({"Subtotal (C) = A + B", "Subtotal (C) = A + B", "Subtotal (C) = A + B"});
    lang.addText({"Saídas: ", "Salidas: ", "Exits: "});
    lang.addText({"Abates", "Faenados", "Slaughtered"});
    lang.addText({"Saídas em Pé", "Salidas en pie", "Live Exits"});
    lang.addText({"Soma (D)", "Suma (D)", "Sum (D)"});
    lang.addText({"Saldo para o próximo boletim (C - D)", "Saldo para el próximo boletín (C - D)",
                  "Balance for the Next Bulletin (C - D)"});
}
// clang-format on

enum class Desenho { Inclui, Altera, Exclui };

// Draws the icons in code, so no image resource is needed. The pixmap is 18 by 18 and starts
// transparent, letting the button's background show around the strokes.
QIcon glifo(Desenho d)
{
    QPixmap px(18, 18);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    switch (d) {
    case Desenho::Inclui:
        // A green plus: both strokes run from 3 to 15 and cross at 9, the middle of the pixmap.
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(9, 3, 9, 15);
        p.drawLine(3, 9, 15, 9);
        break;
    case Desenho::Altera:
        // A thick diagonal stroke above a thin base line suggests a pencil writing.
        p.setPen(QPen(Navy, 3));
        p.drawLine(4, 14, 14, 4);
        p.setPen(QPen(Navy, 1));
        p.drawLine(3, 16, 15, 16);
        break;
    case Desenho::Exclui:
        // A dark red cross made of two diagonals.
        p.setPen(QPen(QColor(192, 0, 0), 3));
        p.drawLine(4, 4, 14, 14);
        p.drawLine(14, 4, 4, 14);
        break;
    }
    return QIcon(px);
}

// The caption is left empty and only the icon is shown, so the hint is the text that tells the
// user what the button does.
platform::SpeedButton *botaoGlifo(const char *nome, Desenho d, const char *dica, QWidget *parent)
{
    auto *b = new platform::SpeedButton(QString::fromLatin1(nome), QString(), parent);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIcon(glifo(d));
    b->setFixedSize(28, 28);
    b->setHint(QString::fromUtf8(dica), true);
    return b;
}

// Fills the caller's three button pointers through the reference parameters, in the order add,
// change, delete; n1 to n3 are the object names in that same order. The buttons are children of
// the returned panel, which deletes them with itself.
QWidget *painelBotoes(const char *nome, platform::SpeedButton *&inclui, platform::SpeedButton *&altera,
                      platform::SpeedButton *&exclui, const char *n1, const char *n2, const char *n3,
                      QWidget *parent)
{
    auto *painel = new QWidget(parent);
    painel->setObjectName(QString::fromLatin1(nome));
    // The width is the 28 pixel button plus the 2 pixel margin on each side.
    painel->setFixedWidth(32);
    auto *l = new QVBoxLayout(painel);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    inclui = botaoGlifo(n1, Desenho::Inclui, "Inclui Acerto", painel);
    altera = botaoGlifo(n2, Desenho::Altera, "Altera Acerto", painel);
    exclui = botaoGlifo(n3, Desenho::Exclui, "Exclui Acerto", painel);
    l->addWidget(inclui);
    l->addWidget(altera);
    l->addWidget(exclui);
    // The stretch takes the height left over, so the buttons stay together at the top.
    l->addStretch(1);
    return painel;
}

platform::DataGrid *gradeCertificados(const char *nome, QWidget *parent)
{
    auto *g = new platform::DataGrid(parent);
    g->setObjectName(QString::fromLatin1(nome));
    // The grid only shows the list; cells are not edited in place, and the buttons and menus
    // beside it stand for the changes.
    g->setReadOnly(true);
    return g;
}

// Gives both grids the same three columns, so the two certificate groups stay alike. Called from
// LigaCertificados, not from the constructor.
void colunasCertificados(platform::DataGrid *g)
{
    platform::DataGridColumn numero(QStringLiteral("NUMERO_CERTIFICADO"), QStringLiteral("Certificado"), 90,
                                    Qt::AlignRight | Qt::AlignVCenter);
    platform::DataGridColumn uf(QStringLiteral("UF"), QStringLiteral("U.F."), 50, Qt::AlignCenter);
    platform::DataGridColumn credito(QStringLiteral("VALOR_CREDITO"), QStringLiteral("Valor do Crédito"), 140,
                                     Qt::AlignRight | Qt::AlignVCenter);
    for (platform::DataGridColumn *c : {&numero, &uf, &credito}) {
        // The title alignment is set before the column is handed to the grid, so it goes in with
        // the column.
        c->titleAlignment = Qt::AlignCenter;
        g->addColumn(*c);
    }
}

// Makes one of two kinds of box: a quantity is right-aligned and 70 pixels wide, while a
// description is upper case and keeps no fixed width, so it can fill its grid column.
platform::DataEdit *caixa(const char *nome, QWidget *parent, bool quantidade)
{
    auto *e = new platform::DataEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    if (quantidade) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(70);
    } else {
        e->setUpperCase(true);
    }
    return e;
}

} // namespace

TCF_BoletimAbateDetalhe::TCF_BoletimAbateDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("CF_BoletimAbateDetalhe"));
    setWindowTitle(QStringLiteral("Boletim Abate"));
    // Only saving and leaving belong to this form's tool bar.
    for (QWidget *w : {static_cast<QWidget *>(B_Novo)}) {
        // Disabled as well as hidden, because a hidden button would still react to a click() made
        // from code.
        w->setVisible(false);
        w->setEnabled(false);
    }
    for (QAction *a : {Novo1, Grava1}) {
        // A disabled action neither answers its shortcut nor fires when triggered from code.
        a->setVisible(false);
        a->setEnabled(false);
    }

    QWidget *area = clientArea();

    Panel3 = new QWidget(area);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(22);
    Label1 = rotulo("Label1", "Crédito Utilizado (II)", Panel3, true);
    Label2 = rotulo("Label2", "Crédito a Utilizar na Conta Gráfica (IV)", Panel3, true);
    auto *faixa = new QHBoxLayout(Panel3);
    faixa->setContentsMargins(6, 0, 6, 0);
    // Equal stretch gives each title half of the strip.
    faixa->addWidget(Label1, 1);
    faixa->addWidget(Label2, 1);

    auto *certificados = new QWidget(area);
    certificados->setFixedHeight(213);
    DBGrid1 = gradeCertificados("DBGrid1", certificados);
    // The pointers and the names must be listed in the same order, or an object name would end up
    // on a different button from the member it repeats.
    Panel1 = painelBotoes("Panel1", SpeedButton4, SpeedButton5, SpeedButton6, "SpeedButton4", "SpeedButton5",
                          "SpeedButton6", certificados);
    DBGrid2 = gradeCertificados("DBGrid2", certificados);
    // The three columns take 90 + 50 + 140 = 280 pixels, which leaves 40 for the frame and a
    // scroll bar.
    DBGrid2->setFixedWidth(320);
    // The numbers do not run in sequence: for this grid 2 adds, 3 changes and 7 deletes.
    Panel2 = painelBotoes("Panel2", SpeedButton2, SpeedButton3, SpeedButton7, "SpeedButton2", "SpeedButton3",
                          "SpeedButton7", certificados);
    auto *linha = new QHBoxLayout(certificados);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    // Only the first grid stretches; the second grid and both button panels have fixed widths, so
    // a wider window widens group II alone.
    linha->addWidget(DBGrid1, 1);
    linha->addWidget(Panel1);
    linha->addWidget(DBGrid2);
    linha->addWidget(Panel2);

    // Group II uses the ready-made grid pop-up; group IV its own with the same keys.
    platform::attachPopupMenu(DBGrid1, PopupMenu2);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    MenuItem1 = platform::addMenuItem(PopupMenu3, "MenuItem1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    MenuItem2 = platform::addMenuItem(PopupMenu3, "MenuItem2", "&Modifica", QKeySequence(Qt::Key_Return));
    MenuItem3 = platform::addMenuItem(PopupMenu3, "MenuItem3", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Limits the keys to the widget that holds the actions and its children. With the default
    // window-wide context, Insert or Return pressed in the other grid would clash with this menu's
    // identical keys.
    for (QAction *a : PopupMenu3->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    platform::attachPopupMenu(DBGrid2, PopupMenu3);

    Panel4 = new QWidget(area);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(209);
    Label3 = rotulo("Label3", "Demonstrativo da Movimentação do Gado", Panel4, true);
    Label3->setAlignment(Qt::AlignCenter);

    GroupBox3 = new QGroupBox(Panel4);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    // Value labels like this one are plain labels that LigaBoletim does not bind, so they show the
    // dash until code sets their text.
    lblSaldoAnterior = valor("lblSaldoAnterior", GroupBox3, true, Navy);
    lblQuantidadeAnterior = valor("lblQuantidadeAnterior", GroupBox3, true, Red);
    auto *g3 = new QGridLayout(GroupBox3);
    g3->setContentsMargins(8, 4, 8, 4);
    g3->addWidget(rotulo(nullptr, "Saldo do Boletim Anterior", GroupBox3), 0, 0);
    g3->addWidget(lblSaldoAnterior, 0, 1);
    g3->addWidget(rotulo(nullptr, "Quantidade (A)", GroupBox3, true), 1, 0);
    g3->addWidget(lblQuantidadeAnterior, 1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Entradas: "), Panel4);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lblEntradaMesmaUF = valor("lblEntradaMesmaUF", GroupBox1);
    lblEntradaOutrasUF = valor("lblEntradaOutrasUF", GroupBox1);
    lblEntradaSoma = valor("lblEntradaSoma", GroupBox1, true, Navy);
    lblEntradaSubtotal = valor("lblEntradaSubtotal", GroupBox1, true, Red);
    auto *g1 = new QGridLayout(GroupBox1);
    g1->setContentsMargins(8, 4, 8, 4);
    g1->setVerticalSpacing(2);
    g1->addWidget(rotulo(nullptr, "Deste Estado", GroupBox1), 0, 0);
    g1->addWidget(lblEntradaMesmaUF, 0, 1);
    g1->addWidget(rotulo(nullptr, "De Outra Unidade da Federação", GroupBox1), 1, 0);
    g1->addWidget(lblEntradaOutrasUF, 1, 1);
    g1->addWidget(rotulo(nullptr, "Soma (B)", GroupBox1), 2, 0);
    g1->addWidget(lblEntradaSoma, 2, 1);
    g1->addWidget(rotulo(nullptr, "Subtotal (C) = A + B", GroupBox1), 3, 0);
    g1->addWidget(lblEntradaSubtotal, 3, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("Saídas: "), Panel4);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    lblSaidaAbates = valor("lblSaidaAbates", GroupBox2, true, Blue);
    // The true argument makes a quantity box and false a description box, so quantities and
    // descriptions alternate from here to DBEdit5.
    DBEdit1 = caixa("DBEdit1", GroupBox2, true);
    DBEdit2 = caixa("DBEdit2", GroupBox2, false);
    DBEdit3 = caixa("DBEdit3", GroupBox2, true);
    DBEdit4 = caixa("DBEdit4", GroupBox2, false);
    DBEdit5 = caixa("DBEdit5", GroupBox2, true);
    lblSaidasSoma = valor("lblSaidasSoma", GroupBox2, true, Red);
    auto *g2 = new QGridLayout(GroupBox2);
    g2->setContentsMargins(8, 2, 8, 2);
    g2->setVerticalSpacing(2);
    g2->addWidget(rotulo(nullptr, "Abates", GroupBox2), 0, 0);
    g2->addWidget(lblSaidaAbates, 0, 1, Qt::AlignRight);
    g2->addWidget(rotulo(nullptr, "Saídas em Pé", GroupBox2), 1, 0);
    g2->addWidget(DBEdit1, 1, 1, Qt::AlignRight);
    // The two free exits have no fixed caption: the description box sits in the caption column,
    // and the text typed there names the quantity beside it.
    g2->addWidget(DBEdit2, 2, 0);
    g2->addWidget(DBEdit3, 2, 1, Qt::AlignRight);
    g2->addWidget(DBEdit4, 3, 0);
    g2->addWidget(DBEdit5, 3, 1, Qt::AlignRight);
    g2->addWidget(rotulo(nullptr, "Soma (D)", GroupBox2), 4, 0);
    g2->addWidget(lblSaidasSoma, 4, 1, Qt::AlignRight);

    GroupBox4 = new QGroupBox(Panel4);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    DBText1 = new platform::DataLabel(GroupBox4);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        // DBText1 is a data label and so cannot come from valor(); the bold red style is repeated
        // by hand to match the other totals.
        QFont f = DBText1->font();
        f.setBold(true);
        DBText1->setFont(f);
        QPalette p = DBText1->palette();
        p.setColor(QPalette::WindowText, Red);
        DBText1->setPalette(p);
    }
    auto *g4 = new QGridLayout(GroupBox4);
    g4->setContentsMargins(8, 4, 8, 4);
    // The caption spells out the sum: with A = 100 and B = 50, C is 150, and with D = 30 the next
    // bulletin starts at 120. The figure shown is read from a field and is not worked out in this
    // class.
    g4->addWidget(rotulo(nullptr, "Saldo para o próximo boletim (C - D)", GroupBox4), 0, 0);
    g4->addWidget(DBText1, 0, 1);

    auto *movimento = new QGridLayout(Panel4);
    movimento->setContentsMargins(4, 2, 4, 4);
    movimento->setSpacing(4);
    movimento->addWidget(Label3, 0, 0, 1, 2);
    movimento->addWidget(GroupBox3, 1, 0);
    movimento->addWidget(GroupBox1, 2, 0);
    // The exits box spans two rows, standing as tall as the previous balance and the entries
    // stacked to its left; the title and the closing balance span both columns.
    movimento->addWidget(GroupBox2, 1, 1, 2, 1);
    movimento->addWidget(GroupBox4, 3, 0, 1, 2);
    movimento->setColumnStretch(0, 1);
    movimento->setColumnStretch(1, 1);

    auto *tudo = new QVBoxLayout(area);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->setSpacing(0);
    tudo->addWidget(Panel3);
    tudo->addWidget(certificados);
    tudo->addWidget(Panel4);

    // The first certificate grid is named as the first tab stop instead of an exit box further
    // down.
    FirstTabField = DBGrid1;
    resize(width(), 360);
    siLang_CF_BoletimAbateDetalhe =
        platform::LangComponent::create(this, QStringLiteral("siLang_CF_BoletimAbateDetalhe"), TextosClasseBoletimAbateDetalhe);
}

// The first source feeds the group II grid on the left and the second the group IV grid on the
// right. Call it once per form, because each call adds the three columns again.
void TCF_BoletimAbateDetalhe::LigaCertificados(platform::DataSource *certificadosII,
                                               platform::DataSource *certificadosIV)
{
    DBGrid1->setDataSource(certificadosII);
    DBGrid2->setDataSource(certificadosIV);
    colunasCertificados(DBGrid1);
    colunasCertificados(DBGrid2);
}

// Ties the five exit boxes to their fields through a table, so another box needs only one more
// pair. All of them share the one data source and therefore follow the same bulletin row.
void TCF_BoletimAbateDetalhe::LigaBoletim(platform::DataSource *DS_MainTable)
{
    const std::pair<platform::DataEdit *, const char *> caixas[] = {
        {DBEdit1, "QTDE_SAIDA_EMPE"},  {DBEdit2, "DESCRICAO_SAIDA1"},  {DBEdit3, "QUANTIDADE_SAIDA1"},
        {DBEdit4, "DESCRICAO_SAIDA2"}, {DBEdit5, "QUANTIDADE_SAIDA2"},
    };
    for (const auto &[edit, campo] : caixas) {
        // The source is set first and the field name second, the same order as for DBText1 below.
        edit->setDataSource(DS_MainTable);
        edit->setDataField(QString::fromLatin1(campo));
    }
    // The balance is bound to a label, so it follows the row but cannot be typed over.
    DBText1->setDataSource(DS_MainTable);
    DBText1->setDataField(QStringLiteral("SALDO_PROXIMO_BOLETIM"));
}
