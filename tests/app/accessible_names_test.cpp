// What assistive technology reads of the main window: the file list by its name, menu items and
// toolbar buttons by their texts alone, with the shortcut as the item's accelerator.
#include "app_fixture.h"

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

} // namespace
