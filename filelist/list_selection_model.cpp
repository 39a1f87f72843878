#include "filelist/list_selection_model.h"

#include "filelist/list_control.h"
#include "filelist/list_model.h"

#include <QScopeGuard>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {

using Runs = std::vector<std::pair<int, int>>;

// A change of up to this many runs is told run by run; a larger one as a whole (see Mirror).
constexpr size_t kMostRunsTold = 4096;

// The rows of a that are not in b, as runs; both sorted and disjoint.
Runs Subtract(const Runs& a, const Runs& b)
{
    Runs out;
    size_t j = 0;
    for (auto [first, last] : a) {
        while (j < b.size() && b[j].second < first)
            ++j;
        size_t k = j;
        while (first <= last) {
            if (k == b.size() || b[k].first > last) {
                out.emplace_back(first, last);
                break;
            }
            if (b[k].first > first)
                out.emplace_back(first, b[k].first - 1);
            first = std::max(first, b[k].second + 1);
            ++k;
        }
    }
    return out;
}

} // namespace

CListSelectionModel::CListSelectionModel(CListModel* model, CListControl& list, QObject* parent)
    : QItemSelectionModel(model, parent), m_list(list)
{
    // Connected after the base's own handlers, so these run once it has done its part.
    auto moved = [this] {
        m_current.clear(); // rows that move or go make the remembered flags meaningless
        m_bChanged = false;
        Mirror(false); // the base adjusted its ranges to the move itself; they are made exact
    };
    connect(model, &QAbstractItemModel::layoutChanged, this, moved);
    connect(model, &QAbstractItemModel::rowsInserted, this, moved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, moved);
    connect(model, &QAbstractItemModel::modelReset, this, moved);
    connect(model, &CListModel::aboutToChangeRows, this, &CListSelectionModel::BeforeRowsMove);
    connect(model, &CListModel::aboutToReorder, this, &CListSelectionModel::EmptyBase);
    connect(model, &CListModel::selectionStateChanged, this, &CListSelectionModel::MarkChanged);
}

void CListSelectionModel::MarkChanged(int first, int last)
{
    if (m_nChangedFirst > m_nChangedLast) {
        m_nChangedFirst = first;
        m_nChangedLast = last;
    } else {
        m_nChangedFirst = std::min(m_nChangedFirst, first);
        m_nChangedLast = std::max(m_nChangedLast, last);
    }
    // A change made on the control directly (Select All, Invert) is a selection of its own: a
    // later extension no longer replaces the rows the last one set.
    if (!m_bApplying)
        m_current.clear();
    m_bChanged = true;
    if (m_bScheduled)
        return;
    m_bScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bScheduled = false;
            Sync();
        },
        Qt::QueuedConnection);
}

void CListSelectionModel::Sync()
{
    if (!m_bChanged)
        return;
    m_bChanged = false;
    Mirror(true);
}

void CListSelectionModel::BeforeRowsMove()
{
    Sync();
    // Rows about to move take the persistent indexes of released ranges with them: they go first.
    ReleaseAll();
    m_bHeldExact = false; // the base may split or drop the ranges it holds as the rows move
    m_bAllChanged = true;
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
    const bool applying = std::exchange(m_bApplying, true);
    const auto restore = qScopeGuard([&] { m_bApplying = applying; });
    if (command & Clear) {
        m_current.clear();
        if (m_list.GetSelectedCount() > 0)
            m_list.SetSelectedRange(0, m_list.GetItemCount() - 1, false);
    }
    if (command & Current)
        UndoCurrent();
    m_current.clear();
    if (!(command & (Select | Deselect | Toggle))) {
        Sync();
        return;
    }
    for (const QItemSelectionRange& range : selection) {
        const int first = std::max(range.top(), 0);
        const int last = std::min(range.bottom(), count - 1);
        if (first <= last)
            Apply(first, last, command);
    }
    Sync();
}

void CListSelectionModel::clear()
{
    select(QItemSelection(), Clear);
    clearCurrentIndex();
}

