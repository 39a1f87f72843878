#include "filelist/list_model.h"

#include "filelist/file_list.h"
#include "filelist/format.h"
#include "filelist/icon_pixmap.h"
#include "res/artwork.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace {
constexpr unsigned kHeadings[CListModel::kColumnCount] = {IDS_COL_FILE_NAME, IDS_COL_SIZE, IDS_COL_LAST_MODIFIED,
                                                          IDS_COL_CREATION, IDS_COL_LAST_ACCESSED};

// Sets a flag for the life of the scope and restores it afterwards.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
} // namespace

CListModel::CListModel(CFileList& fileList, QObject* parent)
    : QAbstractTableModel(parent), m_fileList(fileList), m_list(fileList.List()), m_nRows(m_list.GetItemCount())
{
    m_list.AddObserver(this);
}

CListModel::~CListModel() { m_list.RemoveObserver(this); }

int CListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nRows; }

int CListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString CListModel::CellText(const CFileEntry& entry, int column)
{
    std::string text;
    switch (column) {
    case 0:
        return QString::fromStdString(entry.m_strName);
    case 1:
        FormatFileSize(text, entry.m_nSize);
        break;
    case 2:
        FormatFileDateTime(text, entry.m_ftLastWrite);
        break;
    case 3:
        FormatFileDateTime(text, entry.m_ftCreation);
        break;
    case 4:
        FormatFileDate(text, entry.m_ftLastAccess);
        break;
    default:
        return {};
    }
    return QString::fromStdString(text);
}

QPixmap CListModel::Image(int imageIndex) const
{
    const auto cached = m_images.constFind(imageIndex);
    if (cached != m_images.constEnd())
        return *cached;
    QPixmap pixmap;
    if (imageIndex >= 0 && imageIndex < CImageList::kStripCount) {
        pixmap = ImageStripImage(imageIndex);
    } else if (const FileIcon* icon = m_fileList.Images().GetAppended(imageIndex)) {
        pixmap = PixmapFromFileIcon(*icon, 16);
    }
    m_images.insert(imageIndex, pixmap);
    return pixmap;
}

QVariant CListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_nRows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (const CFileEntry* entry = m_list.GetItemData(index.row()))
            return CellText(*entry, index.column());
        return {};
    case Qt::DecorationRole:
        if (index.column() == 0) {
            const QPixmap pixmap = Image(m_list.GetItemImage(index.row()));
            if (!pixmap.isNull())
                return pixmap;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(index.column() == 1 ? Qt::AlignRight | Qt::AlignVCenter
                                                                     : Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(LoadResString(kHeadings[section]));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(section == 1 ? Qt::AlignRight | Qt::AlignVCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags CListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CListModel::SetSelectionModel(QItemSelectionModel* selection)
{
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!m_selection)
        return;
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &CListModel::PushSelection);
    PullSelection();
}

void CListModel::PushSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_bPulling || m_nStructural > 0)
        return;
    FlagScope pushing(m_bPushing);
    for (const QItemSelectionRange& range : deselected)
        m_list.SetSelectedRange(range.top(), range.bottom(), false);
    for (const QItemSelectionRange& range : selected)
        m_list.SetSelectedRange(range.top(), range.bottom(), true);
}

void CListModel::PullSelection()
{
    m_bPullQueued = false;
    if (!m_selection)
        return;
    FlagScope pulling(m_bPulling);
    // Clear first, then select: the selection model compares old and new selections range by
    // range, which costs nothing only when one side is empty.
    m_selection->clearSelection();
    if (m_list.GetSelectedCount() == 0 || m_nRows == 0)
        return;
    QItemSelection selection;
    for (const auto& [first, last] : m_list.GetSelectedRanges()) {
        if (first >= m_nRows)
            break;
        selection.append(QItemSelectionRange(index(first, 0), index(std::min(last, m_nRows - 1), kColumnCount - 1)));
    }
    m_selection->select(selection, QItemSelectionModel::Select);
}

void CListModel::OnRowsAboutToBeInserted(int first, int count)
{
    ++m_nStructural;
    beginInsertRows({}, first, first + count - 1);
}

void CListModel::OnRowsInserted(int, int count)
{
    m_nRows += count;
    endInsertRows();
    --m_nStructural;
    emit countChanged();
}

void CListModel::OnRowsAboutToBeRemoved(int first, int count)
{
    ++m_nStructural;
    beginRemoveRows({}, first, first + count - 1);
}

void CListModel::OnRowsRemoved(int, int count)
{
    m_nRows -= count;
    endRemoveRows();
    --m_nStructural;
    emit countChanged();
    emit selectionStateChanged();
}

void CListModel::OnAboutToReset()
{
    ++m_nStructural;
    beginResetModel();
}

void CListModel::OnReset()
{
    m_nRows = m_list.GetItemCount();
    // The image list may have been replaced with the rows.
    m_images.clear();
    endResetModel();
    --m_nStructural;
    PullSelection();
    emit countChanged();
    emit selectionStateChanged();
}

void CListModel::OnRowsChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, m_nRows - 1);
    if (first > last)
        return;
    emit dataChanged(index(first, 0), index(last, kColumnCount - 1), {Qt::DisplayRole});
}

void CListModel::OnSelectionChanged(int, int)
{
    // A change the user made is already in the selection model; a command's change is copied in
    // once control returns to the event loop, so that a loop of changes costs one pass, not one
    // pass per change.
    if (!m_bPushing && m_nStructural == 0 && !m_bPullQueued) {
        m_bPullQueued = true;
        QMetaObject::invokeMethod(this, [this] { PullSelection(); }, Qt::QueuedConnection);
    }
    emit selectionStateChanged();
}

void CListModel::OnAboutToReorder()
{
    ++m_nStructural;
    // The selection is put back from the control afterwards; emptying it first spares the
    // selection model from carrying every selected row through the layout change.
    if (m_selection) {
        FlagScope pulling(m_bPulling);
        m_selection->clearSelection();
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_reorderFrom = persistentIndexList();
}

void CListModel::OnReordered(const std::vector<int>& newIndexOfOld)
{
    QModelIndexList to;
    to.reserve(m_reorderFrom.size());
    for (const QModelIndex& from : m_reorderFrom) {
        const int row = from.row();
        const int moved = (row >= 0 && static_cast<size_t>(row) < newIndexOfOld.size()) ? newIndexOfOld[row] : row;
        to.append(index(moved, from.column()));
    }
    changePersistentIndexList(m_reorderFrom, to);
    m_reorderFrom.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    --m_nStructural;
    PullSelection();
    emit reordered();
}
