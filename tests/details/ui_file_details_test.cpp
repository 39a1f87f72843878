#include "app/command_routes.h"
#include "ui_details_fixture.h"

#include "core/process_state.h"
#include "details/dependent_row.h"
#include "details/file_dependent_page.h"
#include "details/file_general_text.h"
#include "filelist/tavrel_view.h"
#include "platform/file_attributes.h"
#include "res/resource_ids.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include <filesystem>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pebuild;

namespace {

const std::vector<std::string> kGeneralOnly{"200"};
const std::vector<std::string> kGeneralDependent{"200", "202"};
const std::vector<std::string> kAllPages{"200", "201", "202"};

VersionResource FullVersion()
{
    VersionResource v;
    v.versions = {0x00040000, 0x00000564, 0x00010000, 0x00000002}; // 4.0.0.1380, 1.0.0.2
    // Stored out of the list's order, with names outside the list in between.
    v.tables.push_back({"040904b0",
                        {{"ProductName", "Tavrel Test"},
                         {"FileDescription", "A test image"},
                         {"FileVersion", "4, 0, 0, 1380"},
                         {"LegalCopyright", "Copyright (C) Nobody"},
                         {"CompanyName", "Orrindale"}}});
    v.tables.push_back({"040704b0", {{"Comments", "Nur auf Deutsch"}, {"CompanyName", "Orrindale GmbH"}}});
    v.translations = {0x04B00409, 0x04B00407};
    return v;
}

std::string FirstExisting(const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const std::string path = std::string(folder) + "/" + name;
        if (std::filesystem::is_regular_file(path))
            return path;
    }
    return {};
}

} // namespace

TEST_F(DetailsUiTest, PagesFollowWhatTheFileHolds)
{
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"text file", m_dir.write("notes.txt", "plain text\n"), kGeneralOnly},
        {"MZ but no PE image", m_dir.write("dos.exe", std::string("MZ") + std::string(100, '\0')),
         kGeneralOnly},
        {"library without version", PeBuilder().Dll().WriteTo(m_dir.path(), "plain.dll"), kGeneralDependent},
        {"program with version",
         PeBuilder().Import("tavrel-missing.dll").Version(FullVersion()).WriteTo(m_dir.path(), "full.exe"),
         kAllPages},
        {"numbers only, no translation",
         PeBuilder().Version(NumericVersion({1, 2, 3, 4})).WriteTo(m_dir.path(), "numbers.exe"), kAllPages},
    };
    for (const Case& c : cases) {
        const auto entry = EntryOf(c.path);
        const CFileDetails sheet(entry.get(), nullptr);
        EXPECT_EQ(PageNames(sheet), c.pages) << c.what;
        EXPECT_EQ(sheet.windowTitle().toStdString(), "File Details");
        for (int i = 0; i < sheet.PageCount(); ++i)
            EXPECT_EQ(sheet.Tabs()->tabText(i), sheet.Page(i)->windowTitle());
    }
}

TEST_F(DetailsUiTest, RealLibrariesAndProgramsGetTheirPages)
{
    const std::string library = FirstExisting(realpe::kWine64, {"acledit.dll", "amsi.dll", "authz.dll"});
    const std::string program = FirstExisting(realpe::kDistlib, {"w64.exe", "t64.exe"});
    if (library.empty() || program.empty())
        GTEST_SKIP() << "the PE files of libwine and python3-distlib are not installed";
    const auto lib = EntryOf(library);
    EXPECT_EQ(PageNames(CFileDetails(lib.get(), nullptr)), kGeneralDependent) << library;
    const auto exe = EntryOf(program);
    const CFileDetails sheet(exe.get(), nullptr);
    EXPECT_EQ(PageNames(sheet), kAllPages) << program;
    EXPECT_EQ(sheet.Tabs()->tabText(0).toStdString(), "General");
    EXPECT_EQ(sheet.Tabs()->tabText(1).toStdString(), "Version");
    EXPECT_EQ(sheet.Tabs()->tabText(2).toStdString(), "Dependent Files");
}

