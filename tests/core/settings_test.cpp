#include "core/process_state.h"
#include "core/settings.h"
#include "support/test_util.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QString SettingsFile()
{
    return QSettings("Orrindale Software", "Tavrel").fileName();
}

void WriteRawSettingsFile(const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    QFile f(SettingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void ScrambleVariables()
{
    Process().ShowIntro = Process().SizeFormat = Process().DateFormat = Process().FilterNonExes =
        Process().DeepFileOpen = Process().PrintPath = Process().ExportPath = 77;
    Process().OpenFileFolder = Process().OpenFileListFolder = Process().OpenFileName =
        Process().OpenFileListName = "junk";
}

void ExpectDefaults()
{
    EXPECT_EQ(Process().ShowIntro, 1);
    EXPECT_EQ(Process().SizeFormat, 1);
    EXPECT_EQ(Process().DateFormat, 1);
    EXPECT_EQ(Process().FilterNonExes, 0);
    EXPECT_EQ(Process().DeepFileOpen, 0);
    EXPECT_EQ(Process().PrintPath, 1);
    EXPECT_EQ(Process().ExportPath, 1);
    EXPECT_EQ(Process().OpenFileFolder, DefaultDocumentsFolder());
    EXPECT_EQ(Process().OpenFileListFolder, DefaultDocumentsFolder());
    EXPECT_EQ(Process().OpenFileName, "");
    EXPECT_EQ(Process().OpenFileListName, "");
}

// Each test gets a settings folder of its own: ctest runs tests in parallel processes, which would
// otherwise share one file.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.path()));
        ASSERT_TRUE(SettingsFile().startsWith(QString::fromStdString(m_dir.path())));
        ASSERT_FALSE(QFile::exists(SettingsFile()));
    }
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

  private:
    testutil::TempDir m_dir;
};

TEST_F(SettingsTest, FirstRunGivesDefaults)
{
    ScrambleVariables();
    LoadSettings();
    ExpectDefaults();
    EXPECT_FALSE(DefaultDocumentsFolder().empty());
    EXPECT_TRUE(QDir(QFile::decodeName(DefaultDocumentsFolder().c_str())).exists());

    // Settings saved and then deleted behind the program's back: the next load starts afresh and
    // keeps nothing of what it had read or written before.
    ScrambleVariables();
    SaveSettings();
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    ScrambleVariables();
    LoadSettings();
    ExpectDefaults();
}

TEST_F(SettingsTest, RoundTripKeepsEveryValueAndPathBytes)
{
    Process().ShowIntro = 0;
    Process().SizeFormat = 0;
    Process().DateFormat = 3;
    Process().FilterNonExes = 1;
    Process().DeepFileOpen = 1;
    Process().PrintPath = 0;
    Process().ExportPath = 0;
    Process().OpenFileFolder = "/home/j\xc3\xbcrgen/Releases, 2024";  // UTF-8 with a comma
    Process().OpenFileListFolder = "/data/\xff\xfe latin1 \xe9t\xe9"; // not UTF-8
    Process().OpenFileName = "=[odd] name;#.txt";
    Process().OpenFileListName = std::string("nul\0inside", 10);
    const std::string folder = Process().OpenFileFolder, listFolder = Process().OpenFileListFolder,
                      name = Process().OpenFileName, listName = Process().OpenFileListName;
    SaveSettings();

    ScrambleVariables();
    LoadSettings();
    EXPECT_EQ(Process().ShowIntro, 0);
    EXPECT_EQ(Process().SizeFormat, 0);
    EXPECT_EQ(Process().DateFormat, 3);
    EXPECT_EQ(Process().FilterNonExes, 1);
    EXPECT_EQ(Process().DeepFileOpen, 1);
    EXPECT_EQ(Process().PrintPath, 0);
    EXPECT_EQ(Process().ExportPath, 0);
    EXPECT_EQ(Process().OpenFileFolder, folder);
    EXPECT_EQ(Process().OpenFileListFolder, listFolder);
    EXPECT_EQ(Process().OpenFileName, name);
    EXPECT_EQ(Process().OpenFileListName, listName);

    // The values live under their own names in group Settings; valid UTF-8 stays readable text.
    QSettings raw("Orrindale Software", "Tavrel");
    EXPECT_EQ(raw.value("Settings/DateFormat").toInt(), 3);
    EXPECT_EQ(raw.value("Settings/OpenFileFolder").toString(), QString::fromUtf8(folder.c_str()));
}

TEST_F(SettingsTest, CorruptOrUnreadableFileGivesDefaults)
{
    const QByteArray corrupt[] = {
        QByteArray("\x00\x01\x02\xff\xfe[[[[Settings\n=\n\x00", 17),
        QByteArray("[Settings\nShowIntro"),
        QByteArray(4096, '\xff'),
    };
    for (const QByteArray& bytes : corrupt) {
        WriteRawSettingsFile(bytes);
        ScrambleVariables();
        LoadSettings();
        ExpectDefaults();
        EXPECT_FALSE(ReadWindowPlacement());
    }

    // A folder where the file belongs cannot be read or written: defaults, and saving is harmless.
    std::filesystem::remove_all(QFile::encodeName(SettingsFile()).toStdString());
    QDir().mkpath(SettingsFile());
    ScrambleVariables();
    LoadSettings();
    ExpectDefaults();
    SaveSettings();
    WriteWindowPlacement(win::WINDOWPLACEMENT{});
    EXPECT_FALSE(ReadWindowPlacement());
}

