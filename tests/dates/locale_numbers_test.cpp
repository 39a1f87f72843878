// Numbers in the window follow the user's locale (a size of 26,705,920 bytes reads 26.080 KB under
// de_DE); export, printing and saved files keep their fixed commas.
#include "core/display_formats.h"
#include "details/file_general_text.h"
#include "filelist/file_list.h"
#include "filelist/format.h"
#include "filelist/list_model.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(LocaleNumbers, TheWindowsSizesGroupAsTheLocaleDoesAndTheFixedFormsDoNot)
{
    const QLocale was;
    struct Case {
        QLocale locale;
        const char* kilobytes;
        const char* bytes;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "26.080", "26.705.920"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "26,080", "26,705,920"},
        {QLocale::c(), "26,080", "26,705,920"},
    };
    constexpr uint64_t kSize = 26'705'920;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        CFileList files;
        win::WIN32_FIND_DATA data;
        data.nFileSize = kSize;
        data.cFileName = "big.bin";
        files.AddNewFileEntry(data, "/nowhere/big.bin");
        CListModel model(files);
        EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString().toStdString().substr(0, 6),
                  c.kilobytes);
        EXPECT_NE(GeneralSizeText(kSize).find(c.bytes), std::string::npos) << GeneralSizeText(kSize);
        // The fixed form, for export, printing and saved files.
        EXPECT_EQ(FormatFileSize(kSize, SizeStyle::Bytes), "26,705,920");
        CRowFormatter rows(DisplayFormats{1, SizeStyle::Kilobytes});
        std::string exported;
        rows.AppendSize(exported, kSize);
        EXPECT_EQ(exported.substr(0, 6), "26,080");
    }
    QLocale::setDefault(was);
}

} // namespace
