#include "dates/set_dates_dialog.h"

#include "core/process_state.h"
#include "dates/spin_button.h"
#include "kit/accessible_order.h"
#include "kit/out_of_memory.h"
#include "kit/prompts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

using dates::FieldKind;

// Field index within a group (its control offset is twice the index).
enum Field { kDay, kMonth, kYear, kHour, kMinute, kSecond, kAmPm };

struct FieldLayout {
    FieldKind kind;
    int lower, upper; // the spin's range
    bool wrap;
    bool digitsOnly;
    const char* widthSample; // the widest text the field is sized for
};

// Indexed by Field, so the rows must keep the enum's order. The three date rows come first because
// a date-only group simply takes the rows before kHour.
constexpr FieldLayout kFieldLayouts[CSetDatesDialog::kFieldsPerGroup] = {
    {FieldKind::Day, 1, 31, true, true, "00"},
    {FieldKind::Month, 1, 12, true, true, "00"},
    {FieldKind::Year, 1900, 32767, false, true, "00000"},
    {FieldKind::Hour, 1, 12, true, true, "00"},
    {FieldKind::MinuteSecond, 0, 59, true, true, "00"},
    {FieldKind::MinuteSecond, 0, 59, true, true, "00"},
    {FieldKind::AmPm, 0, 1, true, false, "MM"},
};

// What each field is called when read aloud, after its group's title.
const char* const kFieldNames[CSetDatesDialog::kFieldsPerGroup] = {
    QT_TRANSLATE_NOOP("CSetDatesDialog", "day"),    QT_TRANSLATE_NOOP("CSetDatesDialog", "month"),
    QT_TRANSLATE_NOOP("CSetDatesDialog", "year"),   QT_TRANSLATE_NOOP("CSetDatesDialog", "hour"),
    QT_TRANSLATE_NOOP("CSetDatesDialog", "minute"), QT_TRANSLATE_NOOP("CSetDatesDialog", "second"),
    QT_TRANSLATE_NOOP("CSetDatesDialog", "AM/PM"),
};

// What each field is called on screen, above it.
const char* const kFieldCaptions[CSetDatesDialog::kFieldsPerGroup] = {
    QT_TRANSLATE_NOOP("CSetDatesDialog", "Day"),    QT_TRANSLATE_NOOP("CSetDatesDialog", "Month"),
    QT_TRANSLATE_NOOP("CSetDatesDialog", "Year"),   QT_TRANSLATE_NOOP("CSetDatesDialog", "Hour"),
    QT_TRANSLATE_NOOP("CSetDatesDialog", "Minute"), QT_TRANSLATE_NOOP("CSetDatesDialog", "Second"),
    QT_TRANSLATE_NOOP("CSetDatesDialog", "AM/PM"),
};

// Where a pattern letter first stands outside quoted text, or -1.
int FirstLetter(const QString& pattern, QChar letter)
{
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && pattern[i] == letter)
            return i;
    }
    return -1;
}

struct GroupLayout {
    const char* title;
    unsigned checkId;
    const char* checkText;
    bool dateOnly;
};

// Indexed by group number, the same number that picks m_groups, GroupTime and the remembered
// dates, so the rows must stay in step with the DATE_GROUP_ constants. Last access has no time
// row.
constexpr GroupLayout kGroupLayouts[CSetDatesDialog::kGroups] = {
    {QT_TRANSLATE_NOOP("CSetDatesDialog", "Last modified date"), IDC_CHANGE_LAST_WRITE,
     QT_TRANSLATE_NOOP("CSetDatesDialog", "Change last &modified date"), false},
    {QT_TRANSLATE_NOOP("CSetDatesDialog", "Creation date"), IDC_CHANGE_CREATION,
     QT_TRANSLATE_NOOP("CSetDatesDialog", "Change &creation date"), false},
    {QT_TRANSLATE_NOOP("CSetDatesDialog", "Last accessed date"), IDC_CHANGE_LAST_ACCESS,
     QT_TRANSLATE_NOOP("CSetDatesDialog", "Change last &accessed date"), true},
};