TEST_F(DetailsUiTest, GeneralPageShowsTheFile)
{
    Process().DateFormat = 1;
    Process().SizeFormat = 1;
    const std::string path = PeBuilder().Version(FullVersion()).WriteTo(m_dir.path(), ".Hidden Tool.exe");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    auto entry = EntryOf(path);
    entry->m_ftLastWrite = testutil::fileTimeFromUnix(1705320309);  // 2024-01-15 12:05:09
    entry->m_ftCreation = win::FILETIME{};                          // kept by no file system here
    entry->m_ftLastAccess = testutil::fileTimeFromUnix(1721082600); // 2024-07-15 22:30:00
    Run(entry, [&](CFileDetails& sheet) {
        CFileDetailsPage* page = sheet.Page(0);
        ASSERT_TRUE(page->IsFilled());
        EXPECT_EQ(TextOf(page, IDC_GENERAL_NAME), ".Hidden Tool.exe");
        EXPECT_TRUE(Control(page, IDC_GENERAL_NAME)->font().bold());
        EXPECT_FALSE(Control(page, IDC_GENERAL_TYPE)->font().bold());
        EXPECT_EQ(TextOf(page, IDC_GENERAL_TYPE), "Application");
        EXPECT_EQ(TextOf(page, IDC_GENERAL_LOCATION), m_dir.path());
        EXPECT_EQ(TextOf(page, IDC_GENERAL_VERSION), "4.0.0.1380");
        EXPECT_EQ(TextOf(page, IDC_GENERAL_MODIFIED), "1/15/2024 12:05:09 PM");
        EXPECT_EQ(TextOf(page, IDC_GENERAL_CREATED), "");
        EXPECT_EQ(TextOf(page, IDC_GENERAL_ACCESSED), "7/15/2024");
        EXPECT_FALSE(Control(page, IDC_GENERAL_ICON)->pixmap().isNull());

        const std::pair<unsigned, bool> boxes[] = {{IDC_ATTR_READONLY, true},
                                                   {IDC_ATTR_HIDDEN, true},
                                                   {IDC_ATTR_ARCHIVE, false},
                                                   {IDC_ATTR_SYSTEM, false},
                                                   {IDC_ATTR_COMPRESSED, false}};
        for (const auto& [id, checked] : boxes) {
            const QCheckBox* box = Control<QCheckBox>(page, id);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), checked) << id;
            EXPECT_FALSE(box->isEnabled()) << id;
        }
    });
    EXPECT_EQ(m_runs.size(), 1u);
}

TEST_F(DetailsUiTest, SizeTakesBothStylesWhateverTheSetting)
{
    const std::pair<uint64_t, const char*> sizes[] = {
        {0, "0 bytes"},
        {1023, "1,023 bytes"},
        {1024, "1KB (1,024 bytes)"},
        {1025, "2KB (1,025 bytes)"},
        {5'000'000'000ull, "4,882,813KB (5,000,000,000 bytes)"}, // past 32 bits: never cut short
    };
    for (const int format : {0, 1}) {
        Process().SizeFormat = format;
        for (const auto& [size, text] : sizes) {
            EXPECT_EQ(GeneralSizeText(size), text) << "SizeFormat " << format;
            EXPECT_EQ(Process().SizeFormat, format);
        }
    }
    // And on the page, for real files.
    for (const auto& [size, text] :
         {std::pair<size_t, const char*>{1023, "1,023 bytes"}, {1024, "1KB (1,024 bytes)"}}) {
        const auto entry = EntryOf(m_dir.write("f" + std::to_string(size), std::string(size, 'x')));
        Run(entry, [&](CFileDetails& sheet) { EXPECT_EQ(TextOf(sheet.Page(0), IDC_GENERAL_SIZE), text); });
    }
}

TEST_F(DetailsUiTest, LocationIsTheFolderAndTheRootKeepsItsSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/SETUP.EXE", "/"},
        {"/opt/release/bin/tool.exe", "/opt/release/bin"},
        {"tool.exe", ""},
    };
    for (const auto& [path, location] : cases) {
        Run(CFileEntry::Create(path), [&](CFileDetails& sheet) {
            EXPECT_EQ(PageNames(sheet), kGeneralOnly) << path;
            EXPECT_EQ(TextOf(sheet.Page(0), IDC_GENERAL_LOCATION), location) << path;
            EXPECT_EQ(TextOf(sheet.Page(0), IDC_GENERAL_VERSION), "") << path;
        });
    }
}

