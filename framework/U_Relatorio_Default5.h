#pragma once

#include "platform/report/BandedReport.h"

#include <QImage>

#include <functional>

class QWidget;

// Where the page header's logo comes from: the module's start-up registers the session
// company's logo; a source that fails returns a null image.
using FonteLogotipo = std::function<QImage()>;

// The default page frame of run-time listings: A4 portrait with 10 mm margins, a page
// header with the company logo and the title, and a page footer with the system name,
// the print date and time and the page number. Positions are the design's pixels
// (96 per inch), kept in the layout as micrometres.
class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();
    TF_Relatorio_Default5(const TF_Relatorio_Default5 &) = delete;
    TF_Relatorio_Default5 &operator=(const TF_Relatorio_Default5 &) = delete;

    // The report (the report form's own printing object).
    platform::BandedReport &QuickRep() { return m_report; }

    // Bands and items by their component names.
    platform::Band &QRBand2();  // page header
    platform::Band &QRBand4();  // page footer
    platform::ReportItem &item(const QString &name) { return m_report.item(name); }
    platform::ReportItem &QRLabel1() { return item(QStringLiteral("QRLabel1")); } // the title

    int QRImage1Tag = 0; // 1 once the logo was loaded for this report

    // Loads the company logo into QRImage1 once per report; any failure leaves it empty.
    void CarregaLogotipo();
    // The logo of every listing; none registered prints no logo.
    static void setFonteLogotipo(FonteLogotipo fonte);
    virtual void QuickRepBeforePrint();
    virtual void QRBand2BeforePrint();

    // Shows the report in the preview window, from which the user prints or saves it.
    void Preview(QWidget *owner = nullptr);

    // Design pixels (96 per inch) as layout micrometres, and back.
    static platform::Um px(double pixels);
    static int emPixels(platform::Um um);
    // Width of the bands: the printable width of the page, in design pixels.
    int larguraFaixa() const;

protected:
    platform::Section &secao() { return m_report.layout().sections.front(); }
    // Makes the items that span the band as wide as the band again (after a turn).
    void ajustaLarguraFaixas();

private:
    platform::BandedReport m_report;
};
