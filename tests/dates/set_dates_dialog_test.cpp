// The Set File Dates dialog driven as a user drives it: typing, arrow keys, clicks on the spins
// and buttons, Escape; controls found by their numbers.
#include "dates/set_dates_dialog.h"

#include "core/process_state.h"
#include "dates/spin_button.h"
#include "kit/help.h"
#include "kit/prompts.h"
#include "support/test_util.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testutil::fileTimeFromUnix;

// A POSIX zone rule: UTC+1 in winter, UTC+2 from the last Sunday of March to the last Sunday of
// October, changing back at 03:00. In 2021 those are 28 March and 31 October, the days used below
// for skipped and repeated hours.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// 2021-07-01 14:05:09 CEST; 2021-01-15 08:30:00 CET; 2019-12-24 18:00:00 CET.
const win::FILETIME kWrite = fileTimeFromUnix(1625141109);
// A winter date beside a summer one: 07:30 UTC shows as 08:30 here, while kWrite at 12:05:09 UTC
// shows as 14:05:09. Using one offset for both would fail.
const win::FILETIME kCreation = fileTimeFromUnix(1610695800);
// The 18:00 is not visible in the dialog, whose last accessed group holds a date only.
const win::FILETIME kAccess = fileTimeFromUnix(1577206800);

// What would have been shown in a message box, kept so that tests can count and compare it.
struct Message {
    QString text, title;
};

class SetDatesDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        prompts::SetMessageHandler([this](QWidget*, const QString& text, const QString& title) {
            messages.push_back({text, title});
        });
    }
    // The handler holds this fixture's pointer and must not outlive it.
    void TearDown() override { prompts::SetMessageHandler(nullptr); }

    // A shown, active dialog for a file with the given times.
    std::unique_ptr<CSetDatesDialog> Open(win::FILETIME write = kWrite, win::FILETIME access = kAccess,
                                          win::FILETIME creation = kCreation, int skip = 1)
    {
        auto dlg = std::make_unique<CSetDatesDialog>("report.txt", nullptr);
        dlg->m_ftLastWrite = write;
        dlg->m_ftLastAccess = access;
        dlg->m_ftCreation = creation;
        dlg->m_bOfferSkip = skip;
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }

    // Gives null when the number is missing or belongs to a control of another class; the failure
    // names the number.
    template <class W> static W* Find(QWidget* dlg, unsigned id)
    {
        W* w = dlg->findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    static QLineEdit* Field(QWidget* dlg, unsigned id) { return Find<QLineEdit>(dlg, id); }
    static void Click(QWidget* dlg, unsigned id)
    {
        QTest::mouseClick(Find<QPushButton>(dlg, id), Qt::LeftButton);
    }

    // Clicks into the field, selects what it holds and types over it.
    static void Type(QWidget* dlg, unsigned id, const QString& keys)
    {
        QLineEdit* f = Field(dlg, id);
        // The click gives the field the focus. The typing rules need it, as a field without focus
        // keeps whatever is written into it.
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        // Empty keys mean an emptied field. Typing nothing would leave the old text standing, only
        // selected.
        if (keys.isEmpty())
            QTest::keyClick(f, Qt::Key_Backspace);
        else
            QTest::keyClicks(f, keys);
    }
    // Types a whole date (and time) into group g: control numbers 2000 + 20 g + offset.
    static void TypeDate(QWidget* dlg, unsigned g, const char* month, const char* day, const char* year)
    {
        // Month stands first on screen but day has the lowest number: for group 1 the month is
        // 2022, the day 2020 and the year 2024.
        Type(dlg, 2002 + 20 * g, month);
        Type(dlg, 2000 + 20 * g, day);
        Type(dlg, 2004 + 20 * g, year);
    }
    // For groups 0 and 1 only, as group 2 has no time fields. The marker can be given as one key:
    // "0" becomes AM, while "1" or "x" becomes PM.
    static void TypeTime(QWidget* dlg, unsigned g, const char* hour, const char* minute, const char* second,
                         const char* ampm)
    {
        Type(dlg, 2006 + 20 * g, hour);
        Type(dlg, 2008 + 20 * g, minute);
        Type(dlg, 2010 + 20 * g, second);
        Type(dlg, 2012 + 20 * g, ampm);
    }
    static QStringList GroupTexts(QWidget* dlg, unsigned g)
    {
        QStringList texts;
        // Screen order, not number order, so expected lists read month, day, year and then the
        // time.
        for (unsigned offset : {2u, 0u, 4u, 6u, 8u, 10u, 12u}) {
            // Offsets 2, 0 and 4 come first, so for group 2 this stops right after the year.
            if (g == 2 && offset > 4)
                break;
            texts << Field(dlg, 2000 + 20 * g + offset)->text();
        }
        return texts;
    }

    testutil::ScopedEnv tz{"TZ", kBerlin};
    // Expected texts contain the markers AM and PM literally, so the locale is fixed as well as
    // the zone.
    testutil::ScopedEnv locale{"LC_ALL", "C.UTF-8"};
    // The dates offered by Use Last Date are kept in the process state. Several tests rely on
    // there being none when they start.
    ScopedProcessState m_state;
    std::vector<Message> messages;
};