TEST_F(DetailsUiTest, VersionPageShowsTheFirstTranslation)
{
    const auto entry = EntryOf(PeBuilder().Version(FullVersion()).WriteTo(m_dir.path(), "full.exe"));
    Run(entry, [&](CFileDetails& sheet) {
        CFileDetailsPage* page = sheet.Page(1);
        ASSERT_FALSE(page->IsFilled()); // a page is filled when it is first shown
        Activate(sheet, IDD_FILE_VERSION);
        ASSERT_TRUE(page->IsFilled());
        EXPECT_EQ(TextOf(page, IDC_VERSION_FILE_VERSION), "4.0.0.1380");
        EXPECT_EQ(TextOf(page, IDC_VERSION_PRODUCT_VERSION), "1.0.0.2");
        EXPECT_EQ(TextOf(page, IDC_VERSION_DESCRIPTION), "A test image");
        EXPECT_EQ(TextOf(page, IDC_VERSION_COPYRIGHT), "Copyright (C) Nobody");

        const QTreeWidget* list = Control<QTreeWidget>(page, IDC_VERSION_OTHER_LIST);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Rows(list, 0), (std::vector<std::string>{"CompanyName", "FileVersion", "ProductName"}));
        EXPECT_EQ(Rows(list, 1), (std::vector<std::string>{"Orrindale", "4, 0, 0, 1380", "Tavrel Test"}));
        ASSERT_EQ(list->columnCount(), 2);
        EXPECT_EQ(list->headerItem()->text(0).toStdString(), "Item Name:");
        EXPECT_EQ(list->headerItem()->text(1).toStdString(), "Value:");
        EXPECT_FALSE(list->header()->sectionsClickable());
        const int usable =
            list->width() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        EXPECT_GT(usable, 100);
        EXPECT_EQ(list->columnWidth(0), usable / 2);
        EXPECT_EQ(list->columnWidth(1), 3 * usable / 2);
    });
}

TEST_F(DetailsUiTest, VersionPageLeavesEmptyWhatTheFileLacks)
{
    struct Case {
        const char* what;
        VersionResource version;
        const char* fileVersion;
        const char* productVersion;
    };
    VersionResource noFileVersion = FullVersion();
    noFileVersion.versions[0] = noFileVersion.versions[1] = 0;
    const Case cases[] = {
        {"numbers only", NumericVersion({1, 2, 3, 4}, {5, 6, 7, 8}), "1.2.3.4", "5.6.7.8"},
        {"zero file version", noFileVersion, "", "1.0.0.2"},
    };
    for (const Case& c : cases) {
        const auto entry = EntryOf(PeBuilder().Version(c.version).WriteTo(m_dir.path(), "v.exe"));
        Run(entry, [&](CFileDetails& sheet) {
            CFileDetailsPage* page = Activate(sheet, IDD_FILE_VERSION);
            ASSERT_NE(page, nullptr) << c.what;
            EXPECT_EQ(TextOf(page, IDC_VERSION_FILE_VERSION), c.fileVersion) << c.what;
            EXPECT_EQ(TextOf(page, IDC_VERSION_PRODUCT_VERSION), c.productVersion) << c.what;
            const QTreeWidget* list = Control<QTreeWidget>(page, IDC_VERSION_OTHER_LIST);
            if (c.version.translations.empty()) {
                EXPECT_EQ(TextOf(page, IDC_VERSION_DESCRIPTION), "") << c.what;
                EXPECT_EQ(list->columnCount(), 0) << c.what;
                EXPECT_EQ(list->topLevelItemCount(), 0) << c.what;
            } else {
                EXPECT_EQ(list->topLevelItemCount(), 3) << c.what;
            }
        });
    }
}

