#pragma once
// The Options dialog: edits copies of the seven option settings; the caller fills the members,
// runs the dialog and writes them back on OK.
#include "core/process_state.h"
#include "kit/modal_dialog.h"

class QCheckBox;

class COptionsDialog : public CModalDialog {
    Q_OBJECT
  public:
    explicit COptionsDialog(QWidget* parent = nullptr);

    int m_b24HourClock = 0;
    int m_bShowSeconds = 0;
    int m_bSizeInKB = 0;
    int m_bExesOnly = 0;
    int m_bOpenSubfolders = 0;
    int m_bPrintFullPaths = 0;
    int m_bExportFullPaths = 0;

    // The members from the settings, and the settings from the members.
    void FillFromSettings(const ProcessState& settings);
    void StoreToSettings(ProcessState& settings) const;

    void DoDataExchange(bool save) override;

  private:
    QCheckBox* Box(unsigned id) const;
};
