// The Change Dates command over real files in a temporary folder, with a scripted dialog: which
// files change, to what, read back from the file system; contents never change.
#include "dates/change_dates.h"
#include "dates/dates_texts.h"

#include "core/process_state.h"
#include "filelist/file_list.h"
#include "platform/file_stamp.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <deque>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

using testutil::fileTimeFromUnix;

// Answers of the scripted dialog: the times it hands back, the ending, and what it does to the
// check states.
struct Answer {
    // Apply, ApplyAll and Skip all end the dialog with kIdOk and differ only in the m_bSkip and
    // m_bApplyAll flags Run sets. Cancel and NoDialog return before any time is handed back.
    enum Ending { Apply, ApplyAll, Skip, Cancel, NoDialog } ending = Apply;
    // At fills these by position, so their order has to match its braces. It is not the order of
    // the checks below, where creation comes second.
    win::FILETIME lastWrite, lastAccess, creation;
    // Left empty, the boxes go back as the command passed them in.
    std::optional<std::array<int, 3>> checks; // last write, creation, last access
};

// What the command passed to each dialog.
struct Shown {
    std::string name;
    int skipOffered;
    std::array<int, 3> checks;
    int creationSettable;
    std::string position; // "2 of 8"
};

// Records the rows the list reports as changed, in the order reported. A row reported twice
// appears twice, so comparing the whole vector also catches a superfluous repaint.
class RedrawCounter : public IListObserver {
  public:
    void OnRowsAboutToBeInserted(int, int) override {}
    void OnRowsInserted(int, int) override {}
    void OnRowsAboutToBeRemoved(int, int) override {}
    void OnRowsRemoved(int, int) override {}
    void OnAboutToReset() override {}
    void OnReset() override {}
    void OnRowsChanged(int first, int last) override
    {
        // The range includes its last row: a call with 2 and 4 records 2, 3 and 4.
        for (int i = first; i <= last; ++i)
            rows.push_back(i);
    }
    void OnSelectionChanged(int, int) override {}
    void OnAboutToReorder() override {}
    void OnReordered(const std::vector<int>&) override {}
    std::vector<int> rows;
};

// At(1500000000) gives a last write at 1500000000.1234567, a last access one hour later and a
// creation one day earlier, at 1499913600 plus 5 ticks. As the three differ, a date written into
// the wrong slot shows up in ExpectChanged.
Answer At(int64_t unixSeconds, Answer::Ending ending = Answer::Apply)
{
    // Distinct times per date, with a fraction of a second so that 100 ns precision is checked.
    return {ending, fileTimeFromUnix(unixSeconds, 1234567), fileTimeFromUnix(unixSeconds + 3600, 7654321),
            fileTimeFromUnix(unixSeconds - 86400, 5), std::nullopt};
}

constexpr int64_t kOriginalAtime = 1300000000;
// Differs from the access time, so ExpectUntouched would notice the two being swapped.
constexpr int64_t kOriginalMtime = 1400000000;

class ChangeDatesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_list.List().AddObserver(&m_redraws); }
    void TearDown() override
    {
        // m_redraws is declared after m_list and so is destroyed before it. Without this call the
        // list would be left holding a pointer to a dead observer.
        m_list.List().RemoveObserver(&m_redraws);
        // Whatever happened to the dates, no file's contents changed.
        for (const auto& [path, bytes] : m_contents)
            EXPECT_EQ(testutil::readFile(path), bytes) << path;
    }

    // Files named by the given names, with known contents and times, each added as a row.
    void AddFiles(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            // The NUL, the 0xff byte and the CR LF would not survive handling as text. The NUL is
            // added as a string of its own because a NUL inside a literal would end it there.
            const std::string bytes = std::string("contents of ") + name + std::string(1, '\0') + "\xff\r\n";
            const std::string path = m_dir.write(name, bytes);
            // Has to come after the write, which itself moves the modified time to now, and before
            // FindFile, so that the row's record starts out with the same dates as the disk.
            ASSERT_TRUE(testutil::setUnixTimes(path, kOriginalAtime, kOriginalMtime));
            m_contents.emplace_back(path, bytes);
            win::WIN32_FIND_DATA data;
            ASSERT_TRUE(FindFile(path, data));
            // Appending keeps the order of the names, so until a test sorts the list, row i is the
            // i-th name given.
            m_list.AddFileEntry(CListControl::kAppend, data, path);
        }
    }
    // Adds to the selection and clears nothing, so a test may call it more than once.
    void Select(std::initializer_list<int> rows)
    {
        for (int r : rows)
            m_list.List().SetSelected(r, true);
    }
    // Goes by the current display row. After a sort the same number may mean another file.
    std::string PathOf(int row) const { return m_list.List().GetItemData(row)->PathString(); }
    // Reads the file system afresh instead of trusting the list's records, so that a record can be
    // compared with what was really written.
    static win::WIN32_FIND_DATA OnDisk(const std::string& path)
    {
        win::WIN32_FIND_DATA data;
        EXPECT_TRUE(FindFile(path, data)) << path;
        return data;
    }
    // The row's file has the answer's modified and accessed times, and its record shows them.
    void ExpectChanged(int row, const Answer& a)
    {
        const win::WIN32_FIND_DATA d = OnDisk(PathOf(row));
        EXPECT_EQ(d.ftLastWriteTime, a.lastWrite) << "row " << row;
        EXPECT_EQ(d.ftLastAccessTime, a.lastAccess) << "row " << row;
        // The creation date is compared only between record and disk, not with the answer, since
        // some file systems cannot set it. The record must then show the date the file still has.
        const CFileEntry& e = *m_list.List().GetItemData(row);
        EXPECT_EQ(e.m_ftLastWrite, d.ftLastWriteTime) << "row " << row;
        EXPECT_EQ(e.m_ftLastAccess, d.ftLastAccessTime) << "row " << row;
        EXPECT_EQ(e.m_ftCreation, d.ftCreationTime) << "row " << row;
    }
    // Looks at the disk alone. Tests that care about the row's record compare it themselves.
    void ExpectUntouched(int row)
    {
        const win::WIN32_FIND_DATA d = OnDisk(PathOf(row));
        EXPECT_EQ(d.ftLastWriteTime, fileTimeFromUnix(kOriginalMtime)) << "row " << row;
        EXPECT_EQ(d.ftLastAccessTime, fileTimeFromUnix(kOriginalAtime)) << "row " << row;
    }

    // Runs the command with a dialog that gives the scripted answers in turn.
    ChangeDatesResult Run(std::deque<Answer> answers)
    {
        return ChangeDates(
            m_list.List(), Process().ChangeChecks, [&](const std::string& name, CSetDatesData& io) {
                m_shown.push_back({name,
                                   io.m_bOfferSkip,
                                   {io.m_bChangeLastWrite, io.m_bChangeCreation, io.m_bChangeLastAccess},
                                   io.m_bCreationSettable,
                                   std::to_string(io.m_nFile) + " of " + std::to_string(io.m_nFiles)});
                EXPECT_FALSE(answers.empty()) << "a dialog more than scripted, for " << name;
                if (answers.empty())
                    return SetDatesAnswer::Cancel;
                const Answer a = answers.front();
                answers.pop_front();
                if (a.checks) {
                    io.m_bChangeLastWrite = (*a.checks)[0];
                    io.m_bChangeCreation = (*a.checks)[1];
                    io.m_bChangeLastAccess = (*a.checks)[2];
                }
                switch (a.ending) {
                case Answer::Cancel:
                    return SetDatesAnswer::Cancel;
                case Answer::NoDialog:
                    return SetDatesAnswer::NotShown;
                default:
                    break;
                }
                io.m_ftLastWrite = a.lastWrite;
                io.m_ftLastAccess = a.lastAccess;
                io.m_ftCreation = a.creation;
                return a.ending == Answer::Skip       ? SetDatesAnswer::SkipFile
                       : a.ending == Answer::ApplyAll ? SetDatesAnswer::ApplyToAllFiles
                                                      : SetDatesAnswer::ApplyToFile;
            });
    }

    // Members are destroyed in reverse order, so being first this outlives the folder and the
    // list.
    ScopedProcessState m_state;
    testutil::TempDir m_dir;
    CFileList m_list;
    RedrawCounter m_redraws;
    // Filled by AddFiles only. Files a test writes by itself are not compared in TearDown.
    std::vector<std::pair<std::string, std::string>> m_contents;
    // Grows over all the runs of one test; clear it before a second run to index from 0 again.
    std::vector<Shown> m_shown;
};

