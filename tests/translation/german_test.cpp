// The shipped German translation, loaded as the program loads it under a German locale: no English
// word is left on the main window, its menus, any dialog or a help page; numbers group their
// digits the German way; every mnemonic is unique in its menu or window; and every caption fits
// the control that shows it at the size the window opens with.
#include "app/about_dialog.h"
#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "app/options_dialog.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "core/translations.h"
#include "dates/change_results_window.h"
#include "dates/set_dates_dialog.h"
#include "details/file_details.h"
#include "filelist/file_list.h"
#include "kit/app_services.h"
#include "kit/help_window.h"
#include "platform/find_data.h"
#include "support/test_util.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The words of the template's English texts that no German text uses: a window showing one of
// them shows English. Words both languages share (Version, System, Tavrel) are not among them.
QSet<QString> EnglishOnlyWords()
{
    const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    auto words = [&](const QString& path, const QString& element) {
        QSet<QString> found;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return found;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
                for (const auto& m :
                     word.globalMatch(xml.readElementText(QXmlStreamReader::IncludeChildElements)))
                    found.insert(m.captured().toLower());
        return found;
    };
    const QString folder = QStringLiteral(TAVREL_SOURCE_DIR "/translations/");
    QSet<QString> english = words(folder + QStringLiteral("tavrel.ts"), QStringLiteral("source"));
    english.subtract(words(folder + QStringLiteral("tavrel_de.ts"), QStringLiteral("translation")));
    return english;
}

QString Stripped(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
}

class GermanTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral(TAVREL_QM_DIR "/tavrel_de.qm")))
            GTEST_SKIP() << "lrelease not found (Debian package qt6-l10n-tools): tavrel_de.qm was not built";
        m_english = EnglishOnlyWords();
        ASSERT_FALSE(m_english.isEmpty());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(m_translations.Install(QLocale(), {QStringLiteral(TAVREL_QM_DIR)}));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_settings.path()));
    }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void Judge(const QString& text, const QString& where)
    {
        const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        for (const auto& m : word.globalMatch(Stripped(text)))
            if (m_english.contains(m.captured().toLower())) {
                m_found << where + QStringLiteral(": \"") + m.captured() + QStringLiteral("\" in ") + text;
                return;
            }
    }

    // German groups thousands with a dot: a comma between digit groups is an English number.
    void JudgeNumbers(const QString& text, const QString& where)
    {
        static const QRegularExpression englishGroups(QStringLiteral("\\d,\\d{3}(?!\\d)"));
        if (englishGroups.match(text).hasMatch())
            m_found << where + QStringLiteral(": ") + text;
    }

    // Every mnemonic of these texts, each at most once.
    void JudgeMnemonics(const QStringList& texts, const QString& where)
    {
        QHash<QChar, QString> seen;
        for (const QString& text : texts) {
            const QString t = QString(text).replace(QStringLiteral("&&"), QString());
            const qsizetype at = t.indexOf(QLatin1Char('&'));
            if (at < 0 || at + 1 >= t.size())
                continue;
            const QChar key = t.at(at + 1).toLower();
            if (seen.contains(key))
                m_found << where + QStringLiteral(": Alt+") + key + QStringLiteral(" on both \"") +
                               seen[key] + QStringLiteral("\" and \"") + text + QLatin1Char('"');
            seen.insert(key, text);
        }
    }

    void JudgeMenu(const QMenu& menu)
    {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            Judge(action->text(), QStringLiteral("menu ") + menu.title());
            Judge(action->statusTip(), QStringLiteral("status tip"));
            texts << action->text();
            if (action->menu())
                JudgeMenu(*action->menu());
        }
        JudgeMnemonics(texts, QStringLiteral("menu ") + menu.title());
    }

    void JudgeWindow(QWidget& window)
    {
        const QString where = QString::fromLatin1(window.metaObject()->className());
        window.show();
        Judge(window.windowTitle(), where + QStringLiteral(" title"));
        QStringList mnemonics;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&window) || w->window() != &window)
                continue;
            const QString name = where + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
            Judge(w->toolTip(), name + QStringLiteral(" tooltip"));
            Judge(w->accessibleName(), name + QStringLiteral(" accessible name"));
            Judge(w->accessibleDescription(), name + QStringLiteral(" accessible description"));
            QString caption;
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                caption = label->text();
                if (label->buddy())
                    mnemonics << caption;
                // A wrapped label needs its height at its width; one line needs its whole width.
                if (!caption.isEmpty() && label->pixmap().isNull()) {
                    const QSize hint = label->sizeHint();
                    const bool fits =
                        label->wordWrap()
                            ? label->height() >= label->heightForWidth(label->width())
                            : label->width() >= hint.width() && label->height() >= hint.height();
                    if (!fits)
                        m_clipped << name + QStringLiteral(" \"") + caption + QStringLiteral("\" has ") +
                                         QString::number(label->width()) + QLatin1Char('x') +
                                         QString::number(label->height()) + QStringLiteral(", needs ") +
                                         QString::number(hint.width()) + QLatin1Char('x') +
                                         QString::number(hint.height());
                }
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
                caption = button->text();
                mnemonics << caption;
                if (!caption.isEmpty() && (button->width() < button->sizeHint().width() ||
                                           button->height() < button->minimumSizeHint().height()))
                    m_clipped << name + QStringLiteral(" \"") + caption + QStringLiteral("\" has ") +
                                     QString::number(button->width()) + QStringLiteral(", needs ") +
                                     QString::number(button->sizeHint().width());
            } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
                caption = group->title();
                mnemonics << caption;
                if (group->width() < group->minimumSizeHint().width())
                    m_clipped << name + QStringLiteral(" \"") + caption + QStringLiteral("\" is too narrow");
            } else if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    Judge(tabs->tabText(i), name + QStringLiteral(" tab"));
            }
            Judge(caption, name);
            JudgeNumbers(caption, name);
            if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
                const QAbstractItemModel& model = *view->model();
                for (int i = 0; i < model.columnCount(); ++i)
                    Judge(model.headerData(i, Qt::Horizontal).toString(), name + QStringLiteral(" heading"));
                for (int r = 0; r < model.rowCount(); ++r)
                    for (int c = 0; c < model.columnCount(); ++c)
                        JudgeNumbers(model.index(r, c).data().toString(), name + QStringLiteral(" cell"));
            }
            for (const QAction* action : w->actions())
                if (!action->isSeparator())
                    Judge(action->text(), name + QStringLiteral(" action"));
        }
        JudgeMnemonics(mnemonics, where);
    }

    QString Found()
    {
        m_found.removeDuplicates();
        return m_found.join(QLatin1Char('\n'));
    }

    testutil::TempDir m_settings;
    CTranslations m_translations;
    QSet<QString> m_english;
    QStringList m_found, m_clipped;
};