TEST_F(SettingsTest, WrongTypesFallBackPerValue)
{
    WriteRawSettingsFile("[Settings]\n"
                         "ShowIntro=abc\n"              // text for a number
                         "SizeFormat=0\n"               // usable
                         "DateFormat=99999999999\n"     // beyond an int
                         "FilterNonExes=1, 2\n"         // a list
                         "DeepFileOpen=@ByteArray(1)\n" // bytes holding a number: usable
                         "PrintPath=-5\n"               // odd but a number: kept as stored
                         "ExportPath=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x12QRect)\n"
                         "OpenFileFolder=a, b\n"   // a list for a string
                         "OpenFileListFolder=42\n" // digits are a fine folder name
                         "OpenFileName=@Variant(garbage)\n"
                         "OpenFileListName=plain\n");
    ScrambleVariables();
    LoadSettings();
    EXPECT_EQ(Process().ShowIntro, 1);
    EXPECT_EQ(Process().SizeFormat, 0);
    EXPECT_EQ(Process().DateFormat, 1);
    EXPECT_EQ(Process().FilterNonExes, 0);
    EXPECT_EQ(Process().DeepFileOpen, 1);
    EXPECT_EQ(Process().PrintPath, -5);
    EXPECT_EQ(Process().ExportPath, 1);
    EXPECT_EQ(Process().OpenFileFolder, DefaultDocumentsFolder());
    EXPECT_EQ(Process().OpenFileListFolder, "42");
    EXPECT_EQ(Process().OpenFileName, "");
    EXPECT_EQ(Process().OpenFileListName, "plain");
}

TEST(WindowPlacementRecord, EncodesLittleEndianAndDecodesOnlyExactly44Bytes)
{
    win::WINDOWPLACEMENT wp;
    wp.flags = 2;
    wp.showCmd = win::kShowMaximized;
    wp.ptMinPositionX = -1;
    wp.ptMinPositionY = -1;
    wp.ptMaxPositionX = -8;
    wp.ptMaxPositionY = 0x12345678;
    wp.rcNormalLeft = -1920;
    wp.rcNormalTop = 10;
    wp.rcNormalRight = 800;
    wp.rcNormalBottom = 600;
    const auto bytes = EncodeWindowPlacement(wp);
    EXPECT_EQ(bytes[0], 44);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[12], 0xFF);
    EXPECT_EQ(bytes[15], 0xFF);
    EXPECT_EQ(bytes[24], 0x78);
    EXPECT_EQ(bytes[27], 0x12);
    EXPECT_EQ(bytes[28], 0x80); // -1920 = 0xFFFFF880
    EXPECT_EQ(bytes[29], 0xF8);

    const std::string s(bytes.begin(), bytes.end());
    const auto back = DecodeWindowPlacement(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(EncodeWindowPlacement(*back), bytes);
    EXPECT_EQ(back->rcNormalLeft, -1920);
    EXPECT_EQ(back->ptMaxPositionY, 0x12345678);

    for (size_t size : {0u, 40u, 43u, 45u, 48u})
        EXPECT_FALSE(DecodeWindowPlacement((s + std::string(8, '\0')).substr(0, size))) << size;
}

TEST_F(SettingsTest, PlacementIsStoredAndWrongSizesAreIgnored)
{
    EXPECT_FALSE(ReadWindowPlacement());
    win::WINDOWPLACEMENT wp;
    wp.showCmd = win::kShowNormal;
    wp.rcNormalLeft = 5;
    wp.rcNormalTop = 6;
    wp.rcNormalRight = 700;
    wp.rcNormalBottom = 500;
    WriteWindowPlacement(wp);
    const auto back = ReadWindowPlacement();
    ASSERT_TRUE(back);
    EXPECT_EQ(EncodeWindowPlacement(*back), EncodeWindowPlacement(wp));

    // The placement does not disturb the other values and they do not disturb it.
    SaveSettings();
    EXPECT_TRUE(ReadWindowPlacement());

    for (int size : {40, 48}) {
        QSettings("Orrindale Software", "Tavrel")
            .setValue("Settings/WindowPlacement", QByteArray(size, '\x01'));
        EXPECT_FALSE(ReadWindowPlacement()) << size;
    }
    QSettings("Orrindale Software", "Tavrel").setValue("Settings/WindowPlacement", QString(44, QChar('x')));
    EXPECT_FALSE(ReadWindowPlacement()) << "text is not a placement record";
}

// A corrupt file must not keep the program from storing its settings at the next exit.
TEST_F(SettingsTest, SavingReplacesACorruptFile)
{
    WriteRawSettingsFile(QByteArray(4096, '\xff'));
    LoadSettings();
    Process().DateFormat = 2;
    Process().OpenFileName = "kept.txt";
    SaveSettings();
    ScrambleVariables();
    LoadSettings();
    EXPECT_EQ(Process().DateFormat, 2);
    EXPECT_EQ(Process().OpenFileName, "kept.txt");
    EXPECT_EQ(Process().ShowIntro, 1);
}

} // namespace
