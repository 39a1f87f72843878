#pragma once
// The view's selection model over the list control. What the user selects with the mouse and
// the keys goes straight into the control's selected flags, which hold the selection. The base
// class is given the same selection as runs of whole rows after every change, so that Qt's own
// questions (selectedRows, hasSelection, isSelected, the accessibility table) and the
// selectionChanged signal tell the truth. The base is never asked to merge: each change replaces
// its ranges outright, which stays linear in the runs where Qt's merge is quadratic, and the
// ranges that stay are handed on, not made anew. A change of more than a few thousand runs is
// told as the runs that went deselected and the runs that came selected (a row in both stays
// selected). Changes made through this model reach the base at once; changes made on the
// control directly (a loop setting rows one by one) reach it together, when the event loop next
// runs or Sync is called.
#include <QItemSelectionModel>

#include <utility>
#include <vector>

class CListControl;
class CListModel;

class CListSelectionModel : public QItemSelectionModel {
    Q_OBJECT
  public:
    CListSelectionModel(CListModel* model, CListControl& list, QObject* parent = nullptr);

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    void clear() override;
    void reset() override;

    // Gives the base the control's selection now, if it changed since the last time.
    void Sync();

  private:
    using Runs = std::vector<std::pair<int, int>>;
    // The rows of the last selection made without the Current flag, with their flags from before
    // it: a following Current selection (a drag, a shift-extension) replaces it.
    struct Span {
        int first;
        int last;
        std::vector<char> before;
    };
    void UndoCurrent();
    void Apply(int first, int last, QItemSelectionModel::SelectionFlags command);
    // Sets rows first.. to the flags given, one call per run of equal flags.
    void SetRuns(int first, const std::vector<char>& flags);

    // The control's selected rows among those the view knows, as runs.
    Runs ControlRuns() const;
    // The same, from the runs mirrored last and the rows changed since where only those changed.
    Runs ChangedRuns() const;
    QItemSelection SelectionOf(const Runs& runs) const;
    // The same, taking each range that held has for a run as it is.
    QItemSelection SelectionOf(const Runs& runs, const QItemSelection& held) const;
    // The range held for a run the base was given, or null.
    const QItemSelectionRange* HeldRange(const QItemSelection& held, std::pair<int, int> run) const;
    // Ranges that went, given back a slice at a time when the event loop is idle: each costs the
    // model two persistent indexes to drop, tens of milliseconds for a scattered selection.
    void ReleaseLater(QItemSelection&& ranges);
    void ReleaseSlice();
    void ReleaseAll();
    // Gives the base the control's selection; tells selectionChanged what differs when asked.
    void Mirror(bool announce);
    // Before rows move: what changed is told while the rows still have the numbers it names.
    void BeforeRowsMove();
    // Before a sort: the base holds nothing, so it saves and restores nothing per row.
    void EmptyBase();
    void MarkChanged(int first, int last);

    CListControl& m_list;
    std::vector<Span> m_current;
    Runs m_mirrored;           // what the base holds now, as runs
    QItemSelection m_held;     // the ranges the base was given last, shared with it
    bool m_bHeldExact = true;  // m_held holds one range per run of m_mirrored, in order
    QItemSelection m_released; // ranges waiting to be given back
    bool m_bReleasing = false; // a slice is queued
    bool m_bChanged = false;   // the control's flags changed since the base was given them
    bool m_bApplying = false;  // select() is changing the control's flags
    // The rows whose flags changed since the last mirroring, where no row moved or went since:
    // first > last when none did; m_bAllChanged when rows moved (or the base was emptied).
    int m_nChangedFirst = 0;
    int m_nChangedLast = -1;
    bool m_bAllChanged = true;
    bool m_bScheduled = false; // a Sync is queued for the event loop
};
