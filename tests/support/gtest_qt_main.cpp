// Test entry point: one QApplication on the offscreen platform for every test program, so widget
// tests need no display, and settings go to Qt's test location instead of the user's own.
#include "core/english_plurals.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const auto dir = std::filesystem::temp_directory_path() / "tavrel-test-runtime";
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // As the program: counted texts read in English where no translation is installed.
    CEnglishPlurals plurals;
    QCoreApplication::installTranslator(&plurals);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
