#pragma once
// The base of the program's modal dialogs: data exchange between members and controls (filled
// when the dialog opens, read back only on OK), F1 asking for the dialog's help topic, and one
// seam through which every modal run goes, so tests drive a dialog without an event loop.
#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;

class CModalDialog : public QDialog {
    Q_OBJECT
  public:
    // helpId: the dialog's resource number, also its objectName; F1 shows its help topic.
    CModalDialog(unsigned helpId, QWidget* parent);

    // Runs the dialog modally: OnInitDialog once, then the event loop (or the test's handler).
    // Returns QDialog::Accepted or QDialog::Rejected.
    int DoModal();

    // Members to controls (save false) or controls to members (save true).
    virtual void DoDataExchange(bool save);

    // OK: the controls to the members, then the dialog ends with Accepted.
    void accept() override;

    // A test's stand-in for the event loop: it gets the initialised dialog, acts on it (clicks,
    // accept(), reject()) and returns the result. Null: the real event loop.
    using ModalHandler = std::function<int(CModalDialog& dialog)>;
    static void SetModalHandler(ModalHandler handler);

  protected:
    // Called once before the dialog is first shown or run; the default fills the controls from
    // the members.
    virtual void OnInitDialog();
    void showEvent(QShowEvent* event) override;

    // A caption and no close box: the dialog ends through its buttons (or Escape).
    void ShowCaptionOnly();
    // The program's icon as the dialogs show it.
    QLabel* NewAppIconLabel();
    // The dialog's buttons: OK, the default, named "1" and ending the dialog through accept(); with
    // withCancel also Cancel, named "2", ending it through reject().
    QDialogButtonBox* NewButtonBox(bool withCancel);
    // One check box of the data exchange, for an int member that holds 0 or 1; nothing without
    // the box.
    static void ExchangeCheck(QCheckBox* box, int& member, bool save);

  private:
    void InitialiseOnce();

    bool m_bInitialised = false;
};
