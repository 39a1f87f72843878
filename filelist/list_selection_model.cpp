#include "filelist/list_selection_model.h"

#include "filelist/list_control.h"

#include <algorithm>

CListSelectionModel::CListSelectionModel(QAbstractItemModel* model, CListControl& list, QObject* parent)
    : QItemSelectionModel(model, parent), m_list(list)
{
    // Rows that move or go make the remembered flags meaningless.
    auto forget = [this] { m_current.clear(); };
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
}

void CListSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    select(index.isValid() ? QItemSelection(index, index) : QItemSelection(), command);
}

void CListSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (command == NoUpdate)
        return;
    const int count = model()->rowCount();
    if (command & Clear) {
        m_current.clear();
        if (m_list.GetSelectedCount() > 0)
            m_list.SetSelectedRange(0, m_list.GetItemCount() - 1, false);
    }
    if (command & Current)
        UndoCurrent();
    m_current.clear();
    if (!(command & (Select | Deselect | Toggle)))
        return;
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), 0);
        const int last = std::min(range.bottom(), count - 1);
        if (first <= last)
            Apply(first, last, command);
    }
}

void CListSelectionModel::clearSelection()
{
    select(QItemSelection(), Clear);
}

void CListSelectionModel::clear()
{
    clearSelection();
    clearCurrentIndex();
}

void CListSelectionModel::reset()
{
    m_current.clear();
    QItemSelectionModel::reset();
}

void CListSelectionModel::Apply(int first, int last, QItemSelectionModel::SelectionFlags command)
{
    Span span{first, last, {}};
    span.before.reserve(static_cast<size_t>(last - first + 1));
    for (int row = first; row <= last; ++row)
        span.before.push_back(m_list.IsSelected(row) ? 1 : 0);
    if (command & Toggle) {
        std::vector<char> flipped(span.before.size());
        std::transform(span.before.begin(), span.before.end(), flipped.begin(),
                       [](char f) { return f ? 0 : 1; });
        SetRuns(first, flipped);
    } else {
        m_list.SetSelectedRange(first, last, (command & Select) != 0);
    }
    m_current.push_back(std::move(span));
}

void CListSelectionModel::UndoCurrent()
{
    // Newest first, so that overlapping spans end with the oldest flags.
    for (auto it = m_current.rbegin(); it != m_current.rend(); ++it)
        if (it->last < m_list.GetItemCount())
            SetRuns(it->first, it->before);
    m_current.clear();
}

void CListSelectionModel::SetRuns(int first, const std::vector<char>& flags)
{
    size_t i = 0;
    while (i < flags.size()) {
        size_t j = i;
        while (j + 1 < flags.size() && flags[j + 1] == flags[i])
            ++j;
        const int from = first + static_cast<int>(i);
        const int to = first + static_cast<int>(j);
        // Only rows whose flag differs need a change; a run already right is left alone.
        bool differs = false;
        for (int row = from; row <= to && !differs; ++row)
            differs = m_list.IsSelected(row) != (flags[i] != 0);
        if (differs)
            m_list.SetSelectedRange(from, to, flags[i] != 0);
        i = j + 1;
    }
}
