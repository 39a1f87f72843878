// What assistive technology reads of the File Details pages: each caption before its value and
// labelling it, and a name for the icon and the separators.
#include "ui_details_fixture.h"

#include "res/resource_ids.h"

#include <QAccessible>
#include <QFrame>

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

} // namespace