TEST_F(ChangeDatesTest, SkipOnTheSecondOfThree)
{
    AddFiles({"a.exe", "b.dll", "c.txt"});
    Select({0, 1, 2});
    const Answer first = At(1500000000), third = At(1600000000);
    const ChangeDatesResult r = Run({first, At(1550000000, Answer::Skip), third});
    ExpectChanged(0, first);
    ExpectUntouched(1);
    ExpectChanged(2, third);
    ASSERT_EQ(m_shown.size(), 3u);
    for (const Shown& s : m_shown)
        EXPECT_EQ(s.skipOffered, 1) << s.name;
    EXPECT_EQ(m_shown[1].name, "b.dll");
    EXPECT_EQ(m_shown[1].position, "2 of 3");
    EXPECT_EQ(m_shown[2].position, "3 of 3");
    EXPECT_EQ(m_redraws.rows, std::vector<int>({0, 2}));
    EXPECT_EQ(r.changed, 2);
    EXPECT_FALSE(r.cancelled);
}

TEST_F(ChangeDatesTest, ApplyToAllOnTheSecondOfFive)
{
    AddFiles({"1", "2", "3", "4", "5"});
    Select({0, 1, 2, 3, 4});
    // Two answers for five files. The first covers row 0 alone; the second covers its own row and
    // the three after it. A third dialog would fail inside Run.
    const Answer own = At(1500000000), all = At(1700000000, Answer::ApplyAll);
    const ChangeDatesResult r = Run({own, all});
    EXPECT_EQ(m_shown.size(), 2u) << "no dialog after Apply To All Files";
    ExpectChanged(0, own);
    for (int row = 1; row < 5; ++row)
        ExpectChanged(row, all);
    EXPECT_EQ(r.changed, 5);
    EXPECT_EQ(r.notChanged, 0);
}

TEST_F(ChangeDatesTest, CancelOnTheThirdOfFive)
{
    AddFiles({"1", "2", "3", "4", "5"});
    Select({0, 1, 2, 3, 4});
    const Answer a = At(1500000000), b = At(1510000000);
    // Cancel ends the command but takes nothing back: rows 0 and 1 keep their new dates, row 2 was
    // asked about and refused, and rows 3 and 4 were not reached.
    const ChangeDatesResult r = Run({a, b, At(1520000000, Answer::Cancel)});
    ExpectChanged(0, a);
    ExpectChanged(1, b);
    for (int row = 2; row < 5; ++row)
        ExpectUntouched(row);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(m_shown.size(), 3u);
}