TEST_F(SetDatesDialogTest, OpensWithEveryControlAndTheFileDates)
{
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), "Set File Dates");
    EXPECT_EQ(Find<QLabel>(dlg.get(), 133)->text(), "report.txt");
    const std::pair<unsigned, const char*> buttons[] = {
        {1, "Apply To &File"},       {1015, "Apply To All File&s"}, {1016, "S&kip File"},     {2, "Canc&el"},
        {1012, "Use &Today's Date"}, {1013, "Use Today &Noon"},     {1014, "Use &Last Date"},
    };
    for (const auto& [id, text] : buttons) {
        QPushButton* b = Find<QPushButton>(dlg.get(), id);
        EXPECT_EQ(b->text(), text);
        EXPECT_TRUE(b->isVisible());
    }
    const std::pair<unsigned, const char*> checks[] = {{1054, "Change last &modified date"},
                                                       {1055, "Change &creation date"},
                                                       {1056, "Change last &accessed date"}};
    for (const auto& [id, text] : checks) {
        EXPECT_EQ(Find<QCheckBox>(dlg.get(), id)->text(), text);
        EXPECT_TRUE(Find<QCheckBox>(dlg.get(), id)->isChecked());
    }
    for (unsigned g = 0; g < 3; ++g) {
        for (unsigned offset = 0; offset < (g == 2 ? 6u : 14u); offset += 2) {
            EXPECT_TRUE(Field(dlg.get(), 2000 + 20 * g + offset)->isVisible());
            CSpinButton* spin = Find<CSpinButton>(dlg.get(), 2001 + 20 * g + offset);
            EXPECT_EQ(spin->Buddy()->objectName().toUInt(), 2000 + 20 * g + offset);
            EXPECT_EQ(spin->Wraps(), offset != 4) << "year spins alone do not wrap";
        }
    }
    EXPECT_EQ(dlg->findChild<QWidget*>("2046"), nullptr) << "last accessed is a date only";

    // Month, day, year, hour, minute, second, AM/PM; days and months as plain numbers.
    EXPECT_EQ(GroupTexts(dlg.get(), 0), QStringList({"7", "1", "2021", "2", "05", "09", "PM"}));
    EXPECT_EQ(GroupTexts(dlg.get(), 1), QStringList({"1", "15", "2021", "8", "30", "00", "AM"}));
    EXPECT_EQ(GroupTexts(dlg.get(), 2), QStringList({"12", "24", "2019"}));
    EXPECT_EQ(QApplication::focusWidget(), Field(dlg.get(), 2002));
    EXPECT_FALSE(Find<QPushButton>(dlg.get(), 1014)->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dlg.get(), 1016)->isEnabled());
    EXPECT_EQ(dlg->Answer(), SetDatesAnswer::Cancel) << "offering a skip is no answer of a skip";

    auto single = Open(kWrite, kAccess, kCreation, 0);
    EXPECT_FALSE(Find<QPushButton>(single.get(), 1016)->isEnabled());
}

