#include "gathering/dialog_filter.h"
#include "gathering/file_names.h"
#include "platform/path_rules.h"

#include <gtest/gtest.h>

TEST(FileNames, ExtensionAndExecutableTest)
{
    struct Case {
        const char* name;
        const char* extension;
        bool executable;
    };
    const Case cases[] = {
        {"setup.EXE", "EXE", true},
        {"shell32.dll", "dll", true},
        {"Control.Cpl", "Cpl", true},
        {"readme.txt", "txt", false},
        {"exe", "", false},
        {"x.exe.bak", "bak", false},
        {"tool.exe copy", "exe", true},
        {"a.b c.d", "d", false},
        {"name.", "", false},
        {"/data/v1.2/readme", "", false},
        {"/data/v1.2/app.scr", "scr", true},
        {"vbx.VBX", "VBX", true},
        {"screen.qtc", "qtc", true},
        {"archive.exex", "exex", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(IsExecutableName(c.name), c.executable) << c.name;
    }
}

TEST(FileNames, FolderPart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/file.txt", "/data"}, {"/a.txt", "/"},
        {"report.txt", ""},          {"", ""},
        {"/data/sub/", "/data/sub"}, {"/data//file.txt", "/data"},
        {"//file.txt", "/"},         {"rel/file.txt", "rel"},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(GetFolderPart(path), folder) << path;
}

TEST(FileNames, DialogFilterInQtForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"All files (*.*)|*.*||", "All files (*)"},
        {"File List files (*.flt)|*.flt||", "File List files (*.flt)"},
        {"Data files (*.dat)|*.dat|All files (*.*)|*.*||", "Data files (*.dat);;All files (*)"},
        {"Programs|*.exe;*.dll||", "Programs (*.exe *.dll)"},
        {"", ""},
    };
    for (const auto& [resource, qt] : cases)
        EXPECT_EQ(QtFilterFromResource(QString::fromUtf8(resource)).toStdString(), qt) << resource;
}
