#include "details/type_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FileType, DescriptionTypeIndexAndStockIconByExtension)
{
    struct Case {
        std::string path;
        std::string description;
        int typeIndex;
        int stockIcon; // 0: no icon at all
    };
    const std::vector<Case> cases = {
        {"/tools/README.TXT", "Text File", 16, 716},
        {"/tools/readme.txt", "Text File", 16, 716},
        {"/lib/Shell.DLL", "Application Extension", 2, 702},
        {"/lib/kernel.sys", "Application Extension", 2, 702},
        {"/lib/driver.386", "Virtual Device Driver", 2, 702},
        {"/x/clip.MoV", "QuickTime Movie", 15, 715},
        {"/x/setup.inf", "Setup Information", 8, 708},
        {"/x/font.ttf", "True Type Font File", 5, 705},
        {"/x/archive.tar.zip", "Zip File", 19, 719},
        {"/x/report.xyz", "xyz File", 0, 700},
        {"/x/REPORT.XYZ", "XYZ File", 0, 700},
        {"/x/data.", " File", 0, 700},
        {"/x/.profile", "profile File", 0, 700},
        {"/x/notes.txt2", "txt2 File", 0, 700},
        {"/x/notes.tx", "tx File", 0, 700},
        {"/Old.Files/notes", "Files/notes File", 0, 700},
        {"/x/Makefile", "", 0, 0},
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string description = "stale";
        int typeIndex = -5;
        FileIcon icon;
        icon.nStockId = 12;
        LookupFileType(c.path, description, typeIndex, icon, false);
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(typeIndex, c.typeIndex);
        EXPECT_EQ(icon.nStockId, c.stockIcon);
        EXPECT_EQ(icon.IsNull(), c.stockIcon == 0);
    }
}

TEST(FileType, OwnIconTypesFallBackToTheApplicationStockIcon)
{
    // None of these files exists, so none yields an icon of its own.
    for (const char* path : {"/nowhere/SETUP.EXE", "/nowhere/app.ico", "/nowhere/saver.scr"}) {
        for (bool large : {false, true}) {
            SCOPED_TRACE(path);
            std::string description;
            int typeIndex = 0;
            FileIcon icon;
            LookupFileType(path, description, typeIndex, icon, large);
            EXPECT_EQ(typeIndex, 1);
            EXPECT_EQ(icon.nStockId, 701);
        }
    }
    std::string description;
    int typeIndex = 0;
    FileIcon icon;
    LookupFileType("/nowhere/SETUP.EXE", description, typeIndex, icon, false);
    EXPECT_EQ(description, "Application");
}

} // namespace