TEST_F(SetDatesDialogTest, OpeningTimesNowForZeroAndOld_ButLateYearsAsTheyAre)
{
    const win::FILETIME y2040 = fileTimeFromUnix(2223361800);  // 2040-06-15 10:30:00 CEST
    const win::FILETIME y1899 = fileTimeFromUnix(-2208996000); // 1899-12-31 23:00 local
    // The arguments are write, access, creation: the 1899 time goes to group 2 and the zero time
    // to group 1.
    auto dlg = Open(y2040, y1899, win::FILETIME{});
    EXPECT_EQ(GroupTexts(dlg.get(), 0), QStringList({"6", "15", "2040", "10", "30", "00", "AM"}));
    const QString thisYear = QString::number(QDate::currentDate().year());
    // Neither zero nor a time as old as 1899 is shown as it is; both groups open on the current
    // date instead.
    EXPECT_EQ(Field(dlg.get(), 2024)->text(), thisYear);
    EXPECT_EQ(Field(dlg.get(), 2044)->text(), thisYear);
    Click(dlg.get(), 1);
    EXPECT_EQ(dlg->result(), 1);
    EXPECT_EQ(dlg->m_ftLastWrite, y2040) << "an untouched 2040 date comes back unchanged";
}

TEST_F(SetDatesDialogTest, UntouchedTimesInTheRepeatedHourComeBackAsTheyWere)
{
    // 2021-10-31 02:30:00 happened twice in Berlin: first in summer time, then in winter time.
    // Both show the same fields; applying them untouched must not move either by an hour.
    const win::FILETIME summer = fileTimeFromUnix(1635640200), winter = fileTimeFromUnix(1635643800);
    // The two instants are 3600 seconds apart, 00:30 and 01:30 UTC, yet both read 02:30 local
    // time.
    auto dlg = Open(winter, kAccess, summer);
    // With equal texts, the fields alone cannot tell the instants apart. The dialog has to go back
    // to the time it showed for a group left untouched.
    EXPECT_EQ(GroupTexts(dlg.get(), 0), GroupTexts(dlg.get(), 1));
    Click(dlg.get(), 1);
    EXPECT_EQ(dlg->m_ftLastWrite, winter);
    EXPECT_EQ(dlg->m_ftCreation, summer);

    // The same for the remembered dates, shown again by Use Last Date.
    auto next = Open(kWrite, kAccess, kCreation);
    Click(next.get(), 1014);
    Click(next.get(), 1);
    // What is remembered is therefore the exact instant. If only the field texts were kept, the
    // winter time would come back an hour early.
    EXPECT_EQ(next->m_ftLastWrite, winter);
    EXPECT_EQ(next->m_ftCreation, summer);

    // Typed by hand, the ambiguous time takes the earlier instant.
    auto typed = Open(kWrite, kAccess, kCreation);
    TypeDate(typed.get(), 0, "10", "31", "2021");
    // The "0" turns into AM.
    TypeTime(typed.get(), 0, "2", "30", "00", "0");
    Click(typed.get(), 1);
    EXPECT_EQ(typed->m_ftLastWrite, summer);
}

TEST_F(SetDatesDialogTest, TypingRules)
{
    struct Case {
        unsigned field;
        const char* keys;
        const char* expected;
    };
    const Case cases[] = {
        {2008, "7", "07"},
        {2008, "75", "59"},
        {2030, "3", "03"},
        {2010, "42", "42"},
        {2028, "05", "05"},
        {2000, "0", "1"},
        {2000, "45", "31"},
        {2040, "", "1"},
        {2000, "4a5", "31"},
        {2002, "13", "12"},
        {2042, "", "1"},
        {2022, "9", "9"},
        {2006, "13", "12"},
        {2026, "0", "1"},
        {2006, "", "1"},
        {2004, "2x0y3z0", "2030"},
        // Any text but AM, PM or 0 gives PM, so a key typed over the field gives PM: morning is
        // the spin's, or a 0 typed.
        {2012, "x", "PM"},
        {2012, "0", "AM"},
        {2032, "", "PM"},
        {2012, "AM", "PM"},
        {2032, "am", "PM"},
        {2032, "pm", "PM"},
        {2000, "05", "5"},
        {2020, "\b7", "7"},
        {2002, "07", "7"},
        {2026, "\b9", "9"},
    };
    auto dlg = Open();
    for (const Case& c : cases) {
        Type(dlg.get(), c.field, c.keys);
        EXPECT_EQ(Field(dlg.get(), c.field)->text(), c.expected) << c.field << " typed '" << c.keys << "'";
    }
    // A field written while it does not have the focus is left as written.
    Field(dlg.get(), 2020)->setText("45");
    EXPECT_EQ(Field(dlg.get(), 2020)->text(), "45");
}

