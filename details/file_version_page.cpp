#include "details/file_version_page.h"

#include "details/elf_version_rows.h"
#include "details/file_details.h"
#include "details/file_version_page_data.h"
#include "filelist/file_entry.h"
#include "kit/accessible_order.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A value shown on up to lines lines, wrapped, from the top.
QLabel* Tall(QLabel* label, int lines)
{
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines);
    return label;
}

} // namespace

CFileVersion::CFileVersion(CFileDetails* sheet)
    : CFileDetailsPage(IDD_FILE_VERSION, QCoreApplication::translate("CFileVersionPage", "Version"), sheet)
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto addLine = [&](const char* caption, QLabel* label) {
        AddCaptionedLine(grid, row, QCoreApplication::translate("CFileVersionPage", caption), label);
        return label;
    };
    m_pFileVersion = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "File version:"),
                             NewValueLabel(IDC_VERSION_FILE_VERSION));
    m_pProductVersion = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "Product version:"),
                                NewValueLabel(IDC_VERSION_PRODUCT_VERSION));
    m_pDescription = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "Description:"),
                             Tall(NewValueLabel(IDC_VERSION_DESCRIPTION), 2));
    m_pCopyright = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "Copyright:"),
                           Tall(NewValueLabel(IDC_VERSION_COPYRIGHT), 2));

    m_pList = NewGroupedList(QCoreApplication::translate("CFileVersionPage", "Other version information"),
                             IDC_VERSION_OTHER_LIST);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->addWidget(m_pList->parentWidget(), row, 0, 1, 2);
    grid->setRowStretch(row, 1);
    OrderChildrenAsLaidOut(this);
}

void CFileVersion::Fill()
{
    if (const std::optional<ElfFacts>& elf = Sheet()->Examined().elf) {
        // An ELF file has no version resource: its own facts take the whole page.
        const QList<QWidget*> resourceLines = {m_pFileVersion, m_pProductVersion, m_pDescription,
                                               m_pCopyright};
        for (QLabel* label : findChildren<QLabel*>())
            if (resourceLines.contains(label) || resourceLines.contains(label->buddy()))
                label->hide();
        if (auto* group = qobject_cast<QGroupBox*>(m_pList->parentWidget()))
            group->setTitle(QCoreApplication::translate("CFileVersionPage", "ELF file information"));
        FillList(ElfVersionRows(*elf));
        return;
    }
    const std::optional<CVersionBlock>& block = Sheet()->Examined().version;
    if (!block)
        return;
    const std::optional<VersionPageData> data = ReadVersionPageData(*block);
    m_pFileVersion->setText(Text(data->strFileVersion));
    m_pProductVersion->setText(Text(data->strProductVersion));
    if (!data->bHasTranslation)
        return;
    m_pDescription->setText(Text(data->strDescription));
    m_pCopyright->setText(Text(data->strCopyright));
    FillList(data->otherStrings);
}

void CFileVersion::FillList(const std::vector<std::pair<std::string, std::string>>& strings)
{
    // Two columns of half and three halves of the usable width: the values get room to be read
    // and the list scrolls sideways for long ones.
    LayOutNow();
    const int usable =
        m_pList->width() - m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    m_pList->setHeaderLabels({ResString(IDS_VERSION_ITEM_HEADING), ResString(IDS_VERSION_VALUE_HEADING)});
    m_pList->header()->show();
    m_pList->setColumnWidth(0, usable / 2);
    m_pList->setColumnWidth(1, 3 * usable / 2);
    QList<QTreeWidgetItem*> rows;
    for (const auto& [name, value] : strings)
        rows.append(new QTreeWidgetItem(QStringList{Text(name), Text(value)}));
    m_pList->addTopLevelItems(rows);
}
