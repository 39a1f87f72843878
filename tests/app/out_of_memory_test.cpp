// Work started by keys and clicks outside the menus runs out of memory, at each of its large
// allocations in turn (those that fail first when memory is short): each time the work ends with a
// message, and the rows, their order, the selection and the settings are as before the key or click.
#include "app_fixture.h"
#include "filelist/list_control.h"
#include "support/allocation_failure.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

struct ListState {
    std::vector<std::string> paths; // in row order
    std::vector<int> selected;
    int sortState, tieBreak;
    bool operator==(const ListState&) const = default;
};

void PrintTo(const ListState& s, std::ostream* out)
{
    *out << s.paths.size() << " rows, " << s.selected.size() << " selected, sort " << s.sortState << '/'
         << s.tieBreak;
}

ListState Take(const CTavrelView& view)
{
    ListState s{{}, {}, Process().Order.SortState, Process().Order.TieBreakColumn};
    for (int i = 0; i < view.List().GetItemCount(); ++i) {
        s.paths.emplace_back(view.List().GetItemData(i)->PathString());
        if (view.List().IsSelected(i))
            s.selected.push_back(i);
    }
    return s;
}

constexpr int kRows = 20000;
constexpr size_t kLarge = 16 * 1024;

} // namespace

class OutOfMemoryTest : public FrameTest {};

TEST_F(OutOfMemoryTest, KeysAndAColumnClickThatRunOutLeaveTheListAsItWas)
{
    CTavrelView& view = *m_frame->ActiveView();
    QStringList messages;
    prompts::SetMessageHandler([&](QWidget*, const QString& text, const QString&) { messages << text; });
    // The key alone, as the view receives it once the window's shortcuts passed it on.
    const auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(&view, &press);
    };
    const auto clickColumn = [&](int column) {
        QHeaderView* head = view.header();
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(column) + 4, head->height() / 2));
    };
    const auto twoRuns = [&] {
        view.List().SetSelectedRange(100, 5099, true);
        view.List().SetSelectedRange(10000, 14999, true);
    };
    const auto scattered = [&] {
        for (int row = 0; row < kRows; row += 3)
            view.List().SetSelected(row, true);
    };
    struct Case {
        const char* name; // as the message names the work
        std::function<void()> select, act;
    };
    const Case cases[] = {
        {"Remove Items", twoRuns, [&] { key(Qt::Key_Delete, {}); }},          // run by run
        {"Remove Items", scattered, [&] { key(Qt::Key_Delete, {}); }},        // all at once
        {"Shift+End", twoRuns, [&] { key(Qt::Key_End, Qt::ShiftModifier); }}, // Qt's own key
        {"Sort", scattered, [&] { clickColumn(2); }},                         // by Size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        // First once in full: what Qt makes once on first use is made before anything fails.
        for (long failAt = -1;; ++failAt) {
            SCOPED_TRACE(failAt);
            view.List().DeleteAllItems();
            for (int i = 0; i < kRows; ++i) {
                win::WIN32_FIND_DATA data;
                data.cFileName = "f" + std::to_string(i) + ".txt";
                data.nFileSize = static_cast<uint64_t>((i * 7919) % kRows);
                view.FileList().AddFileEntry(CListControl::kAppend, data, "/d/" + data.cFileName);
            }
            c.select();
            view.selectionModel()->setCurrentIndex(view.model()->index(0, 0), QItemSelectionModel::NoUpdate);
            view.setFocus();
            QCoreApplication::processEvents();
            const ListState before = Take(view);
            messages.clear();
            if (failAt < 0) {
                c.act();
                continue;
            }
            testutil::FailAllocationAfter(failAt, kLarge);
            c.act();
            if (!testutil::AllocationFailed()) {
                EXPECT_TRUE(messages.isEmpty());
                EXPECT_NE(Take(view), before); // done: the work changes the list
                break;
            }
            ++failures;
            QCoreApplication::processEvents(); // what the view does later must not undo the rollback
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].toStdString(), std::string("Not enough memory to finish: ") + c.name);
            EXPECT_EQ(Take(view), before);
            ASSERT_LT(failAt, 1000); // the work ends some time
        }
        EXPECT_GT(failures, 0); // the work makes large allocations, each of which was refused
    }
    prompts::SetMessageHandler(nullptr);
}