TEST_F(DetailsUiTest, DependentFilesListsEveryModuleOnceButTheFileItself)
{
    const testutil::TempDir other;
    const std::string exe =
        PeBuilder().Import("tavrel-b.dll").Import("Tavrel-A.dll").WriteTo(m_dir.path(), "app.exe");
    PeBuilder().Dll().Import("TAVREL-B.DLL").Import("app.exe").WriteTo(m_dir.path(), "Tavrel-A.dll");
    PeBuilder().Dll().Import("tavrel-a.dll").Import("tavrel-c.dll").WriteTo(m_dir.path(), "tavrel-b.dll");
    PeBuilder().Dll().WriteTo(m_dir.path(), "tavrel-c.dll");
    PeBuilder().Dll().WriteTo(m_dir.path(), "lonely.dll");
    const std::string lonely = m_dir.file("lonely.dll");

    const auto entry = EntryOf(exe);
    Run(entry, [&](CFileDetails& sheet) {
        ASSERT_EQ(PageNames(sheet), kGeneralDependent);
        CFileDetailsPage* page = Activate(sheet, IDD_FILE_DEPENDENT);
        const QTreeWidget* list = Control<QTreeWidget>(page, IDC_DEPENDENT_LIST);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Rows(list),
                  (std::vector<std::string>{m_dir.file("Tavrel-A.dll"), m_dir.file("tavrel-b.dll"),
                                            m_dir.file("tavrel-c.dll")}));
        EXPECT_EQ(Rows(list, 1), (std::vector<std::string>(3, "file's folder")));
        ASSERT_EQ(list->columnCount(), 2);
        EXPECT_EQ(list->headerItem()->text(0).toStdString(), "File");
        EXPECT_EQ(list->headerItem()->text(1).toStdString(), "Found");
        EXPECT_FALSE(list->header()->sectionsClickable());
        const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1), list->width() - 2 * scrollBar);
    });
    // A module that imports nothing gets the page with its columns and no rows.
    Run(EntryOf(lonely), [&](CFileDetails& sheet) {
        const QTreeWidget* list =
            Control<QTreeWidget>(Activate(sheet, IDD_FILE_DEPENDENT), IDC_DEPENDENT_LIST);
        EXPECT_EQ(list->columnCount(), 2);
        EXPECT_EQ(list->topLevelItemCount(), 0);
    });
}

// What a release is missing: a module no folder holds, one built for another machine (not
// walked further), and a file of the name that is no module, each once, between the found ones.
TEST_F(DetailsUiTest, DependentFilesShowsWhatIsMissingAndMissingOnlyLeavesThat)
{
    const std::string exe = PeBuilder()
                                .Pe32Plus()
                                .Machine(0x8664)
                                .Import("tavrel-a.dll")
                                .Import("missing8.dll")
                                .Import("tavrel-x86.dll")
                                .Import("tavrel-gone.dll")
                                .WriteTo(m_dir.path(), "app.exe");
    PeBuilder().Pe32Plus().Machine(0x8664).Dll().Import("MISSING8.DLL").WriteTo(m_dir.path(), "tavrel-a.dll");
    PeBuilder().Machine(0x014C).Dll().Import("tavrel-deeper.dll").WriteTo(m_dir.path(), "tavrel-x86.dll");
    PeBuilder().Machine(0x014C).Dll().WriteTo(m_dir.path(), "tavrel-deeper.dll");
    m_dir.write("tavrel-gone.dll", "not a PE image");

    Run(EntryOf(exe), [&](CFileDetails& sheet) {
        auto* page = static_cast<CFileDependent*>(Activate(sheet, IDD_FILE_DEPENDENT));
        const QTreeWidget* list = page->List();
        EXPECT_EQ(Rows(list),
                  (std::vector<std::string>{m_dir.file("tavrel-a.dll"), m_dir.file("tavrel-gone.dll"),
                                            m_dir.file("tavrel-x86.dll"), "MISSING8.DLL"}));
        EXPECT_EQ(Rows(list, 1), (std::vector<std::string>{"file's folder", "not a module",
                                                           "wrong machine (x86)", "not found"}));
        const std::vector<DependentRow>& rows = sheet.Examined().dependents;
        ASSERT_EQ(rows.size(), 4u);
        // Named first, depth first, by the module that needs it too.
        const QString missing = CFileDependent::ToolTipText(rows[3]);
        EXPECT_TRUE(missing.contains(QStringLiteral("MISSING8.DLL was not found. Looked in:\n") +
                                     QString::fromStdString(m_dir.path())))
            << missing.toStdString();
        EXPECT_TRUE(missing.endsWith(QStringLiteral("Needed by: ") +
                                     QString::fromStdString(m_dir.file("tavrel-a.dll"))))
            << missing.toStdString();
        EXPECT_TRUE(CFileDependent::ToolTipText(rows[2]).contains(
            QStringLiteral("Built for x86; it is needed for x64.")));

        QCheckBox* missingOnly = Control<QCheckBox>(page, IDC_DEPENDENT_MISSING_ONLY);
        ASSERT_NE(missingOnly, nullptr);
        EXPECT_EQ(missingOnly->text().toStdString(), "&Missing only");
        missingOnly->setChecked(true);
        const auto shown = [&] {
            std::vector<bool> out;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                out.push_back(!list->topLevelItem(i)->isHidden());
            return out;
        };
        EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true}));
        missingOnly->setChecked(false);
        EXPECT_EQ(shown(), (std::vector<bool>(4, true)));
    });
}

