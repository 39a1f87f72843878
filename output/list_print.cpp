#include "output/list_print.h"

#include "filelist/list_control.h"
#include "output/print_prepare.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Both printer fonts: Arial (Liberation Sans through the font configuration's metric aliases),
// 8 points at the printer's vertical resolution.
QFont MakePrintFont(const QPaintDevice& device, QFont::Weight weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, PrintFontHeight(device.logicalDpiY())));
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

CPrinterMeasure::CPrinterMeasure(const QFont& regular, const QFont& bold, QPaintDevice* device)
    : m_regular(regular, device), m_bold(bold, device)
{
}

int CPrinterMeasure::TextWidth(PrintFont font, std::string_view text) const
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return Metrics(font).horizontalAdvance(s);
}

int CPrintInfo::GetFromPage() const
{
    return std::clamp(m_nFromPage > 0 ? m_nFromPage : 1, 1, std::max(1, m_nMaxPage));
}

int CPrintInfo::GetToPage() const
{
    return std::clamp(m_nToPage > 0 ? m_nToPage : m_nMaxPage, 1, std::max(1, m_nMaxPage));
}

bool CListPrint::OnPreparePrinting(CPrintInfo& info, QWidget* parent)
{
    return DoPreparePrinting(info, parent);
}

void CListPrint::OnBeginPrinting(QPainter& dc, CPrintInfo& info)
{
    QPaintDevice* device = dc.device();
    m_fontPrint = MakePrintFont(*device, QFont::Normal);
    m_fontPrintBold = MakePrintFont(*device, QFont::Bold);
    const QFontMetrics bold(*m_fontPrintBold, device);
    m_measures = MeasurePrintPage(bold.averageCharWidth(), bold.height() + bold.leading(), device->width(),
                                  device->height());
    info.SetMaxPage(PrintPageCount(m_list.GetItemCount(), m_measures, info.m_settings.fullPaths));
}

void CListPrint::OnPrint(QPainter& dc, CPrintInfo& info)
{
    if (!m_fontPrint || !m_fontPrintBold)
        return;
    const CPrinterMeasure measure(*m_fontPrint, *m_fontPrintBold, dc.device());
    const std::vector<PrintText> texts = LayoutPrintPage(m_list, info.m_nCurPage, info.m_settings.fullPaths,
                                                         m_measures, measure, info.m_settings.formats);
    dc.save();
    for (const PrintText& t : texts) {
        if (t.text.empty())
            continue;
        dc.setFont(t.font == PrintFont::Bold ? *m_fontPrintBold : *m_fontPrint);
        // Layout positions are the top of the line; the painter writes on the baseline.
        dc.drawText(t.x, t.y + measure.Metrics(t.font).ascent(), QString::fromStdString(t.text));
    }
    dc.restore();
}

void CListPrint::OnEndPrinting(QPainter&, CPrintInfo&)
{
    m_fontPrint.reset();
    m_fontPrintBold.reset();
}

bool RunPrintJob(CListPrint& print, CPrintInfo& info)
{
    QPrinter& printer = *info.m_pPrinter;
    QPainter dc;
    if (!dc.begin(&printer))
        return false;
    print.OnBeginPrinting(dc, info);
    const int copies = std::max(1, info.m_nCopies);
    const int from = info.GetFromPage(), to = info.GetToPage();
    // Collated: the range once per copy. Not collated: each page once per copy before the next.
    const int outer = info.m_bCollate ? copies : 1;
    const int inner = info.m_bCollate ? 1 : copies;
    const int total = (to - from + 1) * copies;
    int done = 0;
    bool first = true;
    bool broken = false;
    bool stopped = false;
    for (int copy = 0; copy < outer && !broken; ++copy) {
        for (int page = from; page <= to && !broken; ++page) {
            for (int repeat = 0; repeat < inner && !broken; ++repeat) {
                if (info.m_progress && !info.m_progress(done, total)) {
                    stopped = broken = true;
                    break;
                }
                if (!first && !printer.newPage()) {
                    broken = true;
                    break;
                }
                first = false;
                info.m_nCurPage = page;
                print.OnPrint(dc, info);
                ++done;
            }
        }
    }
    if (stopped)
        printer.abort();
    print.OnEndPrinting(dc, info);
    return dc.end() && !broken;
}