TEST_F(ChangeDatesTest, OnlyTheCreationBoxLeavesTheOtherDatesAsTheFileHasThemNow)
{
    AddFiles({"only.bin"});
    Select({0});
    // The file moves on after its row was read (edited, say): the stale record must not turn its
    // dates back, and the record shows the file's own dates afterwards.
    const timespec moved[2] = {{1000000000, 987654321}, {1100000000, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(0).c_str(), moved, 0), 0);
    Answer a = At(1500000000, Answer::ApplyAll);
    a.checks = {{0, 1, 0}};
    const ChangeDatesResult r = Run({a});
    const win::WIN32_FIND_DATA d = OnDisk(PathOf(0));
    EXPECT_EQ(d.ftLastWriteTime, fileTimeFromUnix(1100000000, 9876543));
    EXPECT_EQ(d.ftLastAccessTime, fileTimeFromUnix(1000000000, 9876543));
    EXPECT_EQ(m_list.List().GetItemData(0)->m_ftLastWrite, d.ftLastWriteTime);
    struct stat st {};
    ASSERT_EQ(::stat(PathOf(0).c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654321) << "not even the digits below 100 ns are rewritten";
    EXPECT_EQ(m_shown[0].skipOffered, 0) << "one selected row: no Skip File";
    // Where the file system cannot set a creation date, the dialog is told so, the date is not
    // asked for, and the summary does not report it as not supported.
    const bool settable = CanSetCreationTime(PathOf(0));
    EXPECT_EQ(m_shown[0].creationSettable, settable ? 1 : 0);
    EXPECT_EQ(d.ftCreationTime == a.creation, settable);
    EXPECT_EQ(r.creationUnsupported, 0);
    EXPECT_EQ(r.notChanged, 0);
    EXPECT_EQ(ChangeDatesSummary(r).toStdString(), "Changed the dates of 1 file");
}

TEST_F(ChangeDatesTest, ARecordWithoutATimeNeverWritesZero)
{
    AddFiles({"z"});
    Select({0});
    // Only the record loses its time; the file keeps its own. With the access box cleared below, a
    // command that filled the unchanged date from the record would write this zero, which is the
    // year 1601.
    m_list.List().GetItemData(0)->m_ftLastAccess = win::FILETIME{};
    Answer a = At(1500000000);
    a.checks = {{1, 0, 0}};
    Run({a});
    const win::WIN32_FIND_DATA d = OnDisk(PathOf(0));
    EXPECT_EQ(d.ftLastWriteTime, a.lastWrite);
    EXPECT_EQ(d.ftLastAccessTime, fileTimeFromUnix(kOriginalAtime)) << "not dated 1601";
}

TEST_F(ChangeDatesTest, ReadOnlyFileIsPassedOverAndCounted)
{
    AddFiles({"a", "locked", "c"});
    Select({0, 1, 2});
    ASSERT_EQ(::chmod(PathOf(1).c_str(), 0444), 0);
    const win::FILETIME recordBefore = m_list.List().GetItemData(1)->m_ftLastWrite;
    const Answer all = At(1500000000, Answer::ApplyAll);
    const ChangeDatesResult r = Run({all});
    ExpectChanged(0, all);
    ExpectUntouched(1);
    ExpectChanged(2, all);
    EXPECT_EQ(m_list.List().GetItemData(1)->m_ftLastWrite, recordBefore)
        << "the record keeps what the file has";
    EXPECT_EQ(r.notChanged, 1);
    EXPECT_EQ(r.notChangedRows, std::vector<int>{1});
    EXPECT_EQ(ChangeDatesSummary(r).toStdString().substr(0, 29), "1 file not changed: 1 read-on");
}

TEST_F(ChangeDatesTest, EachChangedFileHandsOnTheDatesItHadBefore)
{
    AddFiles({"a", "locked", "c"});
    Select({0, 1, 2});
    ASSERT_EQ(::chmod(PathOf(1).c_str(), 0444), 0);
    std::vector<PriorFileDates> before;
    std::vector<win::WIN32_FIND_DATA> onDisk;
    for (int row = 0; row < 3; ++row)
        onDisk.push_back(OnDisk(PathOf(row)));
    ChangeDates(
        m_list.List(), Process().ChangeChecks,
        [](const std::string&, CSetDatesData& io) {
            const Answer a = At(1500000000);
            io.m_ftLastWrite = a.lastWrite;
            io.m_ftLastAccess = a.lastAccess;
            io.m_ftCreation = a.creation;
            return SetDatesAnswer::ApplyToAllFiles;
        },
        [&](const PriorFileDates& prior) { before.push_back(prior); });
    ASSERT_EQ(before.size(), 2u) << "the read-only file took nothing, so it has nothing to take back";
    const int rows[] = {0, 2};
    for (size_t i = 0; i < 2; ++i) {
        struct stat st {};
        ASSERT_EQ(::stat(PathOf(rows[i]).c_str(), &st), 0);
        EXPECT_EQ(before[i].path, PathOf(rows[i]));
        EXPECT_EQ(before[i].device, st.st_dev);
        EXPECT_EQ(before[i].inode, st.st_ino);
        EXPECT_EQ(before[i].lastWrite, onDisk[rows[i]].ftLastWriteTime);
        EXPECT_EQ(before[i].lastAccess, onDisk[rows[i]].ftLastAccessTime);
        EXPECT_EQ(before[i].creation, onDisk[rows[i]].ftCreationTime);
    }
}

// Past a few thousand files Apply To All shares them out to threads, a run of rows at a time: the
// counts, the rows not changed, the prior dates and the repaints still come in row order, and
// rows not selected stay as they were.
TEST_F(ChangeDatesTest, ApplyToAllOverManyFilesKeepsRowOrder)
{
    constexpr int kFiles = 9000; // more than two runs of rows
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = m_dir.write("f" + std::to_string(i), "MZ");
        ASSERT_TRUE(testutil::setUnixTimes(path, kOriginalAtime, kOriginalMtime));
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data));
        m_list.AddFileEntry(CListControl::kAppend, data, path);
    }
    std::vector<int> expectNotChanged;
    int expectChanged = 0;
    for (int row = 0; row < kFiles; ++row) {
        if (row % 7 == 3)
            continue; // not selected
        m_list.List().SetSelected(row, true);
        if (row % 997 == 5) {
            ASSERT_EQ(::chmod(PathOf(row).c_str(), 0444), 0);
            expectNotChanged.push_back(row);
        } else if (row % 1999 == 11) {
            ASSERT_EQ(::unlink(PathOf(row).c_str()), 0);
            expectNotChanged.push_back(row);
        } else {
            ++expectChanged;
        }
    }
    std::vector<std::string> priors;
    const Answer all = At(1700000000, Answer::ApplyAll);
    const ChangeDatesResult r = ChangeDates(
        m_list.List(), Process().ChangeChecks,
        [&](const std::string&, CSetDatesData& io) {
            io.m_ftLastWrite = all.lastWrite;
            io.m_ftLastAccess = all.lastAccess;
            io.m_ftCreation = all.creation;
            return SetDatesAnswer::ApplyToAllFiles;
        },
        [&](const PriorFileDates& prior) { priors.push_back(prior.path); });
    EXPECT_EQ(r.changed, expectChanged);
    EXPECT_EQ(r.notChangedRows, expectNotChanged);
    EXPECT_EQ(r.notChangedBy[static_cast<size_t>(StampOutcome::ReadOnly)], 9);
    EXPECT_EQ(r.notChangedBy[static_cast<size_t>(StampOutcome::Missing)], 5);
    ASSERT_EQ(priors.size(), static_cast<size_t>(expectChanged));
    const std::set<int> repainted(m_redraws.rows.begin(), m_redraws.rows.end());
    size_t next = 0;
    for (int row = 0; row < kFiles; ++row) {
        const bool notChanged = std::binary_search(expectNotChanged.begin(), expectNotChanged.end(), row);
        if (row % 7 == 3) {
            ExpectUntouched(row);
        } else if (!notChanged) {
            ExpectChanged(row, all);
            EXPECT_TRUE(repainted.count(row)) << "row " << row;
            EXPECT_EQ(priors[next++], PathOf(row)) << "prior dates in row order";
        } else if (row % 997 == 5) {
            ExpectUntouched(row);
        }
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST_F(ChangeDatesTest, RowsInDisplayOrderAndOnlySelectedOnes)
{
    AddFiles({"m", "x", "b", "q"});
    // Turns m, x, b, q into b, m, q, x, so display order differs from the order of adding. Row 1
    // is then m, the one not selected.
    m_list.List().SortItems(
        [](const CFileEntry& a, const CFileEntry& b) { return a.Name().compare(b.Name()); });
    Select({3, 0, 2}); // rows b, m, q, x: x, b and q selected, in that order
    Run({At(1500000000), At(1500000000), At(1500000000)});
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[0].name, "b");
    EXPECT_EQ(m_shown[1].name, "q");
    EXPECT_EQ(m_shown[2].name, "x");
    ExpectUntouched(1);
}

