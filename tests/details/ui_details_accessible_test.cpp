// What assistive technology reads of the File Details pages: each caption before its value and
// labelling it, a name for the icon and the separators, and every value reached with Tab.
#include "ui_details_fixture.h"

#include "res/resource_ids.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QTabBar>
#include <QTest>

using namespace pebuild;

namespace {

// The interfaces that stand in relation to iface: with Labelled, those it labels; with Label,
// those that label it.
std::vector<QAccessibleInterface*> Related(QAccessibleInterface* iface, QAccessible::Relation relation)
{
    std::vector<QAccessibleInterface*> out;
    for (const auto& pair : iface->relations(relation))
        out.push_back(pair.first);
    return out;
}

TEST_F(DetailsUiTest, CaptionsComeBeforeAndLabelTheirValues)
{
    VersionResource version;
    version.versions = {0x00010000, 0x00000002, 0x00010000, 0x00000002};
    version.tables.push_back({"040904b0", {{"FileVersion", "1.0"}, {"FileDescription", "A tool"}}});
    version.translations = {0x04B00409};
    const std::string path = PeBuilder().Version(version).WriteTo(m_dir.path(), "tool.exe");
    const auto entry = EntryOf(path);
    Run(entry, [&](CFileDetails& sheet) {
        struct Case {
            unsigned page, value;
            const char* caption;
        };
        const Case cases[] = {{IDD_FILE_GENERAL, IDC_GENERAL_LOCATION, "Location:"},
                              {IDD_FILE_GENERAL, IDC_GENERAL_SIZE, "Size:"},
                              {IDD_FILE_GENERAL, IDC_GENERAL_ACCESSED, "Accessed:"},
                              {IDD_FILE_VERSION, IDC_VERSION_FILE_VERSION, "File version:"},
                              {IDD_FILE_VERSION, IDC_VERSION_DESCRIPTION, "Description:"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            CFileDetailsPage* page = Activate(sheet, c.page);
            QLabel* value = Control(page, c.value);
            ASSERT_NE(value, nullptr);
            QAccessibleInterface* pageIface = QAccessible::queryAccessibleInterface(page);
            QAccessibleInterface* valueIface = QAccessible::queryAccessibleInterface(value);
            int captionIndex = -1;
            for (int i = 0; i < pageIface->childCount(); ++i) {
                if (pageIface->child(i)->text(QAccessible::Name) == c.caption)
                    captionIndex = i;
            }
            ASSERT_GE(captionIndex, 0);
            EXPECT_EQ(pageIface->indexOfChild(valueIface), captionIndex + 1);
            QAccessibleInterface* captionIface = pageIface->child(captionIndex);
            EXPECT_EQ(Related(captionIface, QAccessible::Labelled),
                      std::vector<QAccessibleInterface*>{valueIface});
            EXPECT_EQ(Related(valueIface, QAccessible::Label),
                      std::vector<QAccessibleInterface*>{captionIface});
        }
        CFileDetailsPage* general = Activate(sheet, IDD_FILE_GENERAL);
        EXPECT_FALSE(Control(general, IDC_GENERAL_ICON)->accessibleName().isEmpty());
        int separators = 0;
        for (QFrame* line : general->findChildren<QFrame*>()) {
            if (line->frameShape() == QFrame::HLine) {
                EXPECT_FALSE(line->accessibleName().isEmpty());
                EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->role(), QAccessible::Separator);
                ++separators;
            }
        }
        EXPECT_GT(separators, 0);
        // Each list is read by its group's name.
        for (const auto& [page, list, name] :
             {std::tuple{IDD_FILE_VERSION, IDC_VERSION_OTHER_LIST, "Other version information"},
              std::tuple{IDD_FILE_DEPENDENT, IDC_DEPENDENT_LIST, "Dependent file information"}}) {
            CFileDetailsPage* shown = Activate(sheet, page);
            auto* view = shown->findChild<QWidget*>(QString::number(list));
            ASSERT_NE(view, nullptr) << name;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), name);
        }
    });
}

TEST_F(DetailsUiTest, TabReachesEveryValue)
{
    VersionResource version;
    version.versions = {0x00010000, 0x00000002, 0x00010000, 0x00000002};
    version.tables.push_back({"040904b0",
                              {{"CompanyName", "Orrindale"},
                               {"FileVersion", "1.0"},
                               {"FileDescription", "A tool"},
                               {"LegalCopyright", "(c) Orrindale"}}});
    version.translations = {0x04B00409};
    const std::string path = PeBuilder().Version(version).WriteTo(m_dir.path(), "tool.exe");
    const auto entry = EntryOf(path);
    Run(entry, [&](CFileDetails& sheet) {
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        struct Case {
            unsigned page;
            std::vector<unsigned> values; // in the order Tab reaches them
        };
        const Case cases[] = {
            {IDD_FILE_GENERAL,
             {IDC_GENERAL_NAME, IDC_GENERAL_TYPE, IDC_GENERAL_LOCATION, IDC_GENERAL_VERSION, IDC_GENERAL_SIZE,
              IDC_GENERAL_MODIFIED, IDC_GENERAL_CREATED, IDC_GENERAL_ACCESSED}},
            {IDD_FILE_VERSION,
             {IDC_VERSION_FILE_VERSION, IDC_VERSION_PRODUCT_VERSION, IDC_VERSION_DESCRIPTION,
              IDC_VERSION_COPYRIGHT, IDC_VERSION_OTHER_LIST}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.page);
            CFileDetailsPage* page = Activate(sheet, c.page);
            // From the tab strip round to the buttons: every value and list of the page, in order.
            sheet.Tabs()->tabBar()->setFocus(Qt::TabFocusReason);
            std::vector<unsigned> reached;
            for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                if (!now || now == sheet.Tabs()->tabBar())
                    break;
                if (page->isAncestorOf(now))
                    reached.push_back(now->objectName().toUInt());
            }
            EXPECT_EQ(reached, c.values);
        }
    });
}

} // namespace