// The sheet opens the examined file once for all its pages, and walks its modules once: the
// Dependent Files page shows the rows of that walk. inotify sees every open of the file.
TEST_F(DetailsUiTest, TheSheetReadsTheExaminedFileOnce)
{
    const std::string exe = PeBuilder()
                                .Import("tavrel-a.dll")
                                .Version(FullVersion())
                                .IconGroup(1, {MakeDib(32, 32, 32, TestPattern)})
                                .WriteTo(m_dir.path(), "app.exe");
    PeBuilder().Dll().WriteTo(m_dir.path(), "tavrel-a.dll");
    const auto entry = EntryOf(exe);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, exe.c_str(), IN_OPEN), 0);
    const auto opens = [&] {
        size_t count = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
            count += size_t(n) / sizeof(inotify_event); // no names: each event is a bare header
        return count;
    };
    Run(entry, [&](CFileDetails& sheet) {
        ASSERT_EQ(PageNames(sheet), kAllPages);
        Activate(sheet, IDD_FILE_GENERAL);
        Activate(sheet, IDD_FILE_VERSION);
        EXPECT_EQ(TextOf(sheet.Page(0), IDC_GENERAL_VERSION), "4.0.0.1380");
        EXPECT_EQ(opens(), 1u);
        Activate(sheet, IDD_FILE_DEPENDENT);
        EXPECT_EQ(opens(), 0u);
    });
    ::close(watch);
}

TEST_F(DetailsUiTest, PagesAreFilledOnceOnly)
{
    const std::string exe =
        PeBuilder().Import("tavrel-a.dll").Version(FullVersion()).WriteTo(m_dir.path(), "app.exe");
    const std::string dll = PeBuilder().Dll().WriteTo(m_dir.path(), "tavrel-a.dll");
    auto entry = EntryOf(exe);
    Run(entry, [&](CFileDetails& sheet) {
        Activate(sheet, IDD_FILE_DEPENDENT);
        const auto* list = Control<QTreeWidget>(sheet.Page(2), IDC_DEPENDENT_LIST);
        ASSERT_EQ(Rows(list), std::vector<std::string>{dll});
        // What a refill would change: the module is gone, the entry has another size.
        const std::string size = TextOf(sheet.Page(0), IDC_GENERAL_SIZE);
        std::filesystem::remove(dll);
        entry->m_nSize += 123456789;
        Activate(sheet, IDD_FILE_GENERAL);
        Activate(sheet, IDD_FILE_VERSION);
        Activate(sheet, IDD_FILE_DEPENDENT);
        Activate(sheet, IDD_FILE_GENERAL);
        EXPECT_EQ(Rows(list), std::vector<std::string>{dll});
        EXPECT_EQ(TextOf(sheet.Page(0), IDC_GENERAL_NAME), "app.exe");
        EXPECT_EQ(TextOf(sheet.Page(0), IDC_GENERAL_SIZE), size);
    });
}

