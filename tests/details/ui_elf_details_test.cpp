// The File Details sheet of an ELF file: what it carries on the Version page, its libraries on
// Dependent Files as the loader finds them (the missing one said so), the LD_LIBRARY_PATH switch,
// and a nested sheet for a library.
#include "ui_details_fixture.h"

#include "details/file_dependent_page.h"
#include "res/resource_ids.h"

#include <QCheckBox>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class ElfDetailsUiTest : public DetailsUiTest {
  protected:
    void SetUp() override
    {
        DetailsUiTest::SetUp();
        m_root = std::filesystem::canonical(m_dir.path()).string();
        std::ofstream(m_root + "/lib.c") << "int f(void) { return 1; }\n";
        std::ofstream(m_root + "/main.c") << "int main(void) { return 0; }\n";
        std::filesystem::create_directories(m_root + "/app/lib");
        std::filesystem::create_directories(m_root + "/llp");
        auto cc = [&](const std::string& args) {
            return std::system(("cd " + m_root + " && cc " + args).c_str()) == 0;
        };
        if (!cc("-shared -fPIC -o app/lib/libhere.so lib.c -Wl,-soname,libhere.so") ||
            !cc("-shared -fPIC -o llp/libgone.so lib.c -Wl,-soname,libgone.so") ||
            !cc("-o app/prog main.c -Wl,--no-as-needed -Lapp/lib -lhere -Lllp -lgone "
                "-Wl,-rpath,'$ORIGIN/lib' "
                "-Wl,--build-id=0xabcdef"))
            GTEST_SKIP() << "no C compiler";
    }

    std::string m_root;
};

TEST_F(ElfDetailsUiTest, VersionAndDependentPagesOfAProgram)
{
    testutil::ScopedEnv noPath("LD_LIBRARY_PATH", nullptr);
    const auto entry = EntryOf(m_root + "/app/prog");
    Run(entry, [&](CFileDetails& sheet) {
        ASSERT_EQ(PageNames(sheet), (std::vector<std::string>{"200", "201", "202"}));
        QWidget* version = Activate(sheet, IDD_FILE_VERSION);
        const auto* list = Control<QTreeWidget>(version, IDC_VERSION_OTHER_LIST);
        const std::vector<std::string> names = Rows(list, 0);
        const std::vector<std::string> values = Rows(list, 1);
        ASSERT_EQ(names.size(), values.size());
        auto value = [&](const std::string& name) {
            const auto it = std::find(names.begin(), names.end(), name);
            return it == names.end() ? std::string("<none>") : values[size_t(it - names.begin())];
        };
        EXPECT_EQ(value("Class"), "ELF64 (64-bit)");
        EXPECT_EQ(value("Byte order"), "Little-endian");
        EXPECT_EQ(value("Machine"), "x86-64 (62)");
        EXPECT_EQ(value("Type"), "Position-independent executable");
        EXPECT_EQ(value("Interpreter"), "/lib64/ld-linux-x86-64.so.2");
        EXPECT_EQ(value("Build ID"), "abcdef");
        EXPECT_EQ(value("RUNPATH"), "$ORIGIN/lib");
        EXPECT_EQ(std::count(names.begin(), names.end(), "NEEDED"), 3);
        EXPECT_FALSE(Control(version, IDC_VERSION_FILE_VERSION)->isVisible());

        auto* page = static_cast<CFileDependent*>(Activate(sheet, IDD_FILE_DEPENDENT));
        EXPECT_EQ(page->LibraryPath(), nullptr);
        const std::vector<std::string> paths = Rows(page->List(), 0);
        const std::vector<std::string> found = Rows(page->List(), 1);
        const auto here = std::find(paths.begin(), paths.end(), m_root + "/app/lib/libhere.so");
        ASSERT_NE(here, paths.end());
        EXPECT_EQ(found[size_t(here - paths.begin())], "runpath");
        const auto gone = std::find(paths.begin(), paths.end(), "libgone.so");
        ASSERT_NE(gone, paths.end());
        EXPECT_EQ(found[size_t(gone - paths.begin())], "not found");
        EXPECT_NE(std::find(found.begin(), found.end(), "interpreter"), found.end());
        page->MissingOnly()->setChecked(true);
        int shown = 0;
        for (int i = 0; i < page->List()->topLevelItemCount(); ++i)
            shown += page->List()->topLevelItem(i)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1);
    });
}

TEST_F(ElfDetailsUiTest, LibraryPathSwitchAndNestedSheet)
{
    testutil::ScopedEnv path("LD_LIBRARY_PATH", (m_root + "/llp").c_str());
    const auto entry = EntryOf(m_root + "/app/prog");
    Run(entry, [&](CFileDetails& sheet) {
        auto* page = static_cast<CFileDependent*>(Activate(sheet, IDD_FILE_DEPENDENT));
        ASSERT_NE(page->LibraryPath(), nullptr);
        EXPECT_TRUE(page->LibraryPath()->isVisible());
        auto foundBy = [&](const std::string& text) {
            const std::vector<std::string> paths = Rows(page->List(), 0);
            const auto it = std::find(paths.begin(), paths.end(), text);
            return it == paths.end() ? std::string("<none>")
                                     : Rows(page->List(), 1)[size_t(it - paths.begin())];
        };
        EXPECT_EQ(foundBy(m_root + "/llp/libgone.so"), "LD_LIBRARY_PATH");
        page->LibraryPath()->setChecked(false);
        EXPECT_EQ(foundBy("libgone.so"), "not found");
        page->LibraryPath()->setChecked(true);
        EXPECT_EQ(foundBy(m_root + "/llp/libgone.so"), "LD_LIBRARY_PATH");
        // A double click on the library opens its own sheet, with its own pages.
        const auto items =
            page->List()->findItems(QString::fromStdString(m_root + "/app/lib/libhere.so"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        m_actions.push_back([&](CFileDetails& nested) {
            EXPECT_EQ(PageNames(nested), (std::vector<std::string>{"200", "201", "202"}));
            QWidget* version = Activate(nested, IDD_FILE_VERSION);
            const std::vector<std::string> values =
                Rows(Control<QTreeWidget>(version, IDC_VERSION_OTHER_LIST), 1);
            EXPECT_NE(std::find(values.begin(), values.end(), "Shared object"), values.end());
            EXPECT_NE(std::find(values.begin(), values.end(), "libhere.so"), values.end());
        });
        emit page->List()->doubleClicked(page->List()->indexFromItem(items.front()));
    });
    EXPECT_EQ(m_runs.size(), 2u);
    EXPECT_EQ(m_runs.back(), m_root + "/app/lib/libhere.so");
}

} // namespace
