#include "details/file_dependent_page.h"

#include "details/dependent_row.h"
#include "details/file_dependent_rows.h"
#include "details/file_details.h"
#include "details/machine_name.h"
#include "filelist/file_entry.h"
#include "filelist/file_list.h"
#include "kit/out_of_memory.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The row's index in the sheet's rows; the tooltip is composed when asked for, so a file naming
// a great many missing modules does not make a text of every folder for each.
constexpr int kRowRole = Qt::UserRole;

QString Bytes(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Machine(const DependentRow& row, uint32_t machine)
{
    return Bytes(MachineName(row.format, machine));
}

} // namespace

CFileDependent::CFileDependent(CFileDetails* sheet)
    : CFileDetailsPage(IDD_FILE_DEPENDENT, tr("Dependent Files"), sheet)
{
    m_pList = NewGroupedList(tr("Dependent file information"), IDC_DEPENDENT_LIST);
    m_pList->setTextElideMode(Qt::ElideMiddle);
    m_pList->viewport()->installEventFilter(this);
    connect(m_pList, &QTreeWidget::doubleClicked, this, [this](const QModelIndex& index) {
        RunGuarded(
            this, [] { return ResString(IDS_DEPENDENT_FILE_HEADING); }, [&] { OnDblClk(index); });
    });
    m_pMissingOnly = new QCheckBox(tr("&Missing only"), this);
    m_pMissingOnly->setObjectName(QString::number(IDC_DEPENDENT_MISSING_ONLY));
    m_pMissingOnly->setToolTip(tr("Show only the modules that were not found or cannot be loaded"));
    connect(m_pMissingOnly, &QCheckBox::toggled, this, &CFileDependent::ShowMissingOnly);
    // LD_LIBRARY_PATH of this program's environment applies to an ELF file's search as it would
    // to a run from here; the switch leaves it out.
    if (sheet && sheet->Examined().dependentsWithoutLibraryPath) {
        m_pLibraryPath = new QCheckBox(tr("Use &LD_LIBRARY_PATH"), this);
        m_pLibraryPath->setObjectName(QString::number(IDC_DEPENDENT_LIBRARY_PATH));
        m_pLibraryPath->setToolTip(
            tr("Search the folders of LD_LIBRARY_PATH, as a program started from here would"));
        m_pLibraryPath->setChecked(true);
        connect(m_pLibraryPath, &QCheckBox::toggled, this, [this] {
            m_pList->clear();
            Fill();
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList->parentWidget());
    auto* switches = new QHBoxLayout;
    switches->addWidget(m_pMissingOnly);
    if (m_pLibraryPath)
        switches->addWidget(m_pLibraryPath);
    switches->addStretch(1);
    layout->addLayout(switches);
}

const std::vector<DependentRow>& CFileDependent::Rows() const
{
    const ExaminedFile& examined = Sheet()->Examined();
    if (m_pLibraryPath && !m_pLibraryPath->isChecked())
        return *examined.dependentsWithoutLibraryPath;
    return examined.dependents;
}

QString CFileDependent::FoundText(const DependentRow& row)
{
    switch (row.state) {
    case ModuleState::NotFound:
        return tr("not found");
    case ModuleState::WrongMachine:
        return tr("wrong machine (%1)").arg(Machine(row, row.machine));
    case ModuleState::NotModule:
        return tr("not a module");
    case ModuleState::Found:
        break;
    }
    switch (row.foundBy) {
    case FoundBy::None:
    case FoundBy::Examined:
        return tr("by its path");
    case FoundBy::SearchFolder:
        return tr("search folder");
    case FoundBy::ExaminedFolder:
        return tr("file's folder");
    case FoundBy::CompatibilityLayer:
        return tr("compatibility layer");
    case FoundBy::PathVariable:
        return QStringLiteral("PATH");
    case FoundBy::Rpath:
        return tr("rpath of %1").arg(Bytes(row.via));
    case FoundBy::LdLibraryPath:
        return QStringLiteral("LD_LIBRARY_PATH");
    case FoundBy::Runpath:
        return tr("runpath");
    case FoundBy::LdSoConf:
        return QStringLiteral("ld.so.conf");
    case FoundBy::DefaultFolder:
        return tr("default folder");
    case FoundBy::Interpreter:
        return tr("interpreter");
    }
    return {};
}

QString CFileDependent::ToolTipText(const DependentRow& row)
{
    // The row's whole path first, which the list may show cut short; a module not found has none.
    QStringList lines;
    if (!row.path.empty())
        lines << Bytes(row.path);
    if (row.state == ModuleState::NotFound) {
        lines << tr("%1 was not found. Looked in:").arg(Bytes(row.name));
        if (row.tried)
            for (const std::string& folder : *row.tried)
                lines << Bytes(folder);
    } else if (row.state == ModuleState::WrongMachine) {
        lines << tr("Built for %1; it is needed for %2.")
                     .arg(Machine(row, row.machine), Machine(row, row.wantedMachine));
    } else if (row.state == ModuleState::NotModule) {
        lines << tr("%1 names this file, which cannot be read as a module.").arg(Bytes(row.name));
    } else {
        lines << tr("Found by: %1").arg(FoundText(row));
    }
    if (!row.neededBy.empty())
        lines << tr("Needed by: %1").arg(Bytes(row.neededBy));
    return lines.join(QLatin1Char('\n'));
}

void CFileDependent::Fill()
{
    const std::vector<DependentRow>& rows = Rows();
    LayOutNow();
    const int scrollBar = m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    m_pList->setHeaderLabels({ResString(IDS_DEPENDENT_FILE_HEADING), tr("Found")});
    m_pList->header()->show();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const DependentRow& row = rows[i];
        auto* item = new QTreeWidgetItem(QStringList{Bytes(DependentRowText(row)), FoundText(row)});
        item->setData(0, kRowRole, QVariant::fromValue(static_cast<qulonglong>(i)));
        items.append(item);
    }
    m_pList->addTopLevelItems(items);
    // The first column takes the list's width less two scroll bars and the second column, or
    // more when a path needs it: the list then scrolls sideways rather than cut a path short.
    m_pList->resizeColumnToContents(0);
    m_pList->resizeColumnToContents(1);
    m_pList->setColumnWidth(
        0, std::max(m_pList->width() - 2 * scrollBar - m_pList->columnWidth(1), m_pList->columnWidth(0)));
    ShowMissingOnly(m_pMissingOnly->isChecked());
}

const DependentRow* CFileDependent::RowOf(const QModelIndex& index) const
{
    const QTreeWidgetItem* item = m_pList->itemFromIndex(index.siblingAtColumn(0));
    if (!item)
        return nullptr;
    const std::vector<DependentRow>& rows = Rows();
    const qulonglong at = item->data(0, kRowRole).toULongLong();
    return at < rows.size() ? &rows[at] : nullptr;
}

void CFileDependent::ShowMissingOnly(bool missingOnly)
{
    const std::vector<DependentRow>& rows = Rows();
    for (int i = 0, n = m_pList->topLevelItemCount(); i < n; ++i) {
        QTreeWidgetItem* item = m_pList->topLevelItem(i);
        const qulonglong at = item->data(0, kRowRole).toULongLong();
        item->setHidden(missingOnly && at < rows.size() && !rows[at].Missing());
    }
}

bool CFileDependent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const DependentRow* row = RowOf(m_pList->indexAt(help->pos())))
            QToolTip::showText(help->globalPos(), ToolTipText(*row), m_pList->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return CFileDetailsPage::eventFilter(watched, event);
}

void CFileDependent::OnDblClk(const QModelIndex& index)
{
    const DependentRow* row = RowOf(index);
    if (!row || row->path.empty())
        return;
    const std::string path = row->path;
    win::WIN32_FIND_DATA found;
    if (!FindFile(path, found))
        return;
    const std::unique_ptr<CFileEntry> entry = CFileEntry::Create(path, found.cFileName);
    CFileList::CopyFindData(*entry, found);
    CFileDetails nested(entry.get(), this);
    nested.DoModal();
}