QString Name(unsigned id)
{
    return QString::number(id);
}
QString TwoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The file's display name, shortened in the middle when the dialog is too narrow for it; the
// whole name stays the label's text and its tooltip.
class CNameLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // Only the drawn text is shortened, on each paint and to the current width, so text() still
    // returns the whole name.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = contentsRect();
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};

} // namespace

CSetDatesDialog::LocaleLayout CSetDatesDialog::LayoutOf(const QLocale& locale)
{
    LocaleLayout layout; // the program's own: month/day/year and a twelve-hour clock
    if (locale.language() == QLocale::C)
        return layout;
    // The short date's order of day, month and year, and what stands between the first two.
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    std::array<std::pair<int, int>, 3> at{{{FirstLetter(date, QLatin1Char('d')), kDay},
                                           {FirstLetter(date, QLatin1Char('M')), kMonth},
                                           {FirstLetter(date, QLatin1Char('y')), kYear}}};
    if (at[0].first >= 0 && at[1].first >= 0 && at[2].first >= 0) {
        std::sort(at.begin(), at.end());
        for (size_t i = 0; i < 3; ++i)
            layout.dateOrder[i] = at[i].second;
        int end = at[0].first;
        while (end < date.size() && date[end] == date[at[0].first])
            ++end;
        const QString between = date.mid(end, at[1].first - end).remove(QLatin1Char('\'')).trimmed();
        layout.dateSeparator = between.isEmpty() ? QStringLiteral(" ") : between;
    }
    // A clock with an AM/PM marker is a twelve-hour one.
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    layout.twentyFourHour =
        FirstLetter(time, QLatin1Char('a')) < 0 && FirstLetter(time, QLatin1Char('A')) < 0;
    return layout;
}

CSetDatesDialog::CSetDatesDialog(const std::string& fileName, QWidget* parent)
    : CModalDialog(IDD_SET_FILE_DATES, parent), m_strFileName(QString::fromStdString(fileName)),
      m_am(LoadResString(IDS_AM)), m_pm(LoadResString(IDS_PM)), m_layout(LayoutOf(QLocale()))
{
    setWindowTitle(QCoreApplication::translate("CSetDatesDialog", "Set File Dates"));
    BuildLayout();
}

CSetDatesDialog::~CSetDatesDialog() = default;

void CSetDatesDialog::BuildLayout()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    m_name = new CNameLabel(this);
    m_name->setObjectName(Name(IDC_SETDATES_FILE_NAME));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_name->setMinimumWidth(1);
    left->addWidget(m_name);
    auto* where = new QHBoxLayout;
    m_folder = new CNameLabel(this);
    m_folder->setObjectName(QStringLiteral("Folder"));
    m_folder->setTextFormat(Qt::PlainText);
    m_folder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_folder->setMinimumWidth(1);
    m_folder->setAccessibleName(QCoreApplication::translate("CSetDatesDialog", "Folder"));
    where->addWidget(m_folder, 1);
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("Position"));
    where->addWidget(m_position);
    left->addLayout(where);
    for (int g = 0; g < kGroups; ++g)
        left->addWidget(BuildGroup(g));
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    top->addLayout(buttons);
    auto addButton = [&](unsigned id, const QString& text, void (CSetDatesDialog::*handler)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(Name(id));
        // The buttons do the dialog's work (Apply To All Files changes every file): guarded, so that
        // running out of memory ends that work with a message and leaves the dialog open.
        connect(b, &QPushButton::clicked, this, [this, handler, text] {
            RunGuarded(
                this, [text] { return QString(text).remove(QLatin1Char('&')); }, [&] { (this->*handler)(); });
        });
        buttons->addWidget(b);
        return b;
    };
    QPushButton* apply =
        addButton(IDC_APPLY_TO_FILE, QCoreApplication::translate("CSetDatesDialog", "Apply To &File"),
                  &CSetDatesDialog::OnOK);
    apply->setDefault(true);
    addButton(IDC_APPLY_TO_ALL_FILES, QCoreApplication::translate("CSetDatesDialog", "Apply To All File&s"),
              &CSetDatesDialog::OnApplyToAllFiles);
    m_skipFile = addButton(IDC_SKIP_FILE, QCoreApplication::translate("CSetDatesDialog", "S&kip File"),
                           &CSetDatesDialog::OnSkipFile);
    addButton(win::kIdCancel, QCoreApplication::translate("CSetDatesDialog", "Canc&el"),
              &CSetDatesDialog::reject);
    buttons->addStretch();
    addButton(IDC_USE_TODAYS_DATE, QCoreApplication::translate("CSetDatesDialog", "Use &Today's Date"),
              &CSetDatesDialog::OnUseTodaysDate);
    addButton(IDC_USE_TODAY_NOON, QCoreApplication::translate("CSetDatesDialog", "Use Today &Noon"),
              &CSetDatesDialog::OnUseTodayNoon);
    m_useLastDate =
        addButton(IDC_USE_LAST_DATE, QCoreApplication::translate("CSetDatesDialog", "Use &Last Date"),
                  &CSetDatesDialog::OnUseLastDate);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    OrderChildrenAsLaidOut(this);
}