TEST_F(DetailsUiTest, DoubleClickOpensANestedSheetForTheModuleUnderTheMouse)
{
    // The second module's name is not UTF-8: the nested sheet must still get its exact path.
    const std::string latin1 = "tavrel-\xE9.dll";
    const std::string exe =
        PeBuilder().Import(latin1).Import("tavrel-a.dll").WriteTo(m_dir.path(), "app.exe");
    const std::string dll = PeBuilder().Dll().WriteTo(m_dir.path(), "tavrel-a.dll");
    const std::string odd = PeBuilder().Dll().WriteTo(m_dir.path(), latin1);
    const auto entry = EntryOf(exe);
    auto doubleClick = [](QTreeWidget* list, QPoint at) {
        // A user's double click: a click, then the second press that the system makes a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    Run(entry, [&](CFileDetails& sheet) {
        auto* page = static_cast<CFileDependent*>(Activate(sheet, IDD_FILE_DEPENDENT));
        QTreeWidget* list = page->List();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        const QRect first = list->visualItemRect(list->topLevelItem(0));
        const QRect second = list->visualItemRect(list->topLevelItem(1));

        m_actions.push_back([&](CFileDetails& nested) {
            EXPECT_EQ(nested.parentWidget(), page);
            EXPECT_EQ(TextOf(nested.Page(0), IDC_GENERAL_NAME), "tavrel-a.dll");
            EXPECT_EQ(TextOf(nested.Page(0), IDC_GENERAL_LOCATION), m_dir.path());
        });
        doubleClick(list, first.center());
        m_actions.push_back([&](CFileDetails& nested) { EXPECT_EQ(nested.FileEntry()->Name(), latin1); });
        doubleClick(list, second.center());
        EXPECT_EQ(m_runs, (std::vector<std::string>{exe, dll, odd}));

        doubleClick(list,
                    QPoint(first.center().x(), second.bottom() + 3 * second.height())); // beside the rows
        std::filesystem::remove(dll);
        doubleClick(list, first.center()); // the module was deleted since
        EXPECT_EQ(m_runs.size(), 3u);
    });
}

TEST_F(DetailsUiTest, F1OnEveryPageAsksForTheDetailsTopic)
{
    const auto entry = EntryOf(PeBuilder().Version(FullVersion()).WriteTo(m_dir.path(), "full.exe"));
    Run(entry, [&](CFileDetails& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        for (const unsigned id : {IDD_FILE_GENERAL, IDD_FILE_VERSION, IDD_FILE_DEPENDENT}) {
            CFileDetailsPage* page = Activate(sheet, id);
            page->setFocus();
            QTest::keyClick(page, Qt::Key_F1);
        }
    });
    EXPECT_EQ(m_helpTopics, (std::vector<unsigned>{200, 200, 200}));
}

TEST_F(DetailsUiTest, FileDetailsCommandShowsTheFirstSelectedRow)
{
    CTavrelView view{ViewSetup()};
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        win::WIN32_FIND_DATA data;
        const std::string path = m_dir.write(name, name);
        ASSERT_TRUE(FindFile(path, data));
        view.FileList().AddFileEntry(CListControl::kAppend, data, path);
    }
    view.OnCmdMsg(ID_FILE_DETAILS);
    EXPECT_TRUE(m_runs.empty()); // nothing selected

    view.List().SetSelected(2, true);
    view.List().SetSelected(1, true);
    const CFileEntry* shown = nullptr;
    m_actions.push_back([&](CFileDetails& sheet) {
        shown = sheet.FileEntry();
        EXPECT_EQ(sheet.parentWidget(), &view);
    });
    view.OnCmdMsg(ID_FILE_DETAILS);
    EXPECT_EQ(shown, view.List().GetItemData(1));
    EXPECT_EQ(m_runs.size(), 1u);
}
