// The program in another language: a pseudo-translation of the shipped template (every text
// bracketed) is loaded as the program loads a translation, and the texts of the string table,
// of the model's tr() calls and of a dialog come out translated. Each test runs in a process of
// its own, so the string table is first loaded here, after the translation is installed.
#include "app/options_dialog.h"
#include "app/process_state.h"
#include "app/translations.h"
#include "gathering/gather_texts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class TranslationTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
#ifndef TAVREL_PSEUDO_QM_DIR
        GTEST_SKIP() << "lrelease not found (Debian package qt6-l10n-tools): no pseudo-translation was built";
#else
        m_folder = QStringLiteral(TAVREL_PSEUDO_QM_DIR);
#endif
    }
    QString m_folder;
};

TEST_F(TranslationTest, LanguageWithoutTranslationStaysEnglish)
{
    CTranslations translations;
    EXPECT_FALSE(translations.Install(QLocale(QLocale::German, QLocale::Germany), {m_folder}));
    EXPECT_EQ(LoadResString(IDS_COL_SIZE), "Size");
    EXPECT_EQ(GatherStopButtonText(), QStringLiteral("Stop"));
}

TEST_F(TranslationTest, TranslatedTextsComeFromTheStringTableTrAndDialogs)
{
    CTranslations translations;
    // The first folder holds none; the second holds the user's language.
    ASSERT_TRUE(
        translations.Install(QLocale(QLocale::Esperanto), {QStringLiteral("/nonexistent"), m_folder}));

    EXPECT_EQ(LoadResString(IDS_COL_SIZE), "[Size]");
    // A command's prompt and tooltip are translated each on its own line.
    EXPECT_EQ(ResStringPrompt(ID_CHANGE_DATES), "[Change date info for selected items]");
    EXPECT_EQ(ResStringTip(ID_CHANGE_DATES), "[Change Date]");

    EXPECT_EQ(GatherStopButtonText(), QStringLiteral("[Stop]"));
    // A count in a translated text is still written by the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GatherProgressText(100000), QStringLiteral("[Adding files: 100,000 so far]"));
    QLocale::setDefault(QLocale::system());

    ScopedProcessState state;
    COptionsDialog dialog(nullptr);
    QStringList titles;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        titles << box->title();
    EXPECT_TRUE(titles.contains(QStringLiteral("[Display options]")))
        << titles.join(QLatin1Char('|')).toStdString();
    const auto* kb = dialog.findChild<QCheckBox*>(QString::number(IDC_SIZE_IN_KB));
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->text(), QStringLiteral("[Display file sizes in &KB]"));
}

} // namespace
