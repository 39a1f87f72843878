#pragma once
// Rows for the export and print tests, and a scoped change of an integer setting.
#include "filelist/list_control.h"
#include "support/test_util.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace outputtest {

struct Row {
    std::string path;
    uint64_t size = 0;
    int64_t modified = 0; // seconds since 1970 UTC; 0: no time
    int64_t created = 0;
    int64_t accessed = 0;
};

inline win::FILETIME TimeOf(int64_t seconds)
{
    return seconds ? testutil::fileTimeFromUnix(seconds) : win::FILETIME{};
}

inline void AddRow(CListControl& list, const Row& row)
{
    auto entry = CFileEntry::Create(row.path);
    entry->m_nSize = row.size;
    entry->m_ftLastWrite = TimeOf(row.modified);
    entry->m_ftCreation = TimeOf(row.created);
    entry->m_ftLastAccess = TimeOf(row.accessed);
    list.InsertItem(CListControl::kAppend, std::move(entry), 0);
}

class ScopedSetting {
  public:
    ScopedSetting(int& setting, int value) : m_setting(setting), m_old(setting) { setting = value; }
    ~ScopedSetting() { m_setting = m_old; }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

  private:
    int& m_setting;
    int m_old;
};

// Runs job while watching for the print progress dialog, and presses its Cancel once it tells of
// page pages + 1. The dialog's text when it was cancelled; empty when no dialog reached that page.
inline QString CancelPrintingAfterPages(int pages, const std::function<void()>& job)
{
    QString label;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (dialog && label.isEmpty() && dialog->value() >= pages && !dialog->wasCanceled()) {
                label = dialog->labelText();
                dialog->cancel();
            }
        }
    });
    watch.start();
    job();
    return label;
}

} // namespace outputtest
