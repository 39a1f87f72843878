#pragma once
// The view's selection model over the list control. What the user selects with the mouse and
// the keys goes straight into the control's selected flags, which alone hold the selection; the
// base class's own ranges stay empty. So a scattered selection among a million rows costs nothing
// to draw, sort or remove (Qt's ranges cost a pass over every range for each painted cell), and
// the view draws a row as selected from the control's flag.
#include <QItemSelectionModel>

#include <vector>

class CListControl;

class CListSelectionModel : public QItemSelectionModel {
    Q_OBJECT
  public:
    CListSelectionModel(QAbstractItemModel* model, CListControl& list, QObject* parent = nullptr);

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    void clear() override;
    void reset() override;
    // Hides the base's, which would see no ranges and do nothing.
    void clearSelection();

  private:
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

    CListControl& m_list;
    std::vector<Span> m_current;
};
