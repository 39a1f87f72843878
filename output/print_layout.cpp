#include "output/print_layout.h"

#include "filelist/format.h"
#include "filelist/list_control.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Column widths are measured in the bold font from a heading padded with letters X.
constexpr std::string_view kNameSample = "File NameXXXXXXXXXXXXXXXXXXXXXXX";
constexpr std::string_view kSizeSample = "SizeXXXXXX";
constexpr std::string_view kDateSample = "Last Modified DateXXXX";
constexpr std::string_view kLabelSample = "Last Accessed DateXXXX";

constexpr int kLeftMarginChars = 10;
constexpr int kFirstLine = 4;
constexpr int kFooterLinesFromBottom = 2;
constexpr int kLinesLeftFree = 10;
constexpr int kRecordLines = 6;  // five labelled lines and one empty line
constexpr int kSizeGapChars = 3; // the size column ends this many characters before the dates

class CPageBuilder {
  public:
    void Add(int x, int y, PrintFont font, std::string text)
    {
        texts.push_back(PrintText{x, y, font, std::move(text)});
    }
    std::vector<PrintText> texts;
};

std::pair<int, int> RowRange(int page, int perPage, int rows)
{
    const int64_t first = int64_t{page - 1} * perPage;
    const int64_t end = std::min<int64_t>(rows, int64_t{page} * perPage);
    return {static_cast<int>(std::min<int64_t>(first, rows)), static_cast<int>(std::max(first, end))};
}

void LayoutTable(const CListControl& list, int page, const CPrintMeasures& m,
                 const IPrintTextMeasure& measure, CPageBuilder& out)
{
    const int C = m.m_nPrintCharWidth;
    const int L = m.m_nPrintLineHeight;
    const int x0 = kLeftMarginChars * C;
    const int wn = measure.TextWidth(PrintFont::Bold, kNameSample);
    const int ws = measure.TextWidth(PrintFont::Bold, kSizeSample);
    const int wd = measure.TextWidth(PrintFont::Bold, kDateSample);
    const std::string& sizeHeading = LoadResString(IDS_COL_SIZE);
    const int wh = measure.TextWidth(PrintFont::Bold, sizeHeading);
    const int sizeEnd = x0 + wn + ws - kSizeGapChars * C;
    const int xDate = x0 + wn + ws;

    int y = kFirstLine * L;
    out.Add(x0, y, PrintFont::Bold, LoadResString(IDS_COL_FILE_NAME));
    out.Add(sizeEnd - wh, y, PrintFont::Bold, sizeHeading);
    out.Add(xDate, y, PrintFont::Bold, LoadResString(IDS_COL_LAST_MODIFIED));
    out.Add(xDate + wd, y, PrintFont::Bold, LoadResString(IDS_COL_CREATION));
    out.Add(xDate + 2 * wd, y, PrintFont::Bold, LoadResString(IDS_COL_LAST_ACCESSED));

    y += L; // the line under the header stays empty
    const auto [first, end] = RowRange(page, m.m_nPrintLinesPerPage, list.GetItemCount());
    std::string text;
    for (int row = first; row < end; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        y += L;
        out.Add(x0, y, PrintFont::Regular, entry->m_strName);
        FormatFileSize(text, entry->m_nSize);
        out.Add(sizeEnd - measure.TextWidth(PrintFont::Regular, text), y, PrintFont::Regular, text);
        FormatFileDateTime(text, entry->m_ftLastWrite);
        out.Add(xDate, y, PrintFont::Regular, text);
        FormatFileDateTime(text, entry->m_ftCreation);
        out.Add(xDate + wd, y, PrintFont::Regular, text);
        FormatFileDate(text, entry->m_ftLastAccess);
        out.Add(xDate + 2 * wd, y, PrintFont::Regular, text);
    }
}

void LayoutRecords(const CListControl& list, int page, const CPrintMeasures& m,
                   const IPrintTextMeasure& measure, CPageBuilder& out)
{
    const int L = m.m_nPrintLineHeight;
    const int x0 = kLeftMarginChars * m.m_nPrintCharWidth;
    const int xValue = x0 + measure.TextWidth(PrintFont::Bold, kLabelSample);

    int y = kFirstLine * L;
    const auto [first, end] = RowRange(page, m.m_nPrintRecordsPerPage, list.GetItemCount());
    std::string text;
    for (int row = first; row < end; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        const auto line = [&](unsigned label, std::string value) {
            out.Add(x0, y, PrintFont::Bold, LoadResString(label));
            out.Add(xValue, y, PrintFont::Regular, std::move(value));
            y += L;
        };
        line(IDS_COL_FILE_NAME, entry->m_strPath);
        FormatFileSize(text, entry->m_nSize);
        line(IDS_COL_SIZE, text);
        FormatFileDateTime(text, entry->m_ftLastWrite);
        line(IDS_COL_LAST_MODIFIED, text);
        FormatFileDateTime(text, entry->m_ftCreation);
        line(IDS_COL_CREATION, text);
        FormatFileDateTime(text, entry->m_ftLastAccess);
        line(IDS_COL_LAST_ACCESSED, text);
        y += L;
    }
}

} // namespace

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = int64_t{number} * numerator;
    const int64_t divisor = std::abs(int64_t{denominator});
    // Rounded half away from zero, as the platform's MulDiv rounds.
    const int64_t magnitude = (std::abs(product) + divisor / 2) / divisor;
    const int64_t result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}

int PrintFontHeight(int logPixelsY)
{
    return MulDiv(8, logPixelsY, 72);
}

CPrintMeasures MeasurePrintPage(int charWidth, int lineHeight, int pageWidth, int pageHeight)
{
    CPrintMeasures m;
    m.m_nPrintCharWidth = charWidth;
    m.m_nPrintLineHeight = std::max(1, lineHeight);
    m.m_nPageWidth = pageWidth;
    m.m_nPageHeight = pageHeight;
    // Ten lines stay free for the margins, the header and the footer. On a page too short for
    // that the layout still puts one file on each page rather than dividing by zero or losing files.
    m.m_nPrintLinesPerPage = std::max(1, pageHeight / m.m_nPrintLineHeight - kLinesLeftFree);
    m.m_nPrintRecordsPerPage = std::max(1, m.m_nPrintLinesPerPage / kRecordLines);
    return m;
}

int PrintPageCount(int rows, const CPrintMeasures& measures, bool printPath)
{
    const int perPage =
        std::max(1, printPath ? measures.m_nPrintRecordsPerPage : measures.m_nPrintLinesPerPage);
    return std::max(1, static_cast<int>((int64_t{std::max(0, rows)} + perPage - 1) / perPage));
}

std::vector<PrintText> LayoutPrintPage(const CListControl& list, int page, bool printPath,
                                       const CPrintMeasures& measures, const IPrintTextMeasure& measure)
{
    CPrintMeasures m = measures;
    m.m_nPrintLinesPerPage = std::max(1, m.m_nPrintLinesPerPage);
    m.m_nPrintRecordsPerPage = std::max(1, m.m_nPrintRecordsPerPage);
    CPageBuilder out;
    if (printPath)
        LayoutRecords(list, page, m, measure, out);
    else
        LayoutTable(list, page, m, measure, out);

    const std::string number = std::to_string(page);
    const int x = m.m_nPageWidth / 2 - measure.TextWidth(PrintFont::Regular, number) / 2;
    out.Add(x, m.m_nPageHeight - kFooterLinesFromBottom * m.m_nPrintLineHeight, PrintFont::Regular, number);
    return std::move(out.texts);
}
