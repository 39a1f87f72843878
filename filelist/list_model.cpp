#include "filelist/list_model.h"

#include "core/process_state.h"
#include "filelist/file_list.h"
#include "filelist/format.h"
#include "filelist/icon_pixmap.h"
#include "platform/real_path.h"
#include "res/artwork.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
constexpr unsigned kHeadings[CListModel::kColumnCount] = {IDS_COL_FILE_NAME,     IDS_COL_SIZE,
                                                          IDS_COL_LAST_MODIFIED, IDS_COL_CREATION,
                                                          IDS_COL_LAST_ACCESSED, IDS_COL_FOLDER};
} // namespace

CListModel::CListModel(CFileList& fileList, QObject* parent)
    : QAbstractTableModel(parent), m_fileList(fileList), m_list(fileList.List()),
      m_nRows(m_list.GetAnnouncedCount())
{
    m_list.AddObserver(this);
}

CListModel::~CListModel()
{
    m_list.RemoveObserver(this);
}

int CListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nRows;
}

int CListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString CListModel::CellText(const CFileEntry& entry, int column, const DisplayFormats& formats)
{
    std::string text;
    switch (column) {
    case 0:
        return QString::fromUtf8(entry.Name().data(), static_cast<qsizetype>(entry.Name().size()));
    case 1:
        FormatFileSize(text, entry.m_nSize, formats.size, LocaleGroupSeparator());
        break;
    case 2:
        FormatFileDateTime(text, entry.m_ftLastWrite, formats);
        break;
    case 3:
        FormatFileDateTime(text, entry.m_ftCreation, formats);
        break;
    case 4:
        FormatFileDate(text, entry.m_ftLastAccess);
        break;
    case kFolderColumn: {
        const std::string_view folder = entry.Folder();
        return QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size()));
    }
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
            return CellText(*entry, index.column(), Process().Formats());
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
    case Qt::ToolTipRole:
        // A link's name tells where it leads, looked up as it is asked for.
        if (const CFileEntry* entry = m_list.GetItemData(index.row());
            entry && entry->m_bLink && index.column() == 0) {
            std::string target;
            if (!RealPathOf(entry->PathString(), target))
                return QCoreApplication::translate("CListModel", "Link to a file that is not there");
            return QCoreApplication::translate("CListModel", "Link to %1")
                .arg(QString::fromStdString(target));
        }
        return {};
    default:
        return {};
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return ResString(kHeadings[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(section == 1 ? Qt::AlignRight | Qt::AlignVCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags CListModel::flags(const QModelIndex& index) const
{
    // Rows never have children: told so, a tree view lays out a million rows without asking,
    // row by row, whether each is an expanded parent.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void CListModel::OnRowsAboutToBeInserted(int first, int count)
{
    emit aboutToChangeRows();
    beginInsertRows({}, first, first + count - 1);
}

void CListModel::OnRowsInserted(int, int count)
{
    m_nRows += count;
    endInsertRows();
    emit countChanged();
}

void CListModel::OnRowsAboutToBeRemoved(int first, int count)
{
    emit aboutToChangeRows();
    beginRemoveRows({}, first, first + count - 1);
}

void CListModel::OnRowsRemoved(int first, int count)
{
    m_nRows -= count;
    endRemoveRows();
    emit countChanged();
    emit selectionStateChanged(first, first + count - 1);
}

void CListModel::OnAboutToReset()
{
    emit aboutToChangeRows();
    beginResetModel();
}

void CListModel::OnReset()
{
    m_nRows = m_list.GetAnnouncedCount();
    // The image list may have been replaced with the rows.
    m_images.clear();
    endResetModel();
    emit countChanged();
    emit selectionStateChanged(0, std::max(m_nRows - 1, 0));
}

void CListModel::OnRowsChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, m_nRows - 1);
    if (first > last)
        return;
    emit dataChanged(index(first, 0), index(last, kColumnCount - 1), {Qt::DisplayRole});
}

void CListModel::OnRowDatesChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, m_nRows - 1);
    if (first > last)
        return;
    emit dataChanged(index(first, kFirstDateColumn), index(last, kLastDateColumn), {Qt::DisplayRole});
}

void CListModel::OnSelectionChanged(int first, int last)
{
    emit selectionStateChanged(first, last);
}

void CListModel::OnAboutToReorder()
{
    emit aboutToChangeRows();
    emit aboutToReorder();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_reorderFrom = persistentIndexList();
}

void CListModel::OnReordered(const std::vector<int>& newIndexOfOld)
{
    QModelIndexList to;
    to.reserve(m_reorderFrom.size());
    for (const QModelIndex& from : m_reorderFrom) {
        const int row = from.row();
        const int moved =
            (row >= 0 && static_cast<size_t>(row) < newIndexOfOld.size()) ? newIndexOfOld[row] : row;
        to.append(index(moved, from.column()));
    }
    changePersistentIndexList(m_reorderFrom, to);
    QModelIndexList from;
    from.swap(m_reorderFrom);
    try {
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        emit reordered();
    } catch (...) {
        // A view that could not follow: the list puts its rows back, and so do the indexes kept.
        changePersistentIndexList(to, from);
        throw;
    }
}
