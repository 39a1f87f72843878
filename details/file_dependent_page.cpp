#include "details/file_dependent_page.h"

#include "details/file_dependent_rows.h"
#include "details/file_details.h"
#include "filelist/file_entry.h"
#include "filelist/file_list.h"
#include "kit/out_of_memory.h"
#include "kit/wait_cursor.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kPathRole = Qt::UserRole;
} // namespace

CFileDependent::CFileDependent(CFileDetails* sheet)
    : CFileDetailsPage(IDD_FILE_DEPENDENT,
                       QCoreApplication::translate("CFileDependentPage", "Dependent Files"), sheet)
{
    m_pList = NewGroupedList(QCoreApplication::translate("CFileDependentPage", "Dependent file information"),
                             IDC_DEPENDENT_LIST);
    m_pList->setTextElideMode(Qt::ElideMiddle);
    connect(m_pList, &QTreeWidget::doubleClicked, this, [this](const QModelIndex& index) {
        RunGuarded(
            this, [] { return QString::fromStdString(LoadResString(IDS_DEPENDENT_FILE_HEADING)); },
            [&] { OnDblClk(index); });
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList->parentWidget());
}

void CFileDependent::Fill()
{
    std::optional<std::vector<std::string>> rows;
    {
        // A second full walk: the one that decided on this page kept nothing.
        const CWaitCursor wait;
        rows = DependentFileRows(Sheet()->FileEntry()->PathString());
    }
    if (!rows)
        return;
    LayOutNow();
    const int scrollBar = m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    m_pList->setHeaderLabels({QString::fromStdString(LoadResString(IDS_DEPENDENT_FILE_HEADING))});
    m_pList->header()->show();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows->size()));
    for (const std::string& row : *rows) {
        const QString text = QString::fromStdString(row);
        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setToolTip(0, text);
        // The path's own bytes, which the shown text may not give back when they are not UTF-8.
        item->setData(0, kPathRole, QByteArray(row.data(), static_cast<qsizetype>(row.size())));
        items.append(item);
    }
    m_pList->addTopLevelItems(items);
    // The list's width less two scroll bars, or wider when a path needs it: the list then scrolls
    // sideways rather than cut a path short.
    m_pList->resizeColumnToContents(0);
    m_pList->setColumnWidth(0, std::max(m_pList->width() - 2 * scrollBar, m_pList->columnWidth(0)));
}

void CFileDependent::OnDblClk(const QModelIndex& index)
{
    const QTreeWidgetItem* item = m_pList->itemFromIndex(index);
    if (!item)
        return;
    const std::string path = item->data(0, kPathRole).toByteArray().toStdString();
    win::WIN32_FIND_DATA found;
    if (!FindFile(path, found))
        return;
    const std::unique_ptr<CFileEntry> entry = CFileEntry::Create(path, found.cFileName);
    CFileList::CopyFindData(*entry, found);
    CFileDetails nested(entry.get(), this);
    nested.DoModal();
}
