#include "details/file_general_page.h"
#include "core/process_state.h"

#include "details/file_details.h"
#include "details/file_details_label.h"
#include "details/file_general_text.h"
#include "details/type_icon.h"
#include "details/version_info.h"
#include "filelist/file_entry.h"
#include "filelist/format.h"
#include "filelist/icon_pixmap.h"
#include "kit/accessible_order.h"
#include "platform/file_attributes.h"
#include "res/resource_ids.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kLargeIconSize = 32;

QString Name(unsigned id)
{
    return QString::number(id);
}
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QAccessibleInterface* SeparatorAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("CSeparatorLine") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    return nullptr;
}

QFrame* SunkenLine(QWidget* parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SeparatorAccessible);
        return true;
    }();
    (void)factoryInstalled;
    auto* line = new CSeparatorLine(parent);
    line->setAccessibleName(QCoreApplication::translate("CFileGeneral", "Separator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

struct AttributeBox {
    unsigned id;
    const char* text;
    uint32_t bit;
    int row;
    int column;
};
// Two columns, as the attributes are usually read: Read-only and Hidden first.
constexpr AttributeBox kAttributeBoxes[] = {
    {IDC_ATTR_READONLY, QT_TRANSLATE_NOOP("CFileGeneralPage", "Read-only"), win::kFileAttributeReadOnly, 0,
     0},
    {IDC_ATTR_HIDDEN, QT_TRANSLATE_NOOP("CFileGeneralPage", "Hidden"), win::kFileAttributeHidden, 0, 1},
    {IDC_ATTR_ARCHIVE, QT_TRANSLATE_NOOP("CFileGeneralPage", "Archive"), win::kFileAttributeArchive, 1, 0},
    {IDC_ATTR_SYSTEM, QT_TRANSLATE_NOOP("CFileGeneralPage", "System"), win::kFileAttributeSystem, 1, 1},
    {IDC_ATTR_COMPRESSED, QT_TRANSLATE_NOOP("CFileGeneralPage", "Compressed"), win::kFileAttributeCompressed,
     2, 0},
};

} // namespace

CFileGeneral::CFileGeneral(CFileDetails* sheet)
    : CFileDetailsPage(IDD_FILE_GENERAL, QCoreApplication::translate("CFileGeneralPage", "General"), sheet)
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    int row = 0;

    m_pIcon = NewValueLabel(IDC_GENERAL_ICON);
    m_pIcon->setFixedSize(kLargeIconSize, kLargeIconSize);
    m_pIcon->setTextInteractionFlags(Qt::NoTextInteraction); // a picture: nothing to read or copy
    m_pIcon->setAccessibleName(QCoreApplication::translate("CFileGeneral", "File type icon"));
    m_pName = NewValueLabel<CElidedLabel>(IDC_GENERAL_NAME);
    m_pType = NewValueLabel(IDC_GENERAL_TYPE);
    grid->addWidget(m_pIcon, row, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_pName, row++, 1);
    grid->addWidget(m_pType, row++, 1);
    grid->addWidget(SunkenLine(this), row++, 0, 1, 2);

    auto addLine = [&](const char* caption, auto* label) {
        AddCaptionedLine(grid, row, QCoreApplication::translate("CFileGeneralPage", caption), label);
        return label;
    };
    m_pLocation = addLine(QT_TRANSLATE_NOOP("CFileGeneralPage", "Location:"),
                          NewValueLabel<CElidedLabel>(IDC_GENERAL_LOCATION));
    m_pVersion =
        addLine(QT_TRANSLATE_NOOP("CFileGeneralPage", "Version:"), NewValueLabel(IDC_GENERAL_VERSION));
    m_pSize = addLine(QT_TRANSLATE_NOOP("CFileGeneralPage", "Size:"), NewValueLabel(IDC_GENERAL_SIZE));
    grid->addWidget(SunkenLine(this), row++, 0, 1, 2);
    m_pModified =
        addLine(QT_TRANSLATE_NOOP("CFileGeneralPage", "Modified:"), NewValueLabel(IDC_GENERAL_MODIFIED));
    m_pCreated =
        addLine(QT_TRANSLATE_NOOP("CFileGeneralPage", "Creation:"), NewValueLabel(IDC_GENERAL_CREATED));
    m_pAccessed =
        addLine(QT_TRANSLATE_NOOP("CFileGeneralPage", "Accessed:"), NewValueLabel(IDC_GENERAL_ACCESSED));
    grid->addWidget(SunkenLine(this), row++, 0, 1, 2);

    grid->addWidget(new QLabel(QCoreApplication::translate("CFileGeneralPage", "Attributes:"), this), row, 0,
                    Qt::AlignTop);
    auto* boxes = new QGridLayout;
    for (const AttributeBox& a : kAttributeBoxes) {
        auto* box = new QCheckBox(QCoreApplication::translate("CFileGeneralPage", a.text), this);
        box->setObjectName(Name(a.id));
        box->setEnabled(false);
        boxes->addWidget(box, a.row, a.column);
        m_attributes.push_back({box, a.bit});
    }
    grid->addLayout(boxes, row++, 1);
    grid->setRowStretch(row, 1);
    OrderChildrenAsLaidOut(this);
}

void CFileGeneral::DoDataExchange()
{
    const uint32_t attributes = Sheet()->FileEntry()->m_wAttributes;
    for (const Attribute& a : m_attributes)
        a.box->setChecked((attributes & a.bit) != 0);
}

void CFileGeneral::Fill()
{
    const CFileEntry& entry = *Sheet()->FileEntry();
    DoDataExchange();

    m_pName->SetFullText(Text(std::string(entry.Name())));
    m_pName->setFont(Sheet()->BoldFont());

    const ExaminedFile& examined = Sheet()->Examined();
    m_pType->setText(Text(examined.strTypeDescription));

    m_pLocation->SetFullText(Text(GeneralLocationText(entry.PathString())));

    if (examined.versionText)
        m_pVersion->setText(Text(*examined.versionText));

    m_pSize->setText(Text(GeneralSizeText(entry.m_nSize)));

    std::string text;
    const DisplayFormats formats = Process().Formats();
    FormatFileDateTime(text, entry.m_ftLastWrite, formats);
    m_pModified->setText(Text(text));
    FormatFileDateTime(text, entry.m_ftCreation, formats);
    m_pCreated->setText(Text(text));
    FormatFileDate(text, entry.m_ftLastAccess);
    m_pAccessed->setText(Text(text));

    if (!examined.largeIcon.IsNull())
        m_pIcon->setPixmap(PixmapFromFileIcon(examined.largeIcon, kLargeIconSize));
}