TEST_F(SetDatesDialogTest, SpinsStepWrapAndAnswerArrowKeys)
{
    auto dlg = Open();
    // The AM/PM spin alternates the marker, clicked on either arrow.
    CSpinButton* ampmSpin = Find<CSpinButton>(dlg.get(), 2013);
    QLineEdit* ampm = Field(dlg.get(), 2012);
    ASSERT_EQ(ampm->text(), "PM");
    // Points just inside the top and bottom edges, so that they land on the upper and the lower
    // arrow.
    const QPoint up(ampmSpin->width() / 2, 2), down(ampmSpin->width() / 2, ampmSpin->height() - 3);
    QTest::mouseClick(ampmSpin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ampm->text(), "AM");
    QTest::mouseClick(ampmSpin, Qt::LeftButton, {}, up);
    EXPECT_EQ(ampm->text(), "PM");
    // With two values that wrap, down does the same as up: PM, AM, PM and then AM again.
    QTest::mouseClick(ampmSpin, Qt::LeftButton, {}, down);
    EXPECT_EQ(ampm->text(), "AM");
    EXPECT_EQ(QApplication::focusWidget(), ampm) << "a click on a spin focuses its field";

    struct Case {
        unsigned field;
        const char* start;
        Qt::Key key;
        const char* expected;
    };
    // Most fields wrap at their ends, such as minute 59 to 00 and month 1 to 12. The year does not
    // and stays at its lower limit of 1900. A stepped second keeps two digits, so 8 goes to 09.
    const Case cases[] = {
        {2008, "59", Qt::Key_Up, "00"},     {2008, "00", Qt::Key_Down, "59"},
        {2000, "31", Qt::Key_Up, "1"},      {2002, "1", Qt::Key_Down, "12"},
        {2006, "12", Qt::Key_Up, "1"},      {2004, "1900", Qt::Key_Down, "1900"},
        {2024, "2021", Qt::Key_Up, "2022"}, {2042, "5", Qt::Key_Up, "6"},
        {2010, "8", Qt::Key_Up, "09"},      {2032, "0", Qt::Key_Up, "PM"},
    };
    for (const Case& c : cases) {
        Type(dlg.get(), c.field, c.start);
        // The arrow key goes to the field, not to its spin, since that is where the user's focus
        // is.
        QTest::keyClick(Field(dlg.get(), c.field), c.key);
        EXPECT_EQ(Field(dlg.get(), c.field)->text(), c.expected) << c.field << " from " << c.start;
    }
    // A click steps from what the field shows.
    Type(dlg.get(), 2020, "7");
    CSpinButton* daySpin = Find<CSpinButton>(dlg.get(), 2021);
    // The 7 was typed, not set through the spin. Had the spin kept a position of its own, the step
    // would have started from the old day 15.
    QTest::mouseClick(daySpin, Qt::LeftButton, {}, QPoint(daySpin->width() / 2, 2));
    EXPECT_EQ(Field(dlg.get(), 2020)->text(), "8");
}