TEST_F(GermanTest, NoEnglishLeftAndEveryCaptionFits)
{
    ScopedProcessState state;
    CTavrelApp app;
    CMainFrame frame(&app.Document(), &app, &app.RecentFiles());
    JudgeWindow(frame);
    QStringList bar;
    for (const QAction* action : frame.menuBar()->actions()) {
        bar << action->text();
        Judge(action->text(), QStringLiteral("menu bar"));
        if (action->menu())
            JudgeMenu(*action->menu());
    }
    JudgeMnemonics(bar, QStringLiteral("menu bar"));

    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<COptionsDialog>(&frame));
    windows.push_back(std::make_unique<CIntroDialog>(&frame));
    windows.push_back(std::make_unique<CAboutDialog>(&frame));
    windows.push_back(std::make_unique<CSetDatesDialog>("Bericht.odt", &frame));
    windows.push_back(std::make_unique<CHelpWindow>(&frame));
    windows.push_back(std::make_unique<CChangeResultsWindow>(
        &frame, QStringLiteral("2 Dateien nicht geändert"),
        std::vector<CChangeResultsWindow::File>{{"/tmp/a", QStringLiteral("a"), QStringLiteral("/tmp"),
                                                 QCoreApplication::translate("ChangeDates", "read-only")}},
        [](const std::vector<std::string>&) {}));
    // The File Details sheet of a Windows program (a version resource) and of an ELF program.
    std::vector<std::unique_ptr<CFileEntry>> entries;
    for (const std::string program : {"/usr/lib/python3/dist-packages/distlib/w64.exe", "/bin/ls"}) {
        win::WIN32_FIND_DATA data;
        if (!FindFile(program, data))
            continue;
        entries.push_back(CFileEntry::Create(program, data.cFileName));
        CFileList::CopyFindData(*entries.back(), data);
        auto sheet = std::make_unique<CFileDetails>(entries.back().get(), &frame);
        for (int i = 0; i < sheet->PageCount(); ++i) {
            sheet->Tabs()->setCurrentIndex(i);
            JudgeWindow(*sheet);
        }
        windows.push_back(std::move(sheet));
    }
    for (const auto& window : windows)
        JudgeWindow(*window);
    EXPECT_EQ(Found().toStdString(), "");
    EXPECT_EQ(m_clipped.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(GermanTest, HelpPagesAreGerman)
{
    CAppServices services;
    services.SetHelpFolder(m_translations.HelpFolder());
    // German words too, which the program's own texts happen not to use.
    m_english.subtract({QStringLiteral("dialog"), QStringLiteral("details"), QStringLiteral("start"),
                        QStringLiteral("status")});
    CHelpWindow window;
    for (HelpTopic topic : {HelpTopic::Contents, HelpTopic::QuickTips, HelpTopic::SetFileDates,
                            HelpTopic::Options, HelpTopic::FileDetails}) {
        window.ShowTopic(topic);
        QTextDocument* page = window.Browser()->document();
        const QString where = window.Browser()->source().toString();
        Judge(page->metaInformation(QTextDocument::DocumentTitle), where + QStringLiteral(" title"));
        // Commands and names to type stay as they are typed: only the running text is judged.
        QString html = page->toHtml();
        html.remove(QRegularExpression(
            QStringLiteral("<span style=\" font-family:'[^']*monospace[^>]*>[^<]*</span>")));
        for (const QString& line :
             QTextDocumentFragment::fromHtml(html).toPlainText().split(QLatin1Char('\n')))
            Judge(line, where);
    }
    EXPECT_EQ(Found().toStdString(), "");
}

TEST_F(GermanTest, StampSpeaksGermanUnderAGermanLocale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    auto run = [&](const QStringList& args) {
        QProcess stamp;
        stamp.setProcessEnvironment(env);
        stamp.start(QStringLiteral(TAVREL_STAMP_EXE), args);
        EXPECT_TRUE(stamp.waitForFinished(30000));
        return QString::fromUtf8(stamp.readAllStandardOutput() + stamp.readAllStandardError());
    };
    const QString help = run({QStringLiteral("--help")});
    EXPECT_TRUE(help.startsWith(QStringLiteral("Aufruf: tavrel-stamp"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("das Änderungsdatum ändern"))) << help.toStdString();
    const QString error = run({QStringLiteral("--no-such-option")});
    EXPECT_TRUE(error.contains(QStringLiteral("unbekannte Option --no-such-option"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("„tavrel-stamp --help“"))) << error.toStdString();
    // LC_ALL chooses over LANG, as for every other program.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    EXPECT_TRUE(run({QStringLiteral("--help")}).startsWith(QStringLiteral("Usage: tavrel-stamp")));
}

} // namespace
