#include "dates/set_dates_dialog.h"

#include "core/process_state.h"
#include "dates/spin_button.h"
#include "kit/accessible_order.h"
#include "kit/help.h"
#include "kit/out_of_memory.h"
#include "kit/prompts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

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

struct GroupLayout {
    const char* title;
    unsigned checkId;
    const char* checkText;
    bool dateOnly;
};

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
QString Res(unsigned id)
{
    return QString::fromStdString(LoadResString(id));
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
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = contentsRect();
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};

} // namespace

CSetDatesDialog::CSetDatesDialog(const std::string& fileName, QWidget* parent)
    : QDialog(parent), m_strFileName(QString::fromStdString(fileName)), m_am(LoadResString(IDS_AM)),
      m_pm(LoadResString(IDS_PM))
{
    setObjectName(Name(IDD_SET_FILE_DATES));
    setWindowTitle(QCoreApplication::translate("CSetDatesDialog", "Set File Dates"));
    BuildLayout();
    InstallHelpKey(this, IDD_SET_FILE_DATES);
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
        addButton(IDC_APPLY_TO_FILE, QCoreApplication::translate("CSetDatesDialog", "Apply To File"),
                  &CSetDatesDialog::OnOK);
    apply->setDefault(true);
    addButton(IDC_APPLY_TO_ALL_FILES, QCoreApplication::translate("CSetDatesDialog", "Apply To All Files"),
              &CSetDatesDialog::OnApplyToAllFiles);
    m_skipFile = addButton(IDC_SKIP_FILE, QCoreApplication::translate("CSetDatesDialog", "Skip File"),
                           &CSetDatesDialog::OnSkipFile);
    addButton(win::kIdCancel, QCoreApplication::translate("CSetDatesDialog", "Cancel"),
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
    auto* grid = new QGridLayout(box);

    for (int f = 0; f < group.fieldCount; ++f) {
        const FieldLayout& fs = kFieldLayouts[f];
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
    // edge, separated by the given texts.
    auto row = [&](const QString& label, std::initializer_list<std::pair<int, const char*>> items, int r) {
        grid->addWidget(new QLabel(label, box), r, 0);
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        for (const auto& [f, separator] : items) {
            if (separator) {
                auto* sep = new QLabel(QString::fromUtf8(separator), box);
                sep->setAlignment(Qt::AlignCenter);
                sep->setMinimumWidth(sep->fontMetrics().horizontalAdvance(QStringLiteral("/")) + 6);
                line->addWidget(sep);
            }
            auto* pair = new QHBoxLayout;
            pair->setSpacing(0);
            pair->addWidget(group.fields[f]);
            pair->addWidget(group.spins[f]);
            line->addLayout(pair);
        }
        line->addStretch();
        grid->addLayout(line, r, 1);
    };
    row(QCoreApplication::translate("CSetDatesDialog", "Date:"),
        {{kMonth, nullptr}, {kDay, "/"}, {kYear, "/"}}, 0);
    if (!groupLayout.dateOnly)
        row(QCoreApplication::translate("CSetDatesDialog", "Time:"),
            {{kHour, nullptr}, {kMinute, ":"}, {kSecond, ":"}, {kAmPm, " "}}, 1);

    group.check = new QCheckBox(QCoreApplication::translate("CSetDatesDialog", groupLayout.checkText), box);
    group.check->setObjectName(Name(groupLayout.checkId));
    grid->addWidget(group.check, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // Keyboard order follows the screen: month, day, year, then the time, then the check box.
    QWidget* previous = nullptr;
    const int order[] = {kMonth, kDay, kYear, kHour, kMinute, kSecond, kAmPm};
    for (int f : order) {
        if (f >= group.fieldCount)
            continue;
        if (previous)
            setTabOrder(previous, group.fields[f]);
        previous = group.fields[f];
    }
    setTabOrder(previous, group.check);
    return box;
}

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

int CSetDatesDialog::DoModal()
{
    return exec();
}

int CSetDatesDialog::Run(QWidget* parent, const std::string& fileName, CSetDatesData& io)
{
    CSetDatesDialog dialog(fileName, parent);
    static_cast<CSetDatesData&>(dialog) = io;
    const int result = dialog.DoModal();
    io = dialog;
    return result;
}

void CSetDatesDialog::reject()
{
    done(static_cast<int>(win::kIdCancel));
}

void CSetDatesDialog::showEvent(QShowEvent* event)
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CSetDatesDialog::OnInitDialog()
{
    m_name->setText(m_strFileName);
    m_name->setToolTip(m_strFileName);
    m_groups[DATE_GROUP_LAST_WRITE].check->setChecked(m_bChangeLastWrite != 0);
    m_groups[DATE_GROUP_CREATION].check->setChecked(m_bChangeCreation != 0);
    m_groups[DATE_GROUP_LAST_ACCESS].check->setChecked(m_bChangeLastAccess != 0);
    FillDateGroup(m_ftLastWrite, DATE_GROUP_LAST_WRITE);
    FillDateGroup(m_ftCreation, DATE_GROUP_CREATION);
    FillDateGroup(m_ftLastAccess, DATE_GROUP_LAST_ACCESS);

    // Decided once: a date accepted by a failed attempt in this dialog does not enable it here.
    m_useLastDate->setEnabled(Process().LastDatesValid != 0);
    m_skipFile->setEnabled(m_bSkip != 0);
    m_bSkip = 0;
    m_groups[DATE_GROUP_LAST_WRITE].fields[kMonth]->setFocus(Qt::OtherFocusReason);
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
        group.spins[kHour]->SetPos(h.hour);
        group.spins[kMinute]->SetPos(t.wMinute);
        group.spins[kSecond]->SetPos(t.wSecond);
        group.spins[kAmPm]->SetPos(h.pm ? 1 : 0);
        group.fields[kHour]->setText(QString::number(h.hour));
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
    const dates::GroupTexts texts{text(kMonth),  text(kDay),    text(kYear), text(kHour),
                                  text(kMinute), text(kSecond), text(kAmPm)};
    const auto ft = dates::ReadGroup(texts, group.fieldCount != kFieldsPerGroup, m_am, &group.shown);
    if (!ft) {
        prompts::ShowMessage(this, Res(IDS_INVALID_DATE), Res(IDS_APP_TITLE));
        return std::nullopt;
    }
    GroupTime(g) = *ft;
    Process().LastDates[static_cast<size_t>(g)] = *ft;
    Process().LastDatesValid = 1;
    return ft;
}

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
    const FieldKind kind = kFieldLayouts[f].kind;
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

void CSetDatesDialog::OnUseTodaysDate()
{
    const win::FILETIME now = GetSystemTimeAsFileTime();
    win::SYSTEMTIME local;
    if (!FileTimeToLocalSystemTime(now, local))
        return;
    for (int g = 0; g < kGroups; ++g)
        ShowDateGroup(local, g, now);
}

void CSetDatesDialog::OnUseTodayNoon()
{
    const win::SYSTEMTIME noon = dates::TodayNoon();
    for (int g = 0; g < kGroups; ++g)
        ShowDateGroup(noon, g);
}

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
    if (SaveEntries())
        done(static_cast<int>(win::kIdOk));
}

void CSetDatesDialog::OnApplyToAllFiles()
{
    if (!SaveEntries())
        return;
    m_bApplyAll = 1;
    done(static_cast<int>(win::kIdOk));
}

void CSetDatesDialog::OnSkipFile()
{
    if (!SaveEntries())
        return;
    m_bSkip = 1;
    done(static_cast<int>(win::kIdOk));
}
