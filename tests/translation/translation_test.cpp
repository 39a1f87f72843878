// The program in another language: a pseudo-translation of the shipped template (every text
// bracketed) is loaded as the program loads a translation, and the texts of the string table,
// of the model's tr() calls and of a dialog come out translated. Each test runs in a process of
// its own under ctest; the string table, translated once when first loaded, is first loaded by a
// test that has installed the pseudo-translation.
#include "app/about_dialog.h"
#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "app/options_dialog.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "core/translations.h"
#include "dates/set_dates_dialog.h"
#include "details/file_details.h"
#include "filelist/file_list.h"
#include "gathering/gather_texts.h"
#include "kit/app_services.h"
#include "kit/help_window.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "support/test_util.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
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

// A part of Qt's own widgets (a standard button, a tab bar's scroll buttons): its texts are Qt's,
// translated by Qt's translation of the language.
bool QtOwn(const QWidget& w)
{
    const QWidget* parent = w.parentWidget();
    if (const auto* box = qobject_cast<const QDialogButtonBox*>(parent))
        return box->standardButton(qobject_cast<QAbstractButton*>(const_cast<QWidget*>(&w))) !=
               QDialogButtonBox::NoButton;
    return qobject_cast<const QTabBar*>(parent) != nullptr;
}

// Every text a window shows that holds a word and is not bracketed by the pseudo-translation:
// captions, labels, buttons, group titles, tabs, column headings, menus, tooltips and names read
// aloud. Names of the product and its maker are the same in every language.
QStringList UntranslatedTexts(const QWidget& window)
{
    const QRegularExpression words(QStringLiteral("[A-Za-z]{2,}"));
    QStringList found;
    auto judge = [&](const QString& text, const QString& where) {
        const QString t = text.trimmed();
        if (t.isEmpty() || !words.match(t).hasMatch() || t.startsWith(QLatin1Char('[')))
            return;
        if (t == QLatin1String("Tavrel") || t == QLatin1String("Orrindale Software"))
            return;
        found << where + QStringLiteral(": ") + t;
    };
    QList<const QWidget*> widgets{&window};
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (!QtOwn(*w))
            widgets << w;
    for (const QWidget* w : widgets) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (w->isWindow())
            judge(w->windowTitle(), name + QStringLiteral(" title"));
        judge(w->toolTip(), name + QStringLiteral(" tooltip"));
        judge(w->accessibleName(), name + QStringLiteral(" accessible name"));
        if (const auto* label = qobject_cast<const QLabel*>(w))
            judge(label->text(), name);
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            judge(button->text(), name);
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            judge(group->title(), name);
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                judge(tabs->tabText(i), name + QStringLiteral(" tab"));
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model())
            for (int i = 0; i < view->model()->columnCount(); ++i)
                judge(view->model()->headerData(i, Qt::Horizontal).toString(),
                      name + QStringLiteral(" heading"));
        for (const QAction* action : w->actions()) {
            judge(action->text(), QStringLiteral("action"));
            judge(action->statusTip(), QStringLiteral("action status tip"));
            judge(action->toolTip(), QStringLiteral("action tooltip"));
        }
    }
    return found;
}

TEST_F(TranslationTest, LanguageWithoutTranslationStaysEnglishButQtsOwnPartsDoNot)
{
    CTranslations translations;
    EXPECT_FALSE(translations.Install(QLocale(QLocale::German, QLocale::Germany), {m_folder}));
    EXPECT_EQ(GatherStopButtonText(), QStringLiteral("Stop"));
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's own translations are not installed (Debian package qt6-translations-l10n)";
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

TEST_F(TranslationTest, TranslatedTextsComeFromTheStringTableTrAndDialogs)
{
    CTranslations translations;
    // The first folder holds none; the second holds the user's language.
    ASSERT_TRUE(
        translations.Install(QLocale(QLocale::Esperanto), {QStringLiteral("/nonexistent"), m_folder}));

    EXPECT_EQ(LoadResString(IDS_COL_SIZE), "[Size]");
    // A command's prompt and tooltip are translated each on its own line.
    EXPECT_EQ(ResStringPrompt(ID_CHANGE_DATES).toStdString(), "[Change date info for selected items]");
    EXPECT_EQ(ResStringTip(ID_CHANGE_DATES).toStdString(), "[Change Date]");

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

TEST_F(TranslationTest, EveryWindowShowsOnlyTranslatedTexts)
{
    CTranslations translations;
    ASSERT_TRUE(translations.Install(QLocale(QLocale::Esperanto), {m_folder}));
    ScopedProcessState state;
    testutil::TempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path()));

    CTavrelApp app;
    CMainFrame frame(&app.Document(), &app, &app.RecentFiles());
    frame.show();
    COptionsDialog options(&frame);
    CIntroDialog intro(&frame);
    CAboutDialog about(&frame);
    CSetDatesDialog setDates("file.exe", &frame);
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{&frame, &options, &intro, &about, &setDates})
        EXPECT_EQ(UntranslatedTexts(*window).join(QLatin1Char('\n')).toStdString(), "")
            << window->metaObject()->className();

    // The File Details sheet with all its pages needs a program with a version resource.
    const std::string program = "/usr/lib/python3/dist-packages/distlib/w64.exe";
    win::WIN32_FIND_DATA data;
    if (!FindFile(program, data))
        GTEST_SKIP() << "python3-distlib is not installed: the File Details sheet was not opened";
    const auto entry = CFileEntry::Create(program, data.cFileName);
    CFileList::CopyFindData(*entry, data);
    const CFileDetails sheet(entry.get(), &frame);
    ASSERT_EQ(sheet.PageCount(), 3);
    EXPECT_EQ(UntranslatedTexts(sheet).join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace

TEST_F(TranslationTest, HelpPagesComeFromTheTranslationWhenItBringsThem)
{
    // A translation with one page of the help translated: that page is shown from it, the others
    // stay the bundled English ones.
    testutil::TempDir dir;
    const QDir folder(QString::fromStdString(dir.path()));
    ASSERT_TRUE(QFile::copy(m_folder + QStringLiteral("/tavrel_eo.qm"),
                            folder.filePath(QStringLiteral("tavrel_eo.qm"))));
    ASSERT_TRUE(folder.mkpath(QStringLiteral("help/eo")));
    const std::string page = dir.write("help/eo/contents.html", "<html><body>[Enhavo]</body></html>");

    CTranslations translations;
    ASSERT_TRUE(translations.Install(QLocale(QLocale::Esperanto), {folder.path()}));
    EXPECT_EQ(translations.HelpFolder(), folder.filePath(QStringLiteral("help/eo")));
    CAppServices services;
    services.SetHelpFolder(translations.HelpFolder());
    EXPECT_EQ(CHelpWindow::PageFor(HelpTopic::Contents), QUrl::fromLocalFile(QString::fromStdString(page)));
    EXPECT_EQ(CHelpWindow::PageFor(HelpTopic::Options), QUrl(QStringLiteral("qrc:/help/options.html")));

    // Without pages of its own a translation leaves the help in English.
    CTranslations bare;
    ASSERT_TRUE(bare.Install(QLocale(QLocale::Esperanto), {m_folder}));
    EXPECT_EQ(bare.HelpFolder(), QString());
}
