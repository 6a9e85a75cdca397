/*
 * Builds a banded report from a grid. The constructor reshapes the inherited page and adds the
 * title and detail bands; CriaRelatorio then binds the grid's data set and adds the columns one by
 * one, left to right. Items are placed in report units but reckoned in design pixels, px
 * converting one way and emPx the other. The first column that overflows a portrait page turns it
 * to landscape, and the columns after it are measured against the wider band.
 */
#include "framework/U_Listagem5.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QColor>

using platform::Band;
using platform::BandKind;
using platform::DataType;
using platform::HAlign;
using platform::ItemKind;
using platform::ReportItem;
using platform::Um;

namespace {

const QString kFonte = QStringLiteral("DataSet");
const QString kTitulo = QStringLiteral("QRLabelColuna_");
const QString kDado = QStringLiteral("QRDBText_");
const int kAlargamento = 328; // what landscape adds to the band, in design pixels
const char *const kRodapeMovel[] = {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"};

int emPx(Um um)
{
    return TF_Relatorio_Default5::emPixels(um);
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    platform::Section &s = secao();

    Band &header = QRBand2();
    header.height = px(66);
    item(QStringLiteral("QRLabel1")).rect.moveTop(px(40));
    item(QStringLiteral("QRImage1")).rect.setHeight(px(61));
    item(QStringLiteral("QRShape2")).visible = false;

    Band &footer = QRBand4();
    item(QStringLiteral("ShapeRodape")).visible = false;
    ReportItem moldura;
    moldura.kind = ItemKind::Line;
    // viraPaisagem looks up this line and the column band's background box by name to widen them,
    // so the names must stay the same in both places.
    moldura.name = QStringLiteral("QRBand4Moldura");
    moldura.rect = QRect(0, 0, px(larguraFaixa()), 0);
    footer.add(moldura);
    for (const char *name : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        item(QString::fromLatin1(name)).rect.moveTop(px(4));
    item(QStringLiteral("QRLabel5")).rect.moveLeft(px(393));
    item(QStringLiteral("QRSysData1")).rect.moveLeft(px(451));

    Band &colunas = s.ensureBand(BandKind::ColumnHeader, px(20), QStringLiteral("ColumnHeaderBand1"));
    ReportItem fundo;
    fundo.kind = ItemKind::Box;
    fundo.name = QStringLiteral("ColumnHeaderBand1Fundo");
    fundo.rect = QRect(0, 0, px(larguraFaixa()), px(20));
    fundo.fill = QColor(192, 192, 192);
    fundo.framed = false;
    colunas.add(fundo);
    s.ensureBand(BandKind::Detail, px(17), QStringLiteral("DetailBand1"));
}

Band &TF_Listagem5::ColumnHeaderBand1()
{
    return *secao().band(BandKind::ColumnHeader);
}

Band &TF_Listagem5::DetailBand1()
{
    return *secao().band(BandKind::Detail);
}

void TF_Listagem5::CriaRelatorio(platform::DataGrid &Grid)
{
    cria(Grid, Origem::Grade, false);
}

void TF_Listagem5::CriaRelatorio(const VisaoTabela &cxGridTV)
{
    cria(cxGridTV.grid, Origem::Visao, false);
}

void TF_Listagem5::CriaRelatorio(const VisaoBandas &cxGridBDTV)
{
    cria(cxGridBDTV.grid, Origem::Visao, true);
}

void TF_Listagem5::cria(platform::DataGrid &grid, Origem origem, bool soVisiveis)
{
    m_dataSet = grid.dataSet();
    // Without a data set nothing is bound and no column is added, so the count stays as it was.
    if (!m_dataSet)
        return;
    QuickRep().setDataSource(kFonte, *m_dataSet);
    secao().source = kFonte;
    for (int i = 0; i < grid.columnCountShown(); ++i)
        if (!soVisiveis || grid.columnShown(i).visible)
            AdicionaColuna(grid, i, origem);
}

void TF_Listagem5::viraPaisagem()
{
    QuickRep().layout().setLandscape(true);
    // Only the right-hand footer items move, by the width gained: QRLabel5, placed at 393 by the
    // constructor, goes to 393 + 328 = 721.
    for (const char *name : kRodapeMovel) {
        QRect &r = item(QString::fromLatin1(name)).rect;
        r.moveLeft(px(emPx(r.x()) + kAlargamento));
    }
    ajustaLarguraFaixas();
    // Both were sized for the portrait band, so they are stretched once the bands have been
    // adjusted.
    const Um largura = px(larguraFaixa());
    item(QStringLiteral("QRBand4Moldura")).rect.setWidth(largura);
    item(QStringLiteral("ColumnHeaderBand1Fundo")).rect.setWidth(largura);
}

void TF_Listagem5::AdicionaColuna(const platform::DataGrid &grid, int index, Origem origem)
{
    const platform::DataGridColumn &coluna = grid.columnShown(index);
    const platform::Field *field = grid.columnField(index);

    const DataType tipo = field ? field->dataType() : DataType::Unknown;
    // A plain grid right-aligns Float columns alone; the views add texts and dates. Other types,
    // and a column without a field, stay on the left.
    bool direita = tipo == DataType::Float;
    if (origem == Origem::Visao)
        direita = direita || tipo == DataType::String || tipo == DataType::Date || tipo == DataType::DateTime;
    const HAlign alinhamento = direita ? HAlign::Right : HAlign::Left;
    // The width the user sees; a hidden column keeps the width it was given.
    const int largura = grid.isColumnHidden(index) ? coluna.width : grid.columnWidth(index);

    Band &cabecalho = ColumnHeaderBand1();
    // A column starts 10 design pixels after the rightmost title so far, or at 1 when there is
    // none: a title at 1 that is 80 wide puts the next one at 91. The name prefix keeps the
    // background box, which spans the whole band, out of the reckoning.
    int esquerda = 1;
    for (const ReportItem &i : cabecalho.items)
        if (i.name.startsWith(kTitulo))
            esquerda = std::max(esquerda, emPx(i.rect.x() + i.rect.width()) + 10);

    ReportItem titulo;
    titulo.kind = ItemKind::Label;
    titulo.name = kTitulo + QString::number(index);
    // The column's own title wins, then the field's label; the bare field name serves a column
    // that has neither title nor field.
    titulo.caption = !coluna.title.isEmpty() ? coluna.title : field ? field->displayLabel() : coluna.fieldName;
    titulo.rect = QRect(px(esquerda), px(3), px(largura), px(15));
    titulo.font = QuickRep().layout().defaultFont;
    titulo.font.bold = true;
    titulo.align = alinhamento;

    ReportItem dado;
    dado.kind = ItemKind::DataText;
    dado.name = kDado + QString::number(index);
    dado.field = coluna.fieldName;
    dado.displayFormat = !coluna.displayFormat.isEmpty() ? coluna.displayFormat : field ? field->displayFormat() : QString();
    dado.rect = QRect(px(esquerda), px(1), px(largura), px(15));
    dado.font = QuickRep().layout().defaultFont;
    dado.align = alinhamento;

    if (esquerda + largura > larguraFaixa() && !QuickRep().layout().isLandscape())
        viraPaisagem();
    // The width is read again because the page may just have turned. A column left out adds no
    // title, so the next one is tried at the same left edge, and a narrower one can still fit.
    if (esquerda + largura > larguraFaixa())
        return; // does not fit even in landscape: left out, caption and all
    cabecalho.add(titulo);
    DetailBand1().add(dado);
    ++m_colunas;
}
