#include "details/file_details_page.h"

#include "details/file_details.h"
#include "details/file_details_list.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

CFileDetailsPage::CFileDetailsPage(unsigned templateId, const QString& caption, CFileDetails* sheet)
    : m_pSheet(sheet)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(caption);
    // About the size of the property pages this sheet's users know, in the dialog font's units.
    const QFontMetrics metrics(font());
    setMinimumSize(metrics.averageCharWidth() * 72, metrics.lineSpacing() * 22);
}

void CFileDetailsPage::OnSetActive()
{
    if (m_bFilled)
        return;
    m_bFilled = true;
    if (m_pSheet && m_pSheet->FileEntry())
        Fill();
}

void CFileDetailsPage::LayOutNow()
{
    // A page that has not been shown yet may not have the size of the stack it sits in.
    if (QWidget* stack = parentWidget(); stack && size() != stack->size())
        resize(stack->size());
    if (layout())
        layout()->activate();
}

void CFileDetailsPage::AddCaptionedLine(QGridLayout* grid, int& row, const QString& caption, QLabel* value)
{
    auto* captionLabel = new QLabel(caption, this);
    captionLabel->setBuddy(value);
    grid->addWidget(captionLabel, row, 0, value->wordWrap() ? Qt::AlignTop : Qt::Alignment());
    grid->addWidget(value, row++, 1);
}

QTreeWidget* CFileDetailsPage::NewGroupedList(const QString& title, unsigned id)
{
    auto* group = new QGroupBox(title, this);
    auto* list = new CDetailsList(group);
    list->setObjectName(QString::number(id));
    // Named by its group's title, which a screen reader does not read as the list's name.
    list->setAccessibleName(QString(title).remove(QLatin1Char('&')));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(0);
    list->header()->setSectionsClickable(false);
    list->header()->setStretchLastSection(false);
    list->header()->hide();
    auto* box = new QVBoxLayout(group);
    box->addWidget(list);
    return list;
}
