#include "app/options_dialog.h"

#include "core/process_state.h"
#include "res/resource_ids.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
struct BoxDef {
    unsigned id;
    const char* text;
};
struct GroupDef {
    const char* title;
    BoxDef boxes[3];
};
constexpr GroupDef kGroups[] = {
    {QT_TRANSLATE_NOOP("COptionsDialog", "Display options"),
     {{IDC_SIZE_IN_KB, QT_TRANSLATE_NOOP("COptionsDialog", "Display file sizes in &KB")},
      {IDC_SHOW_SECONDS, QT_TRANSLATE_NOOP("COptionsDialog", "Show dates with &seconds")},
      {IDC_24_HOUR_CLOCK, QT_TRANSLATE_NOOP("COptionsDialog", "Show dates using a 24-hour &clock")}}},
    {QT_TRANSLATE_NOOP("COptionsDialog", "Open Folder options"),
     {{IDC_EXES_ONLY, QT_TRANSLATE_NOOP("COptionsDialog", "Open Folder &loads executables only")},
      {IDC_OPEN_SUBFOLDERS, QT_TRANSLATE_NOOP("COptionsDialog", "Open Folder &opens subfolders")},
      {0, nullptr}}},
    {QT_TRANSLATE_NOOP("COptionsDialog", "Print and export options"),
     {{IDC_PRINT_FULL_PATHS, QT_TRANSLATE_NOOP("COptionsDialog", "&Print full paths")},
      {IDC_EXPORT_FULL_PATHS, QT_TRANSLATE_NOOP("COptionsDialog", "&Export full paths")},
      {0, nullptr}}},
};

} // namespace

COptionsDialog::COptionsDialog(QWidget* parent) : CModalDialog(IDD_OPTIONS, parent)
{
    setWindowTitle(QCoreApplication::translate("COptionsDialog", "Options"));
    auto* layout = new QVBoxLayout(this);
    for (const GroupDef& group : kGroups) {
        auto* box = new QGroupBox(QCoreApplication::translate("COptionsDialog", group.title), this);
        auto* inner = new QVBoxLayout(box);
        for (const BoxDef& def : group.boxes) {
            if (def.id == 0)
                continue;
            auto* check = new QCheckBox(QCoreApplication::translate("COptionsDialog", def.text), box);
            check->setObjectName(QString::number(def.id));
            inner->addWidget(check);
        }
        layout->addWidget(box);
    }
    layout->addWidget(NewButtonBox(true));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QCheckBox* COptionsDialog::Box(unsigned id) const
{
    return findChild<QCheckBox*>(QString::number(id));
}

void COptionsDialog::DoDataExchange(bool save)
{
    ExchangeCheck(Box(IDC_24_HOUR_CLOCK), m_b24HourClock, save);
    ExchangeCheck(Box(IDC_SHOW_SECONDS), m_bShowSeconds, save);
    ExchangeCheck(Box(IDC_SIZE_IN_KB), m_bSizeInKB, save);
    ExchangeCheck(Box(IDC_EXES_ONLY), m_bExesOnly, save);
    ExchangeCheck(Box(IDC_OPEN_SUBFOLDERS), m_bOpenSubfolders, save);
    ExchangeCheck(Box(IDC_PRINT_FULL_PATHS), m_bPrintFullPaths, save);
    ExchangeCheck(Box(IDC_EXPORT_FULL_PATHS), m_bExportFullPaths, save);
}

void COptionsDialog::FillFromSettings(const ProcessState& settings)
{
    m_bShowSeconds = (settings.DateFormat & 1) ? 1 : 0;
    m_b24HourClock = (settings.DateFormat & 2) ? 1 : 0;
    m_bSizeInKB = settings.SizeFormat;
    m_bExesOnly = settings.FilterNonExes;
    m_bOpenSubfolders = settings.DeepFileOpen;
    m_bPrintFullPaths = settings.PrintPath;
    m_bExportFullPaths = settings.ExportPath;
}

void COptionsDialog::StoreToSettings(ProcessState& settings) const
{
    settings.DateFormat = (m_bShowSeconds ? 1 : 0) + (m_b24HourClock ? 2 : 0);
    settings.SizeFormat = m_bSizeInKB;
    settings.FilterNonExes = m_bExesOnly;
    settings.DeepFileOpen = m_bOpenSubfolders;
    settings.PrintPath = m_bPrintFullPaths;
    settings.ExportPath = m_bExportFullPaths;
}