TEST_F(SetDatesDialogTest, TwelveHourReading)
{
    struct Case {
        const char* hour;
        const char* ampmKeys; // typed, or pasted when it is a marker in lower case
        int hour24;
    };
    // Twelve is the odd one out: 12 AM is hour 0 and 12 PM is hour 12, while 1 PM is 13. Midnight
    // UTC that day is 1615334400, so 13:15 local is that plus 12 hours and 15 minutes, or
    // 1615378500.
    const Case cases[] = {
        {"12", "0", 0}, {"12", "x", 12}, {"1", "1", 13}, {"11", "am", 11}, {"11", "pm", 23}};
    for (const Case& c : cases) {
        auto dlg = Open();
        TypeDate(dlg.get(), 0, "3", "10", "2021");
        Type(dlg.get(), 2006, c.hour);
        Type(dlg.get(), 2008, "15");
        Type(dlg.get(), 2010, "00");
        // Typed key by key, the first letter would already be replaced by a whole marker in
        // capitals. Pasting brings in both letters at once, and the lower-case marker stands.
        if (QString(c.ampmKeys).size() == 2) {
            QApplication::clipboard()->setText(c.ampmKeys);
            QTest::mouseClick(Field(dlg.get(), 2012), Qt::LeftButton);
            QTest::keyClick(Field(dlg.get(), 2012), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Field(dlg.get(), 2012), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(Field(dlg.get(), 2012)->text(), c.ampmKeys);
        } else {
            Type(dlg.get(), 2012, c.ampmKeys);
        }
        Click(dlg.get(), 1);
        // An ASSERT, because the times are read back only when the dialog is accepted.
        ASSERT_EQ(dlg->result(), 1) << c.hour << " " << c.ampmKeys;
        // 2021-03-10 is winter time, UTC+1.
        EXPECT_EQ(dlg->m_ftLastWrite, fileTimeFromUnix(1615334400 + (c.hour24 - 1) * 3600 + 15 * 60))
            << c.hour << " " << c.ampmKeys;
    }
}

TEST_F(SetDatesDialogTest, InvalidDatesKeepTheDialogOpen)
{
    struct Case {
        unsigned group;
        const char *month, *day, *year;
        const char* time[4]; // hour, minute, second, AM/PM keys; null for no change
        const char* why;     // below the program's message: which group, and why
    };
    const Case cases[] = {
        {0, "4", "31", "2021", {}, "Last modified date: April 31 does not exist."},
        {0, "2", "29", "2001", {}, "Last modified date: February 29 does not exist in 2001."},
        {2, "9", "31", "2021", {}, "Last accessed date: September 31 does not exist."},
        // skipped by the change to summer time
        {1,
         "3",
         "28",
         "2021",
         {"2", "30", "00", "0"},
         "Creation date: 2:30 AM on March 28, 2021 does not exist here: the clocks skipped it."},
    };
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        messages.clear();
        auto dlg = Open();
        dlg->findChild<QCheckBox*>("1055")->setChecked(false); // an unchecked group blocks too
        TypeDate(dlg.get(), c.group, c.month, c.day, c.year);
        if (c.time[0])
            TypeTime(dlg.get(), c.group, c.time[0], c.time[1], c.time[2], c.time[3]);
        const QStringList before = GroupTexts(dlg.get(), c.group);
        for (unsigned button : {1u, 1015u, 1016u}) {
            Click(dlg.get(), button);
            EXPECT_TRUE(dlg->isVisible()) << c.month << "/" << c.day << "/" << c.year << " button " << button;
        }
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0].text, QString("Invalid date entered.  Please try again.\n\n") + c.why);
        EXPECT_EQ(messages[0].title, "Tavrel");
        EXPECT_EQ(GroupTexts(dlg.get(), c.group), before);
        EXPECT_EQ(dlg->Answer(), SetDatesAnswer::Cancel);
    }
    QLocale::setDefault(locale);

    messages.clear();
    auto dlg = Open();
    TypeDate(dlg.get(), 0, "2", "29", "2000");
    Click(dlg.get(), 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 1);
    EXPECT_TRUE(messages.empty()) << "no message for 29 February 2000";
}

TEST_F(SetDatesDialogTest, LastAccessedIsLocalMidnightAndAllThreeComeBack)
{
    auto dlg = Open();
    dlg->findChild<QCheckBox*>("1054")->setChecked(false);
    TypeDate(dlg.get(), 2, "7", "1", "2021");
    Click(dlg.get(), 1015);
    EXPECT_EQ(dlg->result(), 1);
    EXPECT_EQ(dlg->Answer(), SetDatesAnswer::ApplyToAllFiles);
    EXPECT_EQ(dlg->m_ftLastAccess, fileTimeFromUnix(1625090400)); // 2021-07-01 00:00 CEST
    EXPECT_EQ(dlg->m_ftLastWrite, kWrite);
    EXPECT_EQ(dlg->m_ftCreation, kCreation);
    EXPECT_EQ(dlg->m_bChangeLastWrite, 0);
    EXPECT_EQ(dlg->m_bChangeCreation, 1);
}

