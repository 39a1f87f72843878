// Nested sheets under real modal event loops: each double click on a module opens a sheet modal
// over the page, and closing it returns to that page.
#include "ui_details_fixture.h"

#include "details/file_dependent_page.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

using namespace pebuild;

namespace {

// Acts on the active modal widget once it is a File Details sheet other than previous; gives up
// after a few seconds, closing whatever is modal, so a fault cannot hang the test.
void WhenSheetIsModal(const QWidget* previous, std::function<void(CFileDetails&)> act, int triesLeft = 500)
{
    QTimer::singleShot(10, [=] {
        auto* sheet = qobject_cast<CFileDetails*>(QApplication::activeModalWidget());
        if (sheet && sheet != previous && sheet->isVisible()) {
            act(*sheet);
            return;
        }
        if (triesLeft > 0) {
            WhenSheetIsModal(previous, act, triesLeft - 1);
            return;
        }
        ADD_FAILURE() << "no new sheet became modal";
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

QPoint RowCenter(QTreeWidget* list, const std::string& text)
{
    const auto items = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    EXPECT_EQ(items.size(), 1) << text;
    return items.isEmpty() ? QPoint() : list->visualItemRect(items.front()).center();
}

void DoubleClick(QTreeWidget* list, QPoint at)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

TEST_F(DetailsUiTest, NestedSheetWalksFromTheModulesFolder)
{
    CModalDialog::SetModalHandler(nullptr); // real modal loops
    const std::string lib = m_dir.mkdir("lib");
    // The same name beside the program and beside the library: each walk finds the one nearest
    // to the file it examines first.
    const std::string exe =
        PeBuilder().Import("tavrel-a.dll").Import("tavrel-c.dll").WriteTo(m_dir.path(), "app.exe");
    const std::string a = PeBuilder().Dll().Import("tavrel-c.dll").WriteTo(lib, "Tavrel-A.dll");
    const std::string outerC = PeBuilder().Dll().WriteTo(m_dir.path(), "tavrel-c.dll");
    const std::string innerC = PeBuilder().Dll().WriteTo(lib, "tavrel-c.dll");
    const char* oldPath = std::getenv("PATH");
    const testutil::ScopedEnv path("PATH", (lib + ":" + (oldPath ? oldPath : "")).c_str());

    const auto entry = EntryOf(exe);
    CFileDetails outer(entry.get(), nullptr);
    std::vector<std::string> steps;
    WhenSheetIsModal(nullptr, [&](CFileDetails& sheet) {
        auto* page = static_cast<CFileDependent*>(Activate(sheet, IDD_FILE_DEPENDENT));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Rows(page->List()), (std::vector<std::string>{a, outerC}));

        WhenSheetIsModal(&sheet, [&](CFileDetails& nested) {
            EXPECT_TRUE(nested.isModal());
            EXPECT_EQ(nested.parentWidget(), page);
            // Cascaded from its parent sheet, not on top of it.
            EXPECT_GT(nested.frameGeometry().left(), sheet.frameGeometry().left());
            EXPECT_GT(nested.frameGeometry().top(), sheet.frameGeometry().top());
            EXPECT_EQ(PageNames(nested), (std::vector<std::string>{"200", "202"}));
            EXPECT_EQ(TextOf(nested.Page(0), IDC_GENERAL_NAME), "Tavrel-A.dll");
            EXPECT_EQ(TextOf(nested.Page(0), IDC_GENERAL_LOCATION), lib);
            auto* nestedPage = static_cast<CFileDependent*>(Activate(nested, IDD_FILE_DEPENDENT));
            EXPECT_EQ(Rows(nestedPage->List()), std::vector<std::string>{innerC});
            steps.push_back("nested");
            nested.reject();
        });
        DoubleClick(page->List(), RowCenter(page->List(), a)); // returns when the nested sheet closes
        steps.push_back("back");
        EXPECT_EQ(QApplication::activeModalWidget(), &sheet);
        EXPECT_EQ(Rows(page->List()), (std::vector<std::string>{a, outerC})); // unchanged
        sheet.accept();
    });
    outer.DoModal();
    EXPECT_EQ(steps, (std::vector<std::string>{"nested", "back"}));
}
