#pragma once
// The Set File Dates dialog: one file's three dates as local date and time fields, which dates to
// change, three buttons that fill every group, and four endings. It never touches a file; the
// caller reads the UTC times and the choices from the CSetDatesData members afterwards.
#include "dates/date_entry.h"
#include "dates/set_dates_data.h"
#include "kit/modal_dialog.h"

#include <QString>

#include <array>
#include <optional>
#include <string>

class CSpinButton;
class QCheckBox;
class QGroupBox;
class QLocale;
class QLabel;
class QLineEdit;
class QPushButton;

class CSetDatesDialog : public CModalDialog, public CSetDatesData {
    Q_OBJECT
  public:
    static constexpr int kGroups = 3;         // last modified, creation, last accessed
    static constexpr int kFieldsPerGroup = 7; // day, month, year, hour, minute, second, AM/PM

    CSetDatesDialog(const std::string& fileName, QWidget* parent);
    ~CSetDatesDialog() override;

    // How the dialog ended: Apply To File, Apply To All Files and Skip File accept it; Cancel,
    // Escape and the close box (and a dialog not yet ended) give Cancel.
    SetDatesAnswer Answer() const { return m_answer; }

    // One showing for the Change Dates command: io in, DoModal, io out.
    static SetDatesAnswer Run(QWidget* parent, const std::string& fileName, CSetDatesData& io);

    QString m_strFileName;

    // How the user's locale writes a date and a time: the order of day, month and year (field
    // indices), what stands between them, and whether its clock runs to 23 without AM/PM. The C
    // locale (and en_US) gives month/day/year and a twelve-hour clock.
    struct LocaleLayout {
        std::array<int, 3> dateOrder{1, 0, 2};
        QString dateSeparator = QStringLiteral("/");
        bool twentyFourHour = false;
    };
    static LocaleLayout LayoutOf(const QLocale& locale);

  protected:
    void OnInitDialog() override;

  private:
    struct Group {
        std::array<QLineEdit*, kFieldsPerGroup> fields{};
        std::array<CSpinButton*, kFieldsPerGroup> spins{};
        QCheckBox* check = nullptr;
        QGroupBox* box = nullptr;
        QLabel* note = nullptr; // why the group is grayed
        int fieldCount = 0;     // 7, or 3 for a date-only group
        win::FILETIME shown;    // the instant the fields were last filled from; zero when none
    };

    void BuildLayout();
    QWidget* BuildGroup(int g);

    void FillDateGroup(const win::FILETIME& ft, int g);
    // instant: the UTC time that t shows, where there is one.
    void ShowDateGroup(const win::SYSTEMTIME& t, int g, const win::FILETIME& instant = win::FILETIME{});
    std::optional<win::FILETIME> ReadDateGroup(int g);
    QString ProblemText(dates::DateProblem problem, const dates::GroupTexts& texts, bool dateOnly) const;
    bool SaveEntries();
    win::FILETIME& GroupTime(int g);

    void OnUpdateField(int g, int field);
    void OnUseTodaysDate();
    void OnUseTodayNoon();
    void OnUseLastDate();
    void OnOK();
    void OnApplyToAllFiles();
    void OnSkipFile();
    void End(SetDatesAnswer answer);

    std::array<Group, kGroups> m_groups;
    QLabel* m_name = nullptr;
    QLabel* m_folder = nullptr;
    QLabel* m_position = nullptr;
    QPushButton* m_useLastDate = nullptr;
    QPushButton* m_skipFile = nullptr;
    std::string m_am;
    std::string m_pm;
    SetDatesAnswer m_answer = SetDatesAnswer::Cancel;
    bool m_bFilling = false; // the dialog writes its own fields: the typing rules stand aside
    LocaleLayout m_layout;
};