TEST_F(SetDatesDialogTest, FillButtons)
{
    auto dlg = Open();
    Click(dlg.get(), 1013);
    const QString month = QString::number(QDate::currentDate().month());
    for (unsigned g = 0; g < 2; ++g) {
        const QStringList t = GroupTexts(dlg.get(), g);
        // mid(3) drops month, day and year and leaves the time: noon is 12 PM.
        EXPECT_EQ(t.mid(3), QStringList({"12", "00", "00", "PM"}));
        EXPECT_EQ(t[0], month);
    }
    // The date-only group gets the new date as well.
    EXPECT_EQ(GroupTexts(dlg.get(), 2)[0], month);
    Click(dlg.get(), 1012);
    EXPECT_EQ(Field(dlg.get(), 2024)->text(), QString::number(QDate::currentDate().year()));
    // The seconds of the current time can be below ten, and then still take two characters, such
    // as 05.
    EXPECT_EQ(Field(dlg.get(), 2030)->text().size(), 2) << "seconds keep two digits";
}

TEST_F(SetDatesDialogTest, UseLastDateFillsEachGroupFromTheLastAcceptedDialog)
{
    auto first = Open();
    EXPECT_FALSE(Find<QPushButton>(first.get(), 1014)->isEnabled());
    TypeDate(first.get(), 0, "5", "6", "2022");
    TypeTime(first.get(), 0, "7", "08", "09", "x");
    TypeDate(first.get(), 1, "11", "12", "2013");
    TypeDate(first.get(), 2, "3", "4", "2005");
    Click(first.get(), 1016); // a skip is accepted too
    ASSERT_EQ(first->result(), 1);
    EXPECT_EQ(first->Answer(), SetDatesAnswer::SkipFile);

    auto second =
        Open(fileTimeFromUnix(1000000000), fileTimeFromUnix(1000000000), fileTimeFromUnix(1000000000));
    QPushButton* useLast = Find<QPushButton>(second.get(), 1014);
    ASSERT_TRUE(useLast->isEnabled());
    QTest::mouseClick(useLast, Qt::LeftButton);
    EXPECT_EQ(GroupTexts(second.get(), 0), QStringList({"5", "6", "2022", "7", "08", "09", "PM"}));
    EXPECT_EQ(GroupTexts(second.get(), 1), QStringList({"11", "12", "2013", "8", "30", "00", "AM"}));
    EXPECT_EQ(GroupTexts(second.get(), 2), QStringList({"3", "4", "2005"}));
    Click(second.get(), 1);
    EXPECT_EQ(second->m_ftLastWrite, first->m_ftLastWrite);
    EXPECT_EQ(second->m_ftCreation, first->m_ftCreation);
    EXPECT_EQ(second->m_ftLastAccess, first->m_ftLastAccess);
}

TEST_F(SetDatesDialogTest, UseLastDateStaysAsDecidedAtOpening)
{
    auto dlg = Open();
    TypeDate(dlg.get(), 1, "4", "31", "2021");
    Click(dlg.get(), 1); // group 0 is accepted before group 1 fails
    EXPECT_TRUE(dlg->isVisible());
    // The groups are read in order and each good one is remembered at once, so the refusal of
    // group 1 does not undo group 0.
    EXPECT_EQ(Process().LastDatesValid, 1);
    // The button was set when this dialog opened and is not updated while it stays open.
    EXPECT_FALSE(Find<QPushButton>(dlg.get(), 1014)->isEnabled());

    // In the next dialog only group 0 has a remembered date; the others keep their own.
    auto next = Open(fileTimeFromUnix(1000000000), kAccess, kCreation);
    Click(next.get(), 1014);
    // Opened with 1000000000, the group now shows the date the refused dialog left behind.
    EXPECT_EQ(GroupTexts(next.get(), 0), QStringList({"7", "1", "2021", "2", "05", "09", "PM"}));
    EXPECT_EQ(GroupTexts(next.get(), 1), QStringList({"1", "15", "2021", "8", "30", "00", "AM"}));
}

