#include "output/print_layout.h"

#include "filelist/format.h"
#include "filelist/list_control.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Column widths are measured in the bold font from a heading padded with letters X; the heading
// as shown, so that a translated heading widens its column.
std::string Sample(unsigned heading, size_t padding)
{
    return LoadResString(heading) + std::string(padding, 'X');
}

constexpr int kLeftMarginChars = 10;
constexpr int kFirstLine = 4;
constexpr int kFooterLinesFromBottom = 2;
constexpr int kLinesLeftFree = 10;
constexpr int kRecordLines = 6;  // five labelled lines and one empty line
constexpr int kSizeGapChars = 3; // the size column ends this many characters before the dates

constexpr std::string_view kEllipsis = "\u2026";

enum class Elide { End, Middle };

// Offsets of the code points of a UTF-8 text, and its size at the end.
std::vector<size_t> CodePointStarts(std::string_view text)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The text shortened with an ellipsis so that it is at most room wide; kept whole when it fits,
// empty when not even the ellipsis fits. Cut between code points, never inside one.
std::string Fit(const IPrintTextMeasure& measure, PrintFont font, std::string text, int room, Elide elide)
{
    if (text.empty() || measure.TextWidth(font, text) <= room)
        return text;
    if (measure.TextWidth(font, kEllipsis) > room)
        return {};
    const std::vector<size_t> starts = CodePointStarts(text);
    const size_t points = starts.size() - 1;
    // keep code points of the text: the head and, in the middle form, the tail around the ellipsis.
    const auto shortened = [&](size_t keep) {
        const size_t head = elide == Elide::End ? keep : (keep + 1) / 2;
        const size_t tail = keep - head;
        std::string out = text.substr(0, starts[head]);
        out += kEllipsis;
        out += text.substr(starts[points - tail]);
        return out;
    };
    // The most code points that still fit; widths grow with the number kept.
    size_t low = 0, high = points - 1;
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (measure.TextWidth(font, shortened(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return shortened(low);
}

class CPageBuilder {
  public:
    CPageBuilder(const IPrintTextMeasure& measure, int pageWidth) : m_measure(measure), m_pageWidth(pageWidth)
    {
    }

    // Adds text at x, shortened to end before right and before the page edge.
    void Add(int x, int y, PrintFont font, std::string text, int right, Elide elide = Elide::End)
    {
        const int room = std::max(0, std::min(right, m_pageWidth) - x);
        texts.push_back(PrintText{x, y, font, Fit(m_measure, font, std::move(text), room, elide)});
    }
    // Adds text ending at right (right-aligned), shortened to start no further left than left.
    void AddRightAligned(int left, int right, int y, PrintFont font, std::string text)
    {
        right = std::min(right, m_pageWidth);
        text = Fit(m_measure, font, std::move(text), std::max(0, right - left), Elide::End);
        texts.push_back(PrintText{right - m_measure.TextWidth(font, text), y, font, std::move(text)});
    }
    int Width(PrintFont font, std::string_view text) const { return m_measure.TextWidth(font, text); }
    std::vector<PrintText> texts;

  private:
    const IPrintTextMeasure& m_measure;
    int m_pageWidth;
};

std::pair<int, int> RowRange(int page, int perPage, int rows)
{
    const int64_t first = int64_t{page - 1} * perPage;
    const int64_t end = std::min<int64_t>(rows, int64_t{page} * perPage);
    return {static_cast<int>(std::min<int64_t>(first, rows)), static_cast<int>(std::max(first, end))};
}

// Each text is shortened to its column, one average character short of the next column, and to
// the page. The size is right-aligned at the end of its column; a size wider than that column
// reaches into the name column rather than lose digits, and the name then stops before it.
void LayoutTable(const CListControl& list, int page, const CPrintMeasures& m, const DisplayFormats& formats,
                 CPageBuilder& out)
{
    const int C = m.m_nPrintCharWidth;
    const int L = m.m_nPrintLineHeight;
    const int x0 = kLeftMarginChars * C;
    const int wn = out.Width(PrintFont::Bold, Sample(IDS_COL_FILE_NAME, 23));
    const int ws = out.Width(PrintFont::Bold, Sample(IDS_COL_SIZE, 6));
    const int wd = out.Width(PrintFont::Bold, Sample(IDS_COL_LAST_MODIFIED, 4));
    const int sizeEnd = x0 + wn + ws - kSizeGapChars * C;
    const int xDate = x0 + wn + ws;
    const int xDates[] = {xDate, xDate + wd, xDate + 2 * wd};
    const int dateEnds[] = {xDate + wd - C, xDate + 2 * wd - C, m.m_nPageWidth};
    const auto line = [&](int y, PrintFont font, std::string name, std::string size,
                          const std::string* const dates[3]) {
        const size_t sizeAt = out.texts.size();
        out.AddRightAligned(x0, sizeEnd, y, font, std::move(size));
        const int nameEnd = std::min(x0 + wn, out.texts[sizeAt].x) - C;
        out.Add(x0, y, font, std::move(name), nameEnd, Elide::Middle);
        std::swap(out.texts[sizeAt], out.texts.back()); // name first, as read left to right
        for (int i = 0; i < 3; ++i)
            out.Add(xDates[i], y, font, *dates[i], dateEnds[i]);
    };

    int y = kFirstLine * L;
    const std::string* const headings[] = {&LoadResString(IDS_COL_LAST_MODIFIED),
                                           &LoadResString(IDS_COL_CREATION),
                                           &LoadResString(IDS_COL_LAST_ACCESSED)};
    line(y, PrintFont::Bold, LoadResString(IDS_COL_FILE_NAME), LoadResString(IDS_COL_SIZE), headings);

    y += L; // the line under the header stays empty
    const auto [first, end] = RowRange(page, m.m_nPrintLinesPerPage, list.GetItemCount());
    std::string size, modified, created, accessed;
    const std::string* const dates[] = {&modified, &created, &accessed};
    for (int row = first; row < end; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        y += L;
        FormatFileSize(size, entry->m_nSize, formats.size);
        FormatFileDateTime(modified, entry->m_ftLastWrite, formats);
        FormatFileDateTime(created, entry->m_ftCreation, formats);
        FormatFileDate(accessed, entry->m_ftLastAccess);
        line(y, PrintFont::Regular, std::string(entry->Name()), size, dates);
    }
}

// Values are shortened to the page; a path loses its middle, so that its start and the file's
// name stay readable.
void LayoutRecords(const CListControl& list, int page, const CPrintMeasures& m, const DisplayFormats& formats,
                   CPageBuilder& out)
{
    const int L = m.m_nPrintLineHeight;
    const int x0 = kLeftMarginChars * m.m_nPrintCharWidth;
    const int xValue = x0 + out.Width(PrintFont::Bold, Sample(IDS_COL_LAST_ACCESSED, 4));

    int y = kFirstLine * L;
    const auto [first, end] = RowRange(page, m.m_nPrintRecordsPerPage, list.GetItemCount());
    std::string text;
    for (int row = first; row < end; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        const auto line = [&](unsigned label, std::string value, Elide elide = Elide::End) {
            out.Add(x0, y, PrintFont::Bold, LoadResString(label), xValue);
            out.Add(xValue, y, PrintFont::Regular, std::move(value), m.m_nPageWidth, elide);
            y += L;
        };
        line(IDS_COL_FILE_NAME, entry->PathString(), Elide::Middle);
        FormatFileSize(text, entry->m_nSize, formats.size);
        line(IDS_COL_SIZE, text);
        FormatFileDateTime(text, entry->m_ftLastWrite, formats);
        line(IDS_COL_LAST_MODIFIED, text);
        FormatFileDateTime(text, entry->m_ftCreation, formats);
        line(IDS_COL_CREATION, text);
        FormatFileDateTime(text, entry->m_ftLastAccess, formats);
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
                                       const CPrintMeasures& measures, const IPrintTextMeasure& measure,
                                       const DisplayFormats& formats)
{
    CPrintMeasures m = measures;
    m.m_nPrintLinesPerPage = std::max(1, m.m_nPrintLinesPerPage);
    m.m_nPrintRecordsPerPage = std::max(1, m.m_nPrintRecordsPerPage);
    CPageBuilder out(measure, m.m_nPageWidth);
    if (printPath)
        LayoutRecords(list, page, m, formats, out);
    else
        LayoutTable(list, page, m, formats, out);

    const std::string number = std::to_string(page);
    const int x = m.m_nPageWidth / 2 - measure.TextWidth(PrintFont::Regular, number) / 2;
    out.texts.push_back(PrintText{x, m.m_nPageHeight - kFooterLinesFromBottom * m.m_nPrintLineHeight,
                                  PrintFont::Regular, number});
    return std::move(out.texts);
}
