/*
 * Builds the page frame shared by listings and shows it. The constructor fills one section with a
 * header and a footer and registers two before-print callbacks, both of which end in the logo
 * load. The logo source is shared by the whole process, so it has to be registered before a
 * listing loads its logo. Later changes of page size need the right-hand items stretched again.
 */
#include "framework/U_Relatorio_Default5.h"

#include "framework/U_Preview.h"

#include <cmath>

using platform::Band;
using platform::BandKind;
using platform::HAlign;
using platform::ItemKind;
using platform::ReportItem;
using platform::Um;

namespace {

// Items that stretch from an x position to the band's right edge.
const char *const kAteBorda[] = {"QRLabel1", "QRShape2", "ShapeRodape", "QRSysData2"};

// Built on the first call, so registering a source at start-up doesn't depend on the order in
// which static objects are initialised.
FonteLogotipo &fonteLogotipo()
{
    static FonteLogotipo fonte;
    return fonte;
}

ReportItem novo(ItemKind kind, const QString &name, QRect rect)
{
    ReportItem i;
    i.kind = kind;
    i.name = name;
    i.rect = rect;
    return i;
}

} // namespace

// Rounds to the nearest micrometre: 56 pixels are 56 * 25400 / 96 = 14816.67, giving 14817.
Um TF_Relatorio_Default5::px(double pixels)
{
    return Um(std::lround(pixels * platform::umPerInch / 96.0));
}

int TF_Relatorio_Default5::emPixels(Um um)
{
    return int(std::lround(um * 96.0 / platform::umPerInch));
}

// Rounds down so the bands never pass the printable width: 190 mm is 718.1 pixels, giving 718.
int TF_Relatorio_Default5::larguraFaixa() const
{
    return int(std::floor(m_report.layout().printableWidth() * 96.0 / platform::umPerInch));
}

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    platform::ReportLayout &layout = m_report.layout();
    layout.title = QStringLiteral("Visualização");
    layout.paper = QSize(platform::mm(210), platform::mm(297));
    layout.margins = QMargins(platform::mm(10), platform::mm(10), platform::mm(10), platform::mm(10));
    layout.defaultFont.family = QStringLiteral("Arial");
    layout.defaultFont.size = 13 * 72.0 / 96.0; // height -13: 13 pixels
    // secao() takes the first section unchecked, so this one must exist before any band is asked
    // for.
    layout.sections.emplace_back();
    platform::Section &s = layout.sections.front();
    // Read after paper and margins are set, since the width follows from them.
    const int w = larguraFaixa();

    Band &header = s.ensureBand(BandKind::Header, px(56), QStringLiteral("QRBand2"));
    ReportItem logo = novo(ItemKind::Image, QStringLiteral("QRImage1"), QRect(px(4), px(2), px(145), px(47)));
    logo.keepAspect = false;
    header.add(logo);
    ReportItem titulo = novo(ItemKind::Label, QStringLiteral("QRLabel1"), QRect(px(160), px(8), px(w - 160), px(24)));
    titulo.caption = QStringLiteral("Título do Relatório");
    titulo.align = HAlign::Right;
    titulo.font = layout.defaultFont;
    titulo.font.size = 14;
    header.add(titulo);
    header.add(novo(ItemKind::Line, QStringLiteral("QRShape2"), QRect(0, px(49), px(w), 0)));

    Band &footer = s.ensureBand(BandKind::Footer, px(33), QStringLiteral("QRBand4"));
    footer.add(novo(ItemKind::Line, QStringLiteral("ShapeRodape"), QRect(0, px(4), px(w), 0)));
    platform::ReportFont f10 = layout.defaultFont;
    f10.size = 10;
    // Returns the item held by the footer, not the local one, so the callers below can still set
    // its system value.
    auto texto = [&](ItemKind kind, const char *name, int x, int width, const QString &caption) -> ReportItem & {
        ReportItem i = novo(kind, QString::fromLatin1(name), QRect(px(x), px(8), px(width), px(17)));
        i.caption = caption;
        i.font = f10;
        return footer.add(i);
    };
    texto(ItemKind::Label, "QRLabel4", 0, 300, QStringLiteral(" KOLTA - Sistemas Corporativos"));
    texto(ItemKind::Label, "QRLabel5", 388, 56, QStringLiteral("Emissão:"));
    texto(ItemKind::SystemValue, "QRSysData1", 446, 170, {}).system = platform::SystemValueKind::DateTime;
    texto(ItemKind::Label, "QRLabel6", 624, 46, QStringLiteral("Página:"));
    ReportItem &pagina = texto(ItemKind::SystemValue, "QRSysData2", 672, w - 672, {});
    pagina.system = platform::SystemValueKind::PageNumber;
    pagina.align = HAlign::Right;

    // The callbacks hold this object's address, which a copy would not update. The virtual calls
    // are resolved at print time, so overrides in derived classes run.
    m_report.setReportBeforePrint([this](platform::BandedReport &) { QuickRepBeforePrint(); });
    m_report.setBeforePrint(QStringLiteral("QRBand2"), [this](platform::BandedReport &) { QRBand2BeforePrint(); });
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

// Dereferenced unchecked: it relies on the constructor having made the band.
Band &TF_Relatorio_Default5::QRBand2()
{
    return *secao().band(BandKind::Header);
}

Band &TF_Relatorio_Default5::QRBand4()
{
    return *secao().band(BandKind::Footer);
}

// Keeps each item's x and moves only its right edge; names not found are skipped. In landscape the
// band is 1046 pixels, so the title at 160 becomes 886 wide. The lower bound of 0 covers an item
// that starts beyond the edge.
void TF_Relatorio_Default5::ajustaLarguraFaixas()
{
    const Um direita = px(larguraFaixa());
    for (const char *name : kAteBorda)
        if (ReportItem *i = m_report.layout().findItem(QString::fromLatin1(name)))
            i->rect.setWidth(std::max(0, direita - i->rect.x()));
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    ReportItem &logo = item(QStringLiteral("QRImage1"));
    if (!logo.visible || QRImage1Tag != 0)
        return;
    // Set before the source is asked, so an empty result isn't requested again for each header. A
    // hidden logo returns earlier and leaves the tag at 0, so it can still load once made visible.
    QRImage1Tag = 1;
    // Empty when no source is registered, the company has none or it cannot be read.
    logo.image = fonteLogotipo() ? fonteLogotipo()() : QImage();
}

void TF_Relatorio_Default5::setFonteLogotipo(FonteLogotipo fonte)
{
    fonteLogotipo() = std::move(fonte);
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    CarregaLogotipo();
}

// Still loads the logo when a derived class overrides QuickRepBeforePrint without calling it.
void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::Preview(QWidget *owner)
{
    TF_Preview preview(owner);
    preview.Execute(m_report);
}