TEST_F(SetDatesDialogTest, SkipRefusedThenApplyEndsAsApply)
{
    auto dlg = Open();
    TypeDate(dlg.get(), 0, "2", "30", "2021");
    Click(dlg.get(), 1016);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(messages.size(), 1u);
    Type(dlg.get(), 2000, "28");
    Click(dlg.get(), 1);
    EXPECT_EQ(dlg->result(), 1);
    EXPECT_EQ(dlg->Answer(), SetDatesAnswer::ApplyToFile);
}

TEST_F(SetDatesDialogTest, F1AsksForTheDialogsHelpTopic)
{
    std::vector<unsigned> topics;
    SetHelpViewer([&](HelpTopic topic) { topics.push_back(static_cast<unsigned>(topic)); });
    auto dlg = Open();
    QTest::keyClick(Field(dlg.get(), 2008), Qt::Key_F1);
    SetHelpViewer(nullptr);
    EXPECT_EQ(topics, std::vector<unsigned>({134}));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(SetDatesDialogTest, ModalEndings)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*)> act;
        SetDatesAnswer result;
    };
    const Case cases[] = {
        {"Escape", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, SetDatesAnswer::Cancel},
        {"close box", [](QWidget* d) { d->close(); }, SetDatesAnswer::Cancel},
        {"Cancel", [](QWidget* d) { Click(d, 2); }, SetDatesAnswer::Cancel},
        {"Enter", [](QWidget* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); },
         SetDatesAnswer::ApplyToFile},
    };
    for (const Case& c : cases) {
        CSetDatesData io;
        io.m_ftLastWrite = kWrite;
        io.m_ftLastAccess = kAccess;
        io.m_ftCreation = kCreation;
        io.m_bChangeCreation = 0;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            QApplication::setActiveWindow(modal);
            ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
            QCheckBox* creation = modal->findChild<QCheckBox*>("1055");
            EXPECT_FALSE(creation->isChecked());
            QTest::mouseClick(creation, Qt::LeftButton);
            Type(modal, 2044, "2020");
            c.act(modal);
        });
        EXPECT_EQ(CSetDatesDialog::Run(nullptr, "a.bin", io), c.result) << c.what;
        EXPECT_EQ(io.m_bChangeCreation, c.result == SetDatesAnswer::ApplyToFile ? 1 : 0)
            << c.what << ": boxes are read only by an accepting end";
        if (c.result == SetDatesAnswer::ApplyToFile)
            EXPECT_EQ(io.m_ftLastAccess, fileTimeFromUnix(1608764400))
                << "2020-12-24 local midnight, read on Enter";
        else
            EXPECT_EQ(io.m_ftLastAccess, kAccess) << c.what << ": nothing read";
    }
}