TEST_F(ChangeDatesTest, CheckStatesCarryAcrossDialogsAndCommands)
{
    AddFiles({"1", "2", "3"});
    Select({0, 1, 2});
    Answer first = At(1500000000);
    first.checks = {{0, 1, 1}};
    Answer cancelled = At(1500000000, Answer::Cancel);
    cancelled.checks = {{0, 0, 1}}; // cancelled after a failed attempt that read the boxes
    Run({first, cancelled});
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0].checks, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(m_shown[1].checks, (std::array<int, 3>{0, 1, 1}));
    // The first file kept its modified date, as its check box was cleared.
    EXPECT_EQ(OnDisk(PathOf(0)).ftLastWriteTime, fileTimeFromUnix(kOriginalMtime));

    m_shown.clear();
    Run({At(1500000000, Answer::Cancel)});
    EXPECT_EQ(m_shown[0].checks, (std::array<int, 3>{0, 0, 1})) << "a later command starts from them";
    EXPECT_EQ(Process().ChangeChecks.lastWrite, 0);
    EXPECT_EQ(Process().ChangeChecks.creation, 0);
}

TEST_F(ChangeDatesTest, NothingSelectedOrNoDialog)
{
    AddFiles({"1", "2"});
    // With an empty script any dialog at all would fail the test.
    Run({});
    EXPECT_TRUE(m_shown.empty());
    Select({0, 1});
    const Answer b = At(1500000000);
    // An ending of -1 passes over that one file and the command goes on with the next, unlike
    // Cancel, which stops it.
    Run({At(1400000000, Answer::NoDialog), b});
    ExpectUntouched(0);
    ExpectChanged(1, b);
}

