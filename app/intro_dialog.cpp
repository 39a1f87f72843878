/*
 * Builds a fixed-size welcome window from an icon, two headings, three wrapped paragraphs, a check
 * box and an OK button. The constructor makes the widgets and gives the check box an object name;
 * DoDataExchange later finds it by that name. The base class drives that exchange: DoModal copies
 * m_bShowNextTime into the box before the window is shown, and accept copies it back.
 */
#include "app/intro_dialog.h"

#include "res/resource_ids.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The dialog's three paragraphs, each one text for a translator.
constexpr const char* kParagraphs[] = {
    QT_TRANSLATE_NOOP(
        "CIntroDialog",
        "Tavrel allows you to set the Last Modified Date, Creation Date, and Last Accessed Date for "
        "a file or collection of files.  Being able to change file dates is especially useful when "
        "shipping software, since it allows you to set all the files in a release to a single date "
        "and time.  This gives the files an organized look and allows you to readily determine "
        "which release a file belongs to."),
    QT_TRANSLATE_NOOP(
        "CIntroDialog",
        "To change the date of a file, open the file using either the Open File or Open Folder "
        "command, select the file, then give the Change Dates command.  Note that you may not be "
        "able to change the date of a file that is already in use or has the read-only attribute "
        "set."),
    QT_TRANSLATE_NOOP(
        "CIntroDialog",
        "Note that you can use the File Details command to see all the file information.  You can "
        "also click on the top of any column to sort the files by the column and click again to "
        "sort in reverse order."),
};

QFont HeadingFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// A wrapped paragraph of a fixed width, tall enough for all its lines: a dialog of fixed size
// does not ask its labels for their height at a width.
QLabel* Paragraph(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The width follows the label's font: an average character 6 pixels wide gives 6 * 58 = 348
    // pixels. Wrapping must be on before the height is asked for, or the answer would not count
    // the wrapped lines.
    const int width = label->fontMetrics().averageCharWidth() * 58;
    label->setFixedWidth(width);
    label->setMinimumHeight(label->heightForWidth(width));
    return label;
}
} // namespace

CIntroDialog::CIntroDialog(QWidget* parent) : CModalDialog(IDD_INTRO, parent)
{
    setWindowTitle(QCoreApplication::translate("CIntroDialog", "Tavrel - Introduction"));
    ShowCaptionOnly();

    QLabel* icon = NewAppIconLabel();
    icon->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(QCoreApplication::translate("CIntroDialog", "Welcome to Tavrel"), this);
    title->setObjectName(QString::number(IDC_INTRO_WELCOME));
    title->setFont(HeadingFont());
    auto* subtitle = new QLabel(QCoreApplication::translate("CIntroDialog", "Introduction"), this);
    subtitle->setObjectName(QString::number(IDC_INTRO_SUBTITLE));
    subtitle->setFont(HeadingFont());

    // Made without a parent: each nested layout gets its owner when it is added to the one around
    // it, ending at the dialog's own layout.
    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(subtitle);
    text->addSpacing(6);
    // The table holds source texts only. They are looked up here, under the same context they were
    // marked with, so a translator must be installed before the dialog is built.
    for (const char* paragraph : kParagraphs)
        text->addWidget(Paragraph(QCoreApplication::translate("CIntroDialog", paragraph), this));

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(text, 1);

    auto* show =
        new QCheckBox(QCoreApplication::translate("CIntroDialog",
                                                  "&Show this dialog box the next time you run this program"),
                      this);
    // DoDataExchange looks the box up by this name; with another name the lookup gives null and
    // ExchangeCheck does nothing.
    show->setObjectName(QString::number(IDC_INTRO_SHOW_NEXT_TIME));
    // No Cancel button; Escape still ends the dialog through QDialog's reject, which skips accept
    // and so the copy back.
    QDialogButtonBox* buttons = NewButtonBox(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(4);
    layout->addWidget(show);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CIntroDialog::DoDataExchange(bool save)
{
    ExchangeCheck(findChild<QCheckBox*>(QString::number(IDC_INTRO_SHOW_NEXT_TIME)), m_bShowNextTime, save);
}
