#pragma once
// The progress of a print job while its pages are drawn: a dialog that says which page is being
// drawn and offers Cancel. Events are processed between pages, so the windows stay painted; a job
// that ends before the dialog's delay never shows it.
#include <memory>

class QProgressDialog;
class QWidget;

class CPrintProgress {
  public:
    explicit CPrintProgress(QWidget* parent);
    ~CPrintProgress();
    CPrintProgress(const CPrintProgress&) = delete;
    CPrintProgress& operator=(const CPrintProgress&) = delete;

    // Told before page done + 1 of total is drawn; false once the user has cancelled.
    bool Page(int done, int total);
    bool Cancelled() const { return m_cancelled; }

  private:
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};
