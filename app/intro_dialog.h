#pragma once
// The Introduction dialog shown at start-up (before the main window exists) when ShowIntro is set
// or Shift is held; its check box decides whether it comes again. OK takes the box's state;
// Escape leaves m_bShowNextTime as it was.
#include "kit/modal_dialog.h"

class CIntroDialog : public CModalDialog {
    Q_OBJECT
  public:
    explicit CIntroDialog(QWidget* parent = nullptr);

    int m_bShowNextTime = 1;

    void DoDataExchange(bool save) override;
};
