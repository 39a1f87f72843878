#include "details/file_version_page.h"

#include "app/accessible_order.h"
#include "details/file_details.h"
#include "details/file_version_page_data.h"
#include "filelist/file_entry.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QLabel* ValueLabel(unsigned id, int lines, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setTextFormat(Qt::PlainText);
    if (lines > 1) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines);
    }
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
        const bool tall = label->wordWrap();
        auto* captionLabel = new QLabel(QCoreApplication::translate("CFileVersionPage", caption), this);
        captionLabel->setBuddy(label);
        grid->addWidget(captionLabel, row, 0, tall ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(label, row++, 1);
        return label;
    };
    m_pFileVersion = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "File version:"),
                             ValueLabel(IDC_VERSION_FILE_VERSION, 1, this));
    m_pProductVersion = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "Product version:"),
                                ValueLabel(IDC_VERSION_PRODUCT_VERSION, 1, this));
    m_pDescription = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "Description:"),
                             ValueLabel(IDC_VERSION_DESCRIPTION, 2, this));
    m_pCopyright = addLine(QT_TRANSLATE_NOOP("CFileVersionPage", "Copyright:"),
                           ValueLabel(IDC_VERSION_COPYRIGHT, 2, this));

    auto* group =
        new QGroupBox(QCoreApplication::translate("CFileVersionPage", "Other version information"), this);
    m_pList = new QTreeWidget(group);
    m_pList->setObjectName(QString::number(IDC_VERSION_OTHER_LIST));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setColumnCount(0);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pList->header()->setSectionsClickable(false);
    m_pList->header()->setStretchLastSection(false);
    m_pList->header()->hide();
    auto* box = new QVBoxLayout(group);
    box->addWidget(m_pList);
    grid->addWidget(group, row, 0, 1, 2);
    grid->setRowStretch(row, 1);
    OrderChildrenAsLaidOut(this);
}

void CFileVersion::Fill()
{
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

    // Two columns of half and three halves of the usable width: the values get room to be read
    // and the list scrolls sideways for long ones.
    LayOutNow();
    const int usable =
        m_pList->width() - m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList);
    m_pList->setHeaderLabels(
        {Text(LoadResString(IDS_VERSION_ITEM_HEADING)), Text(LoadResString(IDS_VERSION_VALUE_HEADING))});
    m_pList->header()->show();
    m_pList->setColumnWidth(0, usable / 2);
    m_pList->setColumnWidth(1, 3 * usable / 2);
    QList<QTreeWidgetItem*> rows;
    for (const auto& [name, value] : data->otherStrings)
        rows.append(new QTreeWidgetItem(QStringList{Text(name), Text(value)}));
    m_pList->addTopLevelItems(rows);
}
