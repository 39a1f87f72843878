// What assistive technology reads of the main window: the file list by its name, menu items and
// toolbar buttons by their texts alone, with the shortcut as the item's accelerator; and the
// main window, About and File Details read in the order they stand on screen.
#include "app_fixture.h"

#include "app/about_dialog.h"
#include "details/file_details.h"
#include "filelist/file_list.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

class AccessibleNamesTest : public FrameTest {};

TEST_F(AccessibleNamesTest, FileListIsNamed)
{
    CTavrelView* view = m_frame->findChild<CTavrelView*>();
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Files");
}

TEST_F(AccessibleNamesTest, MenuItemsAreNamedWithoutTheirShortcutsWhichAreKeyBindings)
{
    QMenuBar* bar = m_frame->menuBar();
    ASSERT_NE(bar, nullptr);
    bool sawPrint = false;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup({0, 0});
        QAccessibleInterface* menuIface = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(menuIface, nullptr);
        for (int i = 0; i < menuIface->childCount(); ++i) {
            QAccessibleInterface* item = menuIface->child(i);
            const QString name = item->text(QAccessible::Name);
            EXPECT_FALSE(name.contains('\t')) << name.toStdString();
            if (name == "Print...") {
                sawPrint = true;
                // The accelerator is what the AT-SPI bridge gives as the item's key binding.
                EXPECT_EQ(item->text(QAccessible::Accelerator), "Ctrl+P");
            }
        }
        menu->hide();
    }
    EXPECT_TRUE(sawPrint);
    for (QToolButton* button : m_frame->findChildren<QToolButton*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        EXPECT_FALSE(iface->text(QAccessible::Name).contains('\t'))
            << iface->text(QAccessible::Name).toStdString();
    }
}

// Whether a stands wholly above b, or beside it on its left.
bool StandsBefore(const QRect& a, const QRect& b)
{
    if (a.bottom() < b.top())
        return true;
    if (b.bottom() < a.top())
        return false;
    return a.left() < b.left();
}

// Every pair of shown accessible siblings, under iface, that is read against the screen's order.
void OutOfOrder(QAccessibleInterface* iface, QStringList& found)
{
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i);
            child && !child->state().invisible && child->rect().isValid())
            shown.push_back(child);
    auto name = [](QAccessibleInterface* i) {
        return i->text(QAccessible::Name) + QLatin1Char('(') +
               QString::fromLatin1(i->object() ? i->object()->metaObject()->className() : "item") +
               QLatin1Char(')');
    };
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (StandsBefore(shown[j]->rect(), shown[i]->rect()))
                found << name(shown[i]) + QStringLiteral(" is read before ") + name(shown[j]);
    // Rows, cells and menu items have orders of their own.
    for (QAccessibleInterface* child : shown)
        if (!child->tableInterface() && child->role() != QAccessible::MenuBar &&
            child->role() != QAccessible::ToolBar)
            OutOfOrder(child, found);
}

TEST_F(AccessibleNamesTest, WindowsAreReadInTheOrderTheyStandOnScreen)
{
    AddFile(*m_frame->ActiveView(), "report.txt", 2000);
    CAboutDialog about(m_frame.get());
    about.show();
    CFileEntry* entry = m_frame->ActiveView()->List().GetItemData(0);
    CFileDetails sheet(entry, m_frame.get());
    sheet.show();
    for (QWidget* window : std::initializer_list<QWidget*>{m_frame.get(), &about, &sheet}) {
        SCOPED_TRACE(window->metaObject()->className());
        QStringList found;
        OutOfOrder(QAccessible::queryAccessibleInterface(window), found);
        EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), "");
    }
}

} // namespace