void CListSelectionModel::reset()
{
    m_current.clear();
    m_mirrored.clear();
    m_held.clear();
    m_bHeldExact = true;
    m_bAllChanged = true;
    ReleaseAll();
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

CListSelectionModel::Runs CListSelectionModel::ChangedRuns() const
{
    if (m_bAllChanged)
        return ControlRuns();
    if (m_nChangedFirst > m_nChangedLast)
        return m_mirrored;
    // Runs away from the changed rows stay as they were; those that touch them are read again
    // from the control together with the changed rows.
    const int count = std::min(model()->rowCount(), m_list.GetItemCount());
    int from = std::max(m_nChangedFirst, 0), to = std::min(m_nChangedLast, count - 1);
    const auto begin =
        std::lower_bound(m_mirrored.begin(), m_mirrored.end(), from - 1,
                         [](const std::pair<int, int>& run, int row) { return run.second < row; });
    auto end = begin;
    while (end != m_mirrored.end() && end->first <= to + 1)
        ++end;
    if (begin != end) {
        from = std::min(from, begin->first);
        to = std::max(to, std::prev(end)->second);
    }
    Runs runs(m_mirrored.begin(), begin);
    for (int row = from; row <= to;) {
        if (!m_list.IsSelected(row)) {
            ++row;
            continue;
        }
        const int first = row;
        while (row <= to && m_list.IsSelected(row))
            ++row;
        runs.emplace_back(first, row - 1);
    }
    runs.insert(runs.end(), end, m_mirrored.end());
    return runs;
}

CListSelectionModel::Runs CListSelectionModel::ControlRuns() const
{
    Runs runs;
    if (m_list.GetSelectedCount() == 0)
        return runs;
    const int count = std::min(model()->rowCount(), m_list.GetItemCount());
    for (auto [first, last] : m_list.GetSelectedRanges()) {
        if (first >= count)
            break;
        runs.emplace_back(first, std::min(last, count - 1));
    }
    return runs;
}

QItemSelection CListSelectionModel::SelectionOf(const Runs& runs, const QItemSelection& held) const
{
    // A range the base holds already is taken as it is: a new one costs two persistent indexes,
    // which the model files in its table (most of a change of a scattered selection).
    QItemSelection selection;
    selection.reserve(static_cast<qsizetype>(runs.size()));
    const int lastColumn = model()->columnCount() - 1;
    qsizetype next = 0;
    for (auto [first, last] : runs) {
        while (next < held.size() && held[next].top() < first)
            ++next;
        if (next < held.size() && held[next].top() == first && held[next].bottom() == last &&
            held[next].left() == 0 && held[next].right() == lastColumn)
            selection.append(held[next]);
        else
            selection.append(QItemSelectionRange(model()->index(first, 0), model()->index(last, lastColumn)));
    }
    return selection;
}

QItemSelection CListSelectionModel::SelectionOf(const Runs& runs) const
{
    QItemSelection selection;
    selection.reserve(static_cast<qsizetype>(runs.size()));
    const int lastColumn = model()->columnCount() - 1;
    for (auto [first, last] : runs)
        selection.append(QItemSelectionRange(model()->index(first, 0), model()->index(last, lastColumn)));
    return selection;
}

const QItemSelectionRange* CListSelectionModel::HeldRange(const QItemSelection& held,
                                                          std::pair<int, int> run) const
{
    if (!m_bHeldExact || static_cast<size_t>(held.size()) != m_mirrored.size())
        return nullptr;
    const auto it = std::lower_bound(m_mirrored.begin(), m_mirrored.end(), run);
    if (it == m_mirrored.end() || *it != run)
        return nullptr;
    return &held[it - m_mirrored.begin()];
}

void CListSelectionModel::Mirror(bool announce)
{
    Runs runs = ChangedRuns();
    m_nChangedFirst = 0;
    m_nChangedLast = -1;
    m_bAllChanged = false;
    // After a move the base has shifted its ranges itself; they are rebuilt all the same.
    if (runs == m_mirrored && (announce || runs.empty()))
        return;
    // The ranges the base was given last: asking the base for them would merge its two layers
    // into a copy of every range. Emptied first, then filled: the base then never compares two
    // non-empty selections, and once it has let go of them, ranges that stay move on uncopied.
    QItemSelection held = std::exchange(m_held, QItemSelection());
    {
        const QSignalBlocker quiet(this);
        QItemSelectionModel::select(QItemSelection(), Clear);
    }
    const bool exact = m_bHeldExact && static_cast<size_t>(held.size()) == m_mirrored.size();
    Runs added, removed;
    bool few = false;
    QItemSelection selected, deselected;
    if (announce) {
        added = Subtract(runs, m_mirrored);
        removed = Subtract(m_mirrored, runs);
        few = added.size() + removed.size() <= kMostRunsTold;
        if (few) {
            const int lastColumn = model()->columnCount() - 1;
            auto tell = [&](const Runs& change, QItemSelection& into) {
                into.reserve(static_cast<qsizetype>(change.size()));
                for (auto run : change) {
                    const QItemSelectionRange* range = HeldRange(held, run);
                    into.append(range ? *range
                                      : QItemSelectionRange(model()->index(run.first, 0),
                                                            model()->index(run.second, lastColumn)));
                }
            };
            tell(added, selected);
            tell(removed, deselected);
        }
    }
    QItemSelection now, gone;
    if (exact) {
        // Runs that stay keep their ranges; the others go, told as such when the change is large.
        const int lastColumn = model()->columnCount() - 1;
        now.reserve(static_cast<qsizetype>(runs.size()));
        std::vector<char> kept(m_mirrored.size());
        size_t keptCount = 0;
        size_t j = 0;
        for (auto run : runs) {
            while (j < m_mirrored.size() && m_mirrored[j] < run)
                ++j;
            if (j < m_mirrored.size() && m_mirrored[j] == run) {
                now.append(std::move(held[static_cast<qsizetype>(j)]));
                kept[j] = 1;
                ++keptCount;
                continue;
            }
            now.append(
                QItemSelectionRange(model()->index(run.first, 0), model()->index(run.second, lastColumn)));
            if (announce && !few)
                selected.append(now.constLast());
        }
        gone.reserve(static_cast<qsizetype>(m_mirrored.size() - keptCount));
        for (size_t k = 0; k < kept.size(); ++k)
            if (!kept[k])
                gone.append(std::move(held[static_cast<qsizetype>(k)]));
        if (announce && !few)
            deselected = gone;
    } else if (!runs.empty()) {
        now = SelectionOf(runs, held);
        if (announce && !few) {
            selected = now;
            deselected = held;
        }
    }
    if (!now.isEmpty()) {
        const QSignalBlocker quiet(this);
        QItemSelectionModel::select(now, Select);
    }
    m_held = now;
    m_bHeldExact = true;
    m_mirrored = std::move(runs);
    if (announce && (!selected.isEmpty() || !deselected.isEmpty()))
        emit selectionChanged(selected, deselected);
    // What went is given back later; held keeps only what moved on, or (rebuilt) all it had.
    if (exact) {
        deselected = QItemSelection();
        ReleaseLater(std::move(gone));
    } else {
        ReleaseLater(std::move(deselected));
        ReleaseLater(std::move(held));
    }
}

void CListSelectionModel::ReleaseLater(QItemSelection&& ranges)
{
    constexpr qsizetype kFewRanges = 4096; // given back at once: well under a millisecond
    if (ranges.size() <= kFewRanges)
        return; // the caller's copy goes now
    m_released.append(std::move(ranges));
    ranges = QItemSelection();
    if (m_bReleasing)
        return;
    m_bReleasing = true;
    QMetaObject::invokeMethod(this, &CListSelectionModel::ReleaseSlice, Qt::QueuedConnection);
}

void CListSelectionModel::ReleaseSlice()
{
    m_bReleasing = false;
    constexpr qsizetype kSlice = 2048; // well under a millisecond
    m_released.resize(std::max<qsizetype>(0, m_released.size() - kSlice));
    if (m_released.isEmpty()) {
        m_released = QItemSelection(); // its room too
        return;
    }
    m_bReleasing = true;
    QMetaObject::invokeMethod(this, &CListSelectionModel::ReleaseSlice, Qt::QueuedConnection);
}

void CListSelectionModel::ReleaseAll()
{
    m_released = QItemSelection();
}

void CListSelectionModel::EmptyBase()
{
    if (m_mirrored.empty() && !QItemSelectionModel::hasSelection())
        return;
    const QSignalBlocker quiet(this);
    QItemSelectionModel::select(QItemSelection(), Clear);
    m_mirrored.clear();
    m_held.clear();
    m_bHeldExact = true;
    m_bAllChanged = true;
    ReleaseAll();
}
