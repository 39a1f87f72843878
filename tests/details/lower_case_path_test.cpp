/*
 * Compares LowerCasePath's result with a table of paths, once for whole paths and once for folder
 * parts.
 */
#include "details/lower_case_path.h"

#include <gtest/gtest.h>

// Names are case-sensitive here, so the letter case of a path is kept.
TEST(LowerCasePath, KeepsLetterCaseAndCutsAsFolderOrPath)
{
    struct Case {
        const char* path;
        bool folderOnly;
        const char* result;
    };
    // A whole path loses its closing slash unless it is the root; a folder part ends before the
    // last slash, so "/a/b/" gives "/a/b".
    const Case cases[] = {
        {"/usr/Lib/Wine/", false, "/usr/Lib/Wine"},
        {"/usr/Lib/KERNEL32.DLL", false, "/usr/Lib/KERNEL32.DLL"},
        {"/", false, "/"},
        {"", false, ""},
        {"/Data/File.TXT", true, "/Data"},
        {"/File.TXT", true, "/"},
        {"File.TXT", true, ""},
        {"/a/b/", true, "/a/b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LowerCasePath(c.path, c.folderOnly), c.result) << c.path << " " << c.folderOnly;
}