TEST(ChangeDatesSummary, CountsByReasonInTheLocalesNumbers)
{
    struct Case {
        const char* locale;
        std::vector<std::pair<StampOutcome, int>> notChanged;
        int creationUnsupported;
        bool selected;
        const char* text;
    };
    using O = StampOutcome;
    const Case cases[] = {
        {"en_US", {}, 0, false, "Changed the dates of 7 files"},
        {"en_US", {{O::ReadOnly, 1}}, 0, true, "1 file not changed, now selected: 1 read-only"},
        {"en_US",
         {{O::StoredDifferently, 1}, {O::ReadOnly, 1}, {O::Replaced, 1}},
         299,
         true,
         "3 files not changed, now selected: 1 read-only, 1 replaced since it was listed, 1 stored "
         "differently (the file system's limits); creation date not supported on 299 files"},
        {"en_US",
         {{O::Missing, 2}, {O::Denied, 1000}, {O::Failed, 1}, {O::Outside, 3}},
         1299,
         false,
         "1,006 files not changed: 2 no longer there, 1,000 access denied, 3 links to a file outside the "
         "folder, "
         "1 refused by the file system; creation date not supported on 1,299 files"},
        {"de_DE",
         {{O::Replaced, 12345}},
         0,
         false,
         "12.345 files not changed: 12.345 replaced since it was listed"},
        {"de_DE", {}, 0, false, "Changed the dates of 7 files"},
        {"en_US", {}, 1, true, "Changed the dates of 7 files; creation date not supported on 1 file"},
    };
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        ChangeDatesResult r;
        for (const auto& [outcome, n] : c.notChanged) {
            r.notChangedBy[static_cast<size_t>(outcome)] = n;
            r.notChanged += n;
        }
        r.creationUnsupported = c.creationUnsupported;
        r.changed = 7;
        EXPECT_EQ(ChangeDatesSummary(r, c.selected).toStdString(), c.text);
        r.changed = 0;
        if (c.notChanged.empty() && c.creationUnsupported == 0) {
            EXPECT_EQ(ChangeDatesSummary(r, c.selected).toStdString(), "")
                << "nothing reached, nothing to tell";
        }
    }
    QLocale::setDefault(before);
}

} // namespace