QWidget* CSetDatesDialog::BuildGroup(int g)
{
    const GroupLayout& groupLayout = kGroupLayouts[g];
    Group& group = m_groups[g];
    group.fieldCount = groupLayout.dateOnly ? kHour : kFieldsPerGroup;

    auto* box = new QGroupBox(QCoreApplication::translate("CSetDatesDialog", groupLayout.title), this);
    group.box = box;
    auto* grid = new QGridLayout(box);

    for (int f = 0; f < group.fieldCount; ++f) {
        FieldLayout fs = kFieldLayouts[f];
        if (f == kHour && m_layout.twentyFourHour)
            fs = FieldLayout{FieldKind::Hour24, 0, 23, true, true, "00"};
        auto* field = new QLineEdit(box);
        field->setObjectName(Name(DateGroupControlId(g, 2 * static_cast<unsigned>(f))));
        field->setAlignment(Qt::AlignRight);
        if (fs.digitsOnly) {
            field->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
            field->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        const int textWidth = field->fontMetrics().horizontalAdvance(QString::fromLatin1(fs.widthSample));
        field->setFixedWidth(textWidth + 2 * field->fontMetrics().averageCharWidth() + 6);
        auto* spin = new CSpinButton(field, box);
        spin->setObjectName(Name(DateGroupControlId(g, 2 * static_cast<unsigned>(f) + DATE_FIELD_SPIN)));
        spin->SetRange(fs.lower, fs.upper);
        spin->SetWrap(fs.wrap);
        if (fs.kind == FieldKind::AmPm) {
            spin->SetTextToPos([this](const QString& text) -> std::optional<int> {
                if (text.compare(QString::fromStdString(m_am), Qt::CaseInsensitive) == 0)
                    return 0;
                if (text.compare(QString::fromStdString(m_pm), Qt::CaseInsensitive) == 0)
                    return 1;
                return std::nullopt;
            });
        }
        // Without names of their own every field would be announced with the group's title alone.
        const QString fieldName = tr("%1, %2").arg(box->title(), tr(kFieldNames[f]));
        field->setAccessibleName(fieldName);
        spin->setAccessibleName(tr("%1, up-down").arg(fieldName));
        group.fields[f] = field;
        group.spins[f] = spin;
        connect(field, &QLineEdit::textChanged, this, [this, g, f, fieldName] {
            RunGuarded(
                this, [fieldName] { return fieldName; }, [&] { OnUpdateField(g, f); });
        });
    }

    // One row of fields as the group reads on screen: each field with its spin at its right
    // edge and its caption above it, separated by the given texts.
    auto row = [&](const QString& label, const std::vector<std::pair<int, QString>>& items, int r) {
        grid->addWidget(new QLabel(label, box), 2 * r, 0, 2, 1, Qt::AlignLeft | Qt::AlignBottom);
        auto* line = new QGridLayout;
        line->setHorizontalSpacing(2);
        line->setVerticalSpacing(0);
        int column = 0;
        for (const auto& [f, separator] : items) {
            if (!separator.isNull()) {
                auto* sep = new QLabel(separator, box);
                sep->setAlignment(Qt::AlignCenter);
                sep->setMinimumWidth(sep->fontMetrics().horizontalAdvance(QStringLiteral("/")) + 6);
                line->addWidget(sep, 1, column++);
            }
            auto* caption =
                new QLabel(QCoreApplication::translate("CSetDatesDialog", kFieldCaptions[f]), box);
            caption->setObjectName(QStringLiteral("caption%1").arg(group.fields[f]->objectName()));
            caption->setBuddy(group.fields[f]);
            QFont small = caption->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            caption->setFont(small);
            line->addWidget(caption, 0, column, Qt::AlignLeft | Qt::AlignBottom);
            auto* pair = new QHBoxLayout;
            pair->setSpacing(0);
            pair->addWidget(group.fields[f]);
            pair->addWidget(group.spins[f]);
            line->addLayout(pair, 1, column++);
        }
        line->setColumnStretch(column, 1);
        grid->addLayout(line, 2 * r, 1, 2, 1);
    };
    std::vector<std::pair<int, QString>> date;
    for (size_t i = 0; i < m_layout.dateOrder.size(); ++i)
        date.emplace_back(m_layout.dateOrder[i], i == 0 ? QString() : m_layout.dateSeparator);
    row(QCoreApplication::translate("CSetDatesDialog", "Date:"), date, 0);
    if (!groupLayout.dateOnly) {
        std::vector<std::pair<int, QString>> time{
            {kHour, QString()}, {kMinute, QStringLiteral(":")}, {kSecond, QStringLiteral(":")}};
        if (!m_layout.twentyFourHour)
            time.emplace_back(kAmPm, QStringLiteral(" "));
        else {
            // No AM/PM on this clock: the field stays out of sight and out of the keyboard order.
            group.fields[kAmPm]->hide();
            group.spins[kAmPm]->hide();
        }
        row(QCoreApplication::translate("CSetDatesDialog", "Time:"), time, 1);
    }

    group.check = new QCheckBox(QCoreApplication::translate("CSetDatesDialog", groupLayout.checkText), box);
    group.check->setObjectName(Name(groupLayout.checkId));
    grid->addWidget(group.check, 5, 0, 1, 2);
    if (g == DATE_GROUP_CREATION) {
        group.note =
            new QLabel(QCoreApplication::translate("CSetDatesDialog",
                                                   "This file system does not keep a settable creation date"),
                       box);
        group.note->setObjectName(QStringLiteral("CreationNote"));
        group.note->setWordWrap(true);
        group.note->hide();
        grid->addWidget(group.note, 4, 0, 1, 2);
    }
    grid->setColumnStretch(1, 1);

    // Keyboard order follows the screen: the date as the locale orders it, then the time, then the
    // check box.
    QWidget* previous = nullptr;
    std::vector<int> order(m_layout.dateOrder.begin(), m_layout.dateOrder.end());
    for (int f : {kHour, kMinute, kSecond, kAmPm})
        if (f < group.fieldCount && !(f == kAmPm && m_layout.twentyFourHour))
            order.push_back(f);
    for (int f : order) {
        if (previous)
            setTabOrder(previous, group.fields[f]);
        previous = group.fields[f];
    }
    setTabOrder(previous, group.check);
    return box;
}

// Maps a group number to its member. The members cannot be indexed by group, as they lie in the
// file record's order and not in the order shown. The reference lets ReadDateGroup store through
// it.
win::FILETIME& CSetDatesDialog::GroupTime(int g)
{
    switch (g) {
    case DATE_GROUP_LAST_WRITE:
        return m_ftLastWrite;
    case DATE_GROUP_CREATION:
        return m_ftCreation;
    default:
        return m_ftLastAccess;
    }
}

SetDatesAnswer CSetDatesDialog::Run(QWidget* parent, const std::string& fileName, CSetDatesData& io)
{
    CSetDatesDialog dialog(fileName, parent);
    static_cast<CSetDatesData&>(dialog) = io;
    dialog.DoModal();
    io = dialog;
    return dialog.Answer();
}

void CSetDatesDialog::OnInitDialog()
{
    m_name->setText(m_strFileName);
    m_name->setToolTip(m_strFileName);
    // Read aloud as the dialog opens for each file, so Skip File is heard naming the next one.
    setAccessibleName(
        QCoreApplication::translate("CSetDatesDialog", "Set File Dates: %1").arg(m_strFileName));
    const QString folder = QString::fromStdString(m_strFolder);
    m_folder->setText(folder);
    m_folder->setToolTip(folder);
    m_folder->setVisible(!folder.isEmpty());
    const QLocale locale;
    m_position->setText(QCoreApplication::translate("CSetDatesDialog", "File %1 of %2")
                            .arg(locale.toString(m_nFile), locale.toString(m_nFiles)));
    m_position->setVisible(m_nFiles > 0);
    // Where no file still to come can take a creation date, the group says so instead of offering it.
    Group& creation = m_groups[DATE_GROUP_CREATION];
    creation.box->setEnabled(m_bCreationSettable != 0);
    creation.note->setVisible(m_bCreationSettable == 0);
    m_groups[DATE_GROUP_LAST_WRITE].check->setChecked(m_bChangeLastWrite != 0);
    m_groups[DATE_GROUP_CREATION].check->setChecked(m_bChangeCreation != 0);
    m_groups[DATE_GROUP_LAST_ACCESS].check->setChecked(m_bChangeLastAccess != 0);
    FillDateGroup(m_ftLastWrite, DATE_GROUP_LAST_WRITE);
    FillDateGroup(m_ftCreation, DATE_GROUP_CREATION);
    FillDateGroup(m_ftLastAccess, DATE_GROUP_LAST_ACCESS);

    // Decided once: a date accepted by a failed attempt in this dialog does not enable it here.
    m_useLastDate->setEnabled(Process().LastDatesValid != 0);
    m_skipFile->setEnabled(m_bOfferSkip != 0);
    m_groups[DATE_GROUP_LAST_WRITE].fields[m_layout.dateOrder[0]]->setFocus(Qt::OtherFocusReason);
}

void CSetDatesDialog::FillDateGroup(const win::FILETIME& ft, int g)
{
    // When the current time stands in for ft, the fields no longer name ft, and reading ignores it.
    ShowDateGroup(dates::LocalTimeToShow(ft), g, ft);
}

void CSetDatesDialog::ShowDateGroup(const win::SYSTEMTIME& t, int g, const win::FILETIME& instant)
{
    Group& group = m_groups[g];
    group.shown = instant;
    const bool wasFilling = m_bFilling;
    m_bFilling = true;
    const dates::TwelveHour h = dates::ToTwelveHour(t.wHour);
    group.fields[kMonth]->setText(QString::number(t.wMonth));
    group.fields[kDay]->setText(TwoDigits(t.wDay));
    group.fields[kYear]->setText(QString::number(t.wYear));
    // The spins write their positions as plain numbers: the date ends without leading zeros.
    group.spins[kMonth]->SetPos(t.wMonth);
    group.spins[kDay]->SetPos(t.wDay);
    group.spins[kYear]->SetPos(t.wYear);
    if (group.fieldCount == kFieldsPerGroup) {
        const int hour = m_layout.twentyFourHour ? t.wHour : h.hour;
        group.spins[kHour]->SetPos(hour);
        group.spins[kMinute]->SetPos(t.wMinute);
        group.spins[kSecond]->SetPos(t.wSecond);
        group.spins[kAmPm]->SetPos(h.pm ? 1 : 0);
        group.fields[kHour]->setText(QString::number(hour));
        group.fields[kMinute]->setText(TwoDigits(t.wMinute));
        group.fields[kSecond]->setText(TwoDigits(t.wSecond));
        group.fields[kAmPm]->setText(QString::fromStdString(h.pm ? m_pm : m_am));
    }
    m_bFilling = wasFilling;
}

std::optional<win::FILETIME> CSetDatesDialog::ReadDateGroup(int g)
{
    const Group& group = m_groups[g];
    auto text = [&](int f) {
        return f < group.fieldCount ? group.fields[f]->text().toStdString() : std::string();
    };
    dates::GroupTexts texts{text(kMonth),  text(kDay),    text(kYear), text(kHour),
                            text(kMinute), text(kSecond), text(kAmPm)};
    texts.twentyFourHour = m_layout.twentyFourHour;
    dates::DateProblem problem = dates::DateProblem::None;
    const auto ft =
        dates::ReadGroup(texts, group.fieldCount != kFieldsPerGroup, m_am, &group.shown, &problem);
    if (!ft) {
        // The message names the group and why, below the program's own words.
        const QString why = ProblemText(problem, texts, group.fieldCount != kFieldsPerGroup);
        QString message = ResString(IDS_INVALID_DATE);
        if (!why.isEmpty())
            message += QStringLiteral("\n\n") +
                       QCoreApplication::translate("CSetDatesDialog", "%1: %2.").arg(group.box->title(), why);
        prompts::ShowMessage(this, message, ResString(IDS_APP_TITLE));
        return std::nullopt;
    }
    GroupTime(g) = *ft;
    Process().LastDates[static_cast<size_t>(g)] = *ft;
    Process().LastDatesValid = 1;
    return ft;
}

QString CSetDatesDialog::ProblemText(dates::DateProblem problem, const dates::GroupTexts& texts,
                                     bool dateOnly) const
{
    const QLocale locale;
    const auto number = [](const std::string& text) { return static_cast<int>(dates::ReadDecimal(text)); };
    const int year = number(texts.year), month = number(texts.month), day = number(texts.day);
    switch (problem) {
    case dates::DateProblem::NoSuchMonth:
        return QCoreApplication::translate("CSetDatesDialog", "there is no month %1").arg(month);
    case dates::DateProblem::YearOutOfRange:
        return QCoreApplication::translate("CSetDatesDialog", "the year must lie between %1 and %2")
            .arg(1601)
            .arg(30827);
    case dates::DateProblem::NoSuchDay:
        if (month == 2 && day == 29)
            return QCoreApplication::translate("CSetDatesDialog", "%1 %2 does not exist in %3")
                .arg(locale.monthName(month), QString::number(day), QString::number(year));
        //: A month's name and a day: "April 31 does not exist".
        return QCoreApplication::translate("CSetDatesDialog", "%1 %2 does not exist")
            .arg(locale.monthName(month), QString::number(day));
    case dates::DateProblem::NoSuchTime:
        return QCoreApplication::translate("CSetDatesDialog", "no clock shows that time");
    case dates::DateProblem::Skipped: {
        // The date as the locale writes it in full, without the day of the week.
        QString format = locale.dateFormat(QLocale::LongFormat);
        format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
        const QString date = locale.toString(QDate(year, month, day), format.trimmed());
        if (dateOnly)
            return QCoreApplication::translate("CSetDatesDialog",
                                               "%1 does not exist here: the clocks skipped it")
                .arg(date);
        const int hour = texts.twentyFourHour
                             ? number(texts.hour)
                             : static_cast<int>(dates::FromTwelveHour(number(texts.hour), texts.ampm, m_am));
        const QString time =
            locale.toString(QTime(hour, number(texts.minute), number(texts.second)), QLocale::ShortFormat);
        //: A local time and a date: "2:30 AM on March 29, 2026 does not exist here: the clocks skipped it".
        return QCoreApplication::translate("CSetDatesDialog",
                                           "%1 on %2 does not exist here: the clocks skipped it")
            .arg(time, date);
    }
    case dates::DateProblem::None:
        break;
    }
    return {};
}

// Nothing is rolled back on failure: with an invalid creation date, the last write time is already
// stored and the last access time is not read. The dialog then stays open for a correction.
bool CSetDatesDialog::SaveEntries()
{
    m_bChangeLastWrite = m_groups[DATE_GROUP_LAST_WRITE].check->isChecked() ? 1 : 0;
    m_bChangeCreation = m_groups[DATE_GROUP_CREATION].check->isChecked() ? 1 : 0;
    m_bChangeLastAccess = m_groups[DATE_GROUP_LAST_ACCESS].check->isChecked() ? 1 : 0;
    // Every group is read, whatever its check box says; the first invalid one stops the rest.
    for (int g : {DATE_GROUP_LAST_WRITE, DATE_GROUP_CREATION, DATE_GROUP_LAST_ACCESS}) {
        if (!ReadDateGroup(g))
            return false;
    }
    return true;
}

void CSetDatesDialog::OnUpdateField(int g, int f)
{
    QLineEdit* field = m_groups[g].fields[f];
    if (m_bFilling || !field->hasFocus())
        return;
    const FieldKind kind = f == kHour && m_layout.twentyFourHour ? FieldKind::Hour24 : kFieldLayouts[f].kind;
    const std::string text = field->text().toStdString();
    const auto replacement = dates::ApplyFieldRule(kind, text, m_am, m_pm);
    if (!replacement)
        return;
    field->setText(QString::fromStdString(*replacement));
    // The 1 that stands in for a day, month or hour below 1 is selected, so that the next digit
    // replaces it: typing 05 gives 5, and 7 typed into a field just cleared gives 7, not 15 or 17.
    if ((kind == FieldKind::Day || kind == FieldKind::Month || kind == FieldKind::Hour) &&
        dates::ReadDecimal(text) < 1)
        field->selectAll();
}

// Reads the clock once, so the three groups get the same instant. If the conversion to local time
// fails, the fields stay as they are.
void CSetDatesDialog::OnUseTodaysDate()
{
    const win::FILETIME now = GetSystemTimeAsFileTime();
    win::SYSTEMTIME local;
    if (!FileTimeToLocalSystemTime(now, local))
        return;
    for (int g = 0; g < kGroups; ++g)
        ShowDateGroup(local, g, now);
}

// No instant is passed, so each group's shown time becomes zero and reading has only the field
// texts to go by.
void CSetDatesDialog::OnUseTodayNoon()
{
    const win::SYSTEMTIME noon = dates::TodayNoon();
    for (int g = 0; g < kGroups; ++g)
        ShowDateGroup(noon, g);
}

// Gives each group its own remembered time and passes it on as the instant shown. A time that
// cannot be converted also leaves its group alone.
void CSetDatesDialog::OnUseLastDate()
{
    // A group that has no accepted date yet (its remembered time is still zero) keeps its fields.
    for (int g = 0; g < kGroups; ++g) {
        const win::FILETIME& last = Process().LastDates[static_cast<size_t>(g)];
        win::SYSTEMTIME local;
        if (!IsZeroFileTime(last) && FileTimeToLocalSystemTime(last, local))
            ShowDateGroup(local, g, last);
    }
}

void CSetDatesDialog::OnOK()
{
    End(SetDatesAnswer::ApplyToFile);
}

void CSetDatesDialog::OnApplyToAllFiles()
{
    End(SetDatesAnswer::ApplyToAllFiles);
}

void CSetDatesDialog::OnSkipFile()
{
    End(SetDatesAnswer::SkipFile);
}

void CSetDatesDialog::End(SetDatesAnswer answer)
{
    // Every ending but Cancel reads the fields first: a skip, too, remembers the dates typed.
    if (!SaveEntries())
        return;
    m_answer = answer;
    accept();
}