// The dialog in the user's locale: the date fields in the order of its short date with its
// separator, a 24-hour clock without an AM/PM field where it has one, a caption over each field,
// the file's folder and its place among the selected files; en_US stays month/day/year with AM/PM.
TEST_F(SetDatesDialogTest, FieldsFollowTheLocalesDateAndClock)
{
    struct Case {
        QLocale locale;
        std::array<unsigned, 3> leftToRight; // field offsets of the date, as they stand on screen
        QString separator;
        bool amPm;
        QString hour; // of 2021-07-01 14:05:09 CEST
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), {2, 0, 4}, "/", true, "2"},
        {QLocale(QLocale::German, QLocale::Germany), {0, 2, 4}, ".", false, "14"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), {4, 2, 0}, "-", false, "14"},
    };
    const QLocale was;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        auto dlg = std::make_unique<CSetDatesDialog>("report.txt", nullptr);
        dlg->m_ftLastWrite = kWrite;
        dlg->m_ftLastAccess = kAccess;
        dlg->m_ftCreation = kCreation;
        dlg->m_strFolder = "/home/user/reports";
        dlg->m_nFile = 2;
        dlg->m_nFiles = 8;
        dlg->show();
        for (unsigned g = 0; g < 3; ++g) {
            const int a = Field(dlg.get(), 2000 + 20 * g + c.leftToRight[0])->mapTo(dlg.get(), QPoint()).x();
            const int b = Field(dlg.get(), 2000 + 20 * g + c.leftToRight[1])->mapTo(dlg.get(), QPoint()).x();
            const int d = Field(dlg.get(), 2000 + 20 * g + c.leftToRight[2])->mapTo(dlg.get(), QPoint()).x();
            EXPECT_LT(a, b) << "group " << g;
            EXPECT_LT(b, d) << "group " << g;
            // Each field has its caption, and the keyboard goes through the date as it reads.
            for (unsigned offset : {0u, 2u, 4u}) {
                auto* caption = dlg->findChild<QLabel*>("caption" + QString::number(2000 + 20 * g + offset));
                ASSERT_NE(caption, nullptr);
                EXPECT_TRUE(caption->isVisible());
            }
            QWidget* next = Field(dlg.get(), 2000 + 20 * g + c.leftToRight[0])->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            EXPECT_EQ(next, Field(dlg.get(), 2000 + 20 * g + c.leftToRight[1]));
        }
        bool separatorShown = false;
        for (QLabel* label : dlg->findChildren<QLabel*>())
            separatorShown = separatorShown || (label->text() == c.separator && label->isVisible());
        EXPECT_TRUE(separatorShown);
        EXPECT_EQ(Field(dlg.get(), 2012)->isVisible(), c.amPm);
        EXPECT_EQ(Field(dlg.get(), 2006)->text(), c.hour);
        EXPECT_EQ(dlg->findChild<QLabel*>("Folder")->text(), "/home/user/reports");
        EXPECT_EQ(dlg->findChild<QLabel*>("Position")->text(), "File 2 of 8");
        EXPECT_TRUE(dlg->focusWidget() == Field(dlg.get(), 2000 + c.leftToRight[0]))
            << "the first field first";

        // The hour is read on the locale's clock.
        QApplication::setActiveWindow(dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        Type(dlg.get(), 2006, c.amPm ? "11" : "23");
        if (c.amPm)
            Type(dlg.get(), 2012, "x"); // PM
        Click(dlg.get(), 1);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->m_ftLastWrite, fileTimeFromUnix(1625173509)) << "23:05:09 CEST";
    }
    QLocale::setDefault(was);
}

TEST_F(SetDatesDialogTest, TheCreationGroupIsGrayedWithANoteWhereNoFileCanTakeIt)
{
    for (const int settable : {1, 0}) {
        auto dlg = std::make_unique<CSetDatesDialog>("report.txt", nullptr);
        dlg->m_ftLastWrite = kWrite;
        dlg->m_ftLastAccess = kAccess;
        dlg->m_ftCreation = kCreation;
        dlg->m_bCreationSettable = settable;
        dlg->show();
        auto* creation = Find<QCheckBox>(dlg.get(), 1055);
        EXPECT_EQ(creation->isEnabled(), settable == 1);
        EXPECT_EQ(Field(dlg.get(), 2020)->isEnabled(), settable == 1);
        EXPECT_TRUE(Field(dlg.get(), 2000)->isEnabled());
        auto* note = dlg->findChild<QLabel*>("CreationNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisible(), settable == 0);
        EXPECT_EQ(note->text(), "This file system does not keep a settable creation date");
    }
}

// Apply To File, Apply To All Files, Skip File and Cancel answer Alt and their letter.
TEST_F(SetDatesDialogTest, TheEndingsAnswerAltLetters)
{
    const std::pair<Qt::Key, SetDatesAnswer> keys[] = {{Qt::Key_F, SetDatesAnswer::ApplyToFile},
                                                       {Qt::Key_S, SetDatesAnswer::ApplyToAllFiles},
                                                       {Qt::Key_K, SetDatesAnswer::SkipFile},
                                                       {Qt::Key_E, SetDatesAnswer::Cancel}};
    for (const auto& [key, answer] : keys) {
        auto dlg = Open();
        QTest::keyClick(dlg.get(), key, Qt::AltModifier);
        // A mnemonic clicks its button as a click is shown: a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->isVisible(); })) << key;
        EXPECT_EQ(dlg->result(), answer == SetDatesAnswer::Cancel ? QDialog::Rejected : QDialog::Accepted)
            << key;
        EXPECT_EQ(dlg->Answer(), answer) << key;
    }
}

} // namespace
