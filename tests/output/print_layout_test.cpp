#include "output/print_layout.h"

#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/format.h"
#include "filelist/list_control.h"
#include "output_fixture.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <climits>

using outputtest::AddRow;
using outputtest::ScopedSetting;

namespace {

constexpr int64_t kJan2024 = 1704067200;

// Every character 10 units wide in the regular font and 12 in the bold one.
class FixedMeasure : public IPrintTextMeasure {
  public:
    int TextWidth(PrintFont font, std::string_view text) const override
    {
        return static_cast<int>(text.size()) * (font == PrintFont::Bold ? 12 : 10);
    }
};

constexpr int C = 12, L = 20, H = 2000, V = 3000;
const FixedMeasure kMeasure;
const CPrintMeasures kMeasures = MeasurePrintPage(C, L, H, V);

std::string Dt(win::FILETIME ft)
{
    std::string s;
    FormatFileDateTime(s, ft, Process().Formats());
    return s;
}

// The texts of a page on the text line k (top at k * L), left to right.
std::vector<PrintText> OnLine(const std::vector<PrintText>& texts, int k)
{
    std::vector<PrintText> line;
    for (const PrintText& t : texts)
        if (t.y == k * L)
            line.push_back(t);
    return line;
}

class PrintLayoutTest : public ::testing::Test {
  protected:
    ScopedSetting sizeFormat{Process().SizeFormat, 0};
    CListControl list;
};

TEST_F(PrintLayoutTest, PageMeasuresComeFromTheLineHeight)
{
    EXPECT_EQ(kMeasures.m_nPrintLinesPerPage, V / L - 10);
    EXPECT_EQ(kMeasures.m_nPrintRecordsPerPage, (V / L - 10) / 6);
    EXPECT_EQ(PrintFontHeight(1200), 133);
    EXPECT_EQ(PrintFontHeight(600), 67);
    EXPECT_EQ(MulDiv(-7, 3, 2), -11); // halves round away from zero
}

TEST_F(PrintLayoutTest, TableHasHeaderOnLineFourAndFilesFromLineSix)
{
    AddRow(list, {"/d/readme.txt", 1234567, kJan2024, 0, kJan2024 + 3600});
    AddRow(list, {"/d/b", 5, kJan2024, kJan2024, kJan2024});
    const std::vector<PrintText> page =
        LayoutPrintPage(list, 1, false, kMeasures, kMeasure, Process().Formats());

    const int x0 = 10 * C;
    const int wn = 32 * 12, ws = 10 * 12, wd = 22 * 12; // the bold sample strings
    const int sizeEnd = x0 + wn + ws - 3 * C, xDate = x0 + wn + ws;
    const std::vector<PrintText> header = OnLine(page, 4);
    ASSERT_EQ(header.size(), 5u);
    const std::pair<int, const char*> headings[] = {{x0, "File Name"},
                                                    {sizeEnd - 4 * 12, "Size"},
                                                    {xDate, "Last Modified Date"},
                                                    {xDate + wd, "Creation Date"},
                                                    {xDate + 2 * wd, "Last Accessed Date"}};
    for (size_t i = 0; i < header.size(); ++i) {
        EXPECT_EQ(header[i].x, headings[i].first) << i;
        EXPECT_EQ(header[i].text, headings[i].second);
        EXPECT_EQ(header[i].font, PrintFont::Bold);
    }
    EXPECT_TRUE(OnLine(page, 5).empty());

    const std::vector<PrintText> first = OnLine(page, 6);
    ASSERT_EQ(first.size(), 5u);
    std::string size, accessedDate;
    FormatFileSize(size, 1234567, Process().Formats().size);
    FormatFileDate(accessedDate, outputtest::TimeOf(kJan2024 + 3600));
    EXPECT_EQ(first[0].text, "readme.txt");
    EXPECT_EQ(first[0].x, x0);
    EXPECT_EQ(first[1].text, size);
    EXPECT_EQ(first[1].x + 10 * static_cast<int>(size.size()), sizeEnd); // right-aligned in the regular font
    EXPECT_EQ(first[2].text, Dt(outputtest::TimeOf(kJan2024)));
    EXPECT_EQ(first[3].text, ""); // no creation time
    EXPECT_EQ(first[3].x, xDate + wd);
    EXPECT_EQ(first[4].text, accessedDate); // the date alone
    EXPECT_EQ(first[4].x, xDate + 2 * wd);
    for (const PrintText& t : first)
        EXPECT_EQ(t.font, PrintFont::Regular);
    EXPECT_EQ(OnLine(page, 7).at(0).text, "b");
}

TEST_F(PrintLayoutTest, RecordLayoutPrintsBlocksOfSixLines)
{
    AddRow(list, {"/d/one.dll", 10, kJan2024, kJan2024, kJan2024 + 61});
    AddRow(list, {"/d/sub/two.exe", 20, kJan2024, 0, kJan2024});
    const std::vector<PrintText> page =
        LayoutPrintPage(list, 1, true, kMeasures, kMeasure, Process().Formats());

    const int x0 = 10 * C, xValue = x0 + 22 * 12;
    const char* labels[] = {"File Name", "Size", "Last Modified Date", "Creation Date", "Last Accessed Date"};
    for (int block = 0; block < 2; ++block) {
        const CFileEntry& e = *list.GetItemData(block);
        std::string size;
        FormatFileSize(size, e.m_nSize, Process().Formats().size);
        const std::string values[] = {e.PathString(), size, Dt(e.m_ftLastWrite), Dt(e.m_ftCreation),
                                      Dt(e.m_ftLastAccess)};
        for (int i = 0; i < 5; ++i) {
            const std::vector<PrintText> line = OnLine(page, 4 + 6 * block + i);
            ASSERT_EQ(line.size(), 2u) << block << " " << i;
            EXPECT_EQ(line[0].text, labels[i]);
            EXPECT_EQ(line[0].x, x0);
            EXPECT_EQ(line[0].font, PrintFont::Bold);
            EXPECT_EQ(line[1].text, values[i]);
            EXPECT_EQ(line[1].x, xValue);
            EXPECT_EQ(line[1].font, PrintFont::Regular);
        }
        EXPECT_TRUE(OnLine(page, 4 + 6 * block + 5).empty());
    }
}

TEST_F(PrintLayoutTest, PagesHoldTheirShareAndTheLastPageTheRest)
{
    const int lpp = kMeasures.m_nPrintLinesPerPage, rpp = kMeasures.m_nPrintRecordsPerPage;
    struct Case {
        bool printPath;
        int rows;
        int pages;
    };
    for (const Case& c : {Case{false, 0, 1}, Case{false, lpp, 1}, Case{false, lpp + 1, 2}, Case{true, rpp, 1},
                          Case{true, rpp + 1, 2}, Case{true, 3 * rpp + 2, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.printPath << " " << c.rows);
        CListControl rows;
        for (int i = 0; i < c.rows; ++i)
            AddRow(rows, {"/d/f" + std::to_string(i), 1, kJan2024, kJan2024, kJan2024});
        ASSERT_EQ(PrintPageCount(c.rows, kMeasures, c.printPath), c.pages);
        // Every file is on exactly one page, in order.
        std::vector<std::string> printed;
        for (int p = 1; p <= c.pages; ++p)
            for (const PrintText& t :
                 LayoutPrintPage(rows, p, c.printPath, kMeasures, kMeasure, Process().Formats()))
                if (t.text.starts_with(c.printPath ? "/d/f" : "f"))
                    printed.push_back(t.text);
        ASSERT_EQ(printed.size(), static_cast<size_t>(c.rows));
        for (int i = 0; i < c.rows; ++i)
            EXPECT_EQ(printed[i], (c.printPath ? "/d/f" : "f") + std::to_string(i));
    }
    // The second page of a table one row over holds that file on line 6.
    for (int i = 0; i <= lpp; ++i)
        AddRow(list, {"/d/g" + std::to_string(i), 1, kJan2024, kJan2024, kJan2024});
    EXPECT_EQ(OnLine(LayoutPrintPage(list, 2, false, kMeasures, kMeasure, Process().Formats()), 6).at(0).text,
              "g" + std::to_string(lpp));
}

TEST_F(PrintLayoutTest, FooterPageNumberIsCentredNearTheBottom)
{
    for (int pageNumber : {1, 10, 123}) {
        const std::vector<PrintText> page =
            LayoutPrintPage(list, pageNumber, false, kMeasures, kMeasure, Process().Formats());
        const PrintText& footer = page.back();
        EXPECT_EQ(footer.text, std::to_string(pageNumber));
        EXPECT_EQ(footer.y, V - 2 * L);
        EXPECT_EQ(footer.font, PrintFont::Regular);
        EXPECT_EQ(footer.x, H / 2 - 10 * static_cast<int>(footer.text.size()) / 2);
    }
}

TEST_F(PrintLayoutTest, PageTooShortStillPrintsEveryFile)
{
    // Ten lines or fewer leave no room for files; one file per page keeps every file printed.
    const CPrintMeasures tiny = MeasurePrintPage(C, L, H, 9 * L);
    for (bool printPath : {false, true}) {
        EXPECT_EQ(PrintPageCount(3, tiny, printPath), 3);
        for (int i = 0; i < 3; ++i)
            AddRow(list, {"/d/t" + std::to_string(i), 1, kJan2024, kJan2024, kJan2024});
        const std::vector<PrintText> last =
            LayoutPrintPage(list, 3, printPath, tiny, kMeasure, Process().Formats());
        EXPECT_TRUE(
            std::any_of(last.begin(), last.end(), [](const PrintText& t) { return t.text.ends_with("t2"); }));
        list.DeleteAllItems();
    }
}

// Checks that every text of a table page ends before the next column begins and within the page.
void ExpectTableTextsInTheirColumns(const std::vector<PrintText>& page, const CPrintMeasures& m,
                                    const IPrintTextMeasure& measure)
{
    const int C = m.m_nPrintCharWidth, H = m.m_nPageWidth, x0 = 10 * C;
    const int wn = measure.TextWidth(PrintFont::Bold, "File NameXXXXXXXXXXXXXXXXXXXXXXX");
    const int ws = measure.TextWidth(PrintFont::Bold, "SizeXXXXXX");
    const int wd = measure.TextWidth(PrintFont::Bold, "Last Modified DateXXXX");
    const int sizeEnd = x0 + wn + ws - 3 * C, xDate = x0 + wn + ws;
    for (int k = 4; k < 4 + m.m_nPrintLinesPerPage + 2; ++k) {
        const std::vector<PrintText> line = OnLine(page, k);
        if (line.empty())
            continue;
        ASSERT_EQ(line.size(), 5u) << k;
        const auto width = [&](const PrintText& t) { return measure.TextWidth(t.font, t.text); };
        const int ends[] = {std::min(x0 + wn, line[1].x) - C, sizeEnd, xDate + wd - C, xDate + 2 * wd - C, H};
        for (size_t i = 0; i < line.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "line " << k << " text " << i << " " << line[i].text);
            if (line[i].text.empty())
                continue;
            EXPECT_LE(line[i].x + width(line[i]), std::min(ends[i], H));
            EXPECT_GE(line[i].x, i == 1 ? x0 : line[i].x);
        }
        if (!line[1].text.empty() && sizeEnd <= H) {
            EXPECT_EQ(line[1].x + width(line[1]), sizeEnd) << k; // still right-aligned
        }
    }
}

bool IsWholeUtf8(const std::string& text)
{
    return QString::fromUtf8(text).toUtf8().toStdString() == text;
}

TEST_F(PrintLayoutTest, TextsWiderThanTheirColumnOrThePageAreShortenedWithAnEllipsis)
{
    const std::string longName = "Head" + std::string(284, 'n') + "Tail.exe"; // 296 characters
    const std::string longFolder = "/Top" + std::string(290, 'f');
    AddRow(list, {"/d/" + longName, 5, kJan2024, kJan2024, kJan2024});
    AddRow(list, {longFolder + "/short.txt", 5, kJan2024, kJan2024, kJan2024});
    AddRow(list, {"/d/" + std::string(150, '\xC3'), 5, kJan2024, kJan2024, kJan2024}); // not UTF-8
    std::string accents;
    for (int i = 0; i < 150; ++i)
        accents += "\xC3\xA9"; // é, two bytes each
    AddRow(list, {"/d/" + accents, 5, kJan2024, kJan2024, kJan2024});
    AddRow(list, {"/d/huge size", UINT64_MAX, kJan2024, kJan2024, kJan2024});

    const std::vector<PrintText> table =
        LayoutPrintPage(list, 1, false, kMeasures, kMeasure, Process().Formats());
    ExpectTableTextsInTheirColumns(table, kMeasures, kMeasure);
    const std::string name = OnLine(table, 6).at(0).text;
    EXPECT_TRUE(name.starts_with("Head")) << name;
    EXPECT_TRUE(name.ends_with("nnTail.exe")) << name; // the middle goes
    EXPECT_NE(name.find("\u2026"), std::string::npos) << name;
    EXPECT_EQ(OnLine(table, 7).at(0).text, "short.txt"); // what fits stays whole
    EXPECT_TRUE(IsWholeUtf8(OnLine(table, 9).at(0).text));
    std::string digits;
    FormatFileSize(digits, UINT64_MAX, Process().Formats().size);
    EXPECT_EQ(OnLine(table, 10).at(1).text, digits); // a size keeps every digit, the name gives way

    const std::vector<PrintText> records =
        LayoutPrintPage(list, 1, true, kMeasures, kMeasure, Process().Formats());
    const int xValue = 10 * C + 22 * 12;
    for (const PrintText& t : records)
        EXPECT_LE(t.x + kMeasure.TextWidth(t.font, t.text), H) << t.text;
    const std::string path = OnLine(records, 4 + 6).at(1).text;
    EXPECT_TRUE(path.starts_with("/Top")) << path;
    EXPECT_TRUE(path.ends_with("/short.txt")) << path; // the middle goes, the file's name stays
    EXPECT_GT(kMeasure.TextWidth(PrintFont::Regular, path), H - xValue - 3 * 10); // as much as fits
    EXPECT_EQ(OnLine(records, 4 + 6 * 4).at(1).text, "/d/huge size");

    // A page narrower than the columns: nothing runs off its edge.
    const CPrintMeasures narrow = MeasurePrintPage(C, L, 700, V);
    for (bool printPath : {false, true}) {
        const std::vector<PrintText> page =
            LayoutPrintPage(list, 1, printPath, narrow, kMeasure, Process().Formats());
        for (const PrintText& t : page) {
            if (t.text.empty())
                continue; // a column that starts past the edge prints nothing
            EXPECT_LE(t.x + kMeasure.TextWidth(t.font, t.text), 700) << printPath << " " << t.text;
        }
        if (!printPath)
            ExpectTableTextsInTheirColumns(page, narrow, kMeasure);
    }
}

} // namespace
