// What assistive technology reads of the Set File Dates dialog: a name of its own for every field
// and up-down control, in the order the fields stand on screen.
#include "dates/set_dates_dialog.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

QStringList ChildNames(QWidget* widget, QAccessible::Role role)
{
    QStringList names;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child && child->role() == role)
            names << child->text(QAccessible::Name);
    }
    return names;
}

TEST(SetDatesAccessibleTest, FieldsAreNamedAndReadInScreenOrder)
{
    CSetDatesDialog dialog("report.txt", nullptr);
    dialog.show();
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(groups.size(), 3);
    const QString titles[] = {"Last modified date", "Creation date", "Last accessed date"};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        QStringList expected;
        for (const char* field : {"month", "day", "year", "hour", "minute", "second", "AM/PM"}) {
            if (g == 2 && QString(field) == "hour")
                break; // the last accessed group holds the date alone
            expected << titles[g] + ", " + field;
        }
        EXPECT_EQ(ChildNames(groups[g], QAccessible::EditableText), expected);
        QStringList spins;
        for (const QString& name : expected)
            spins << name + ", up-down";
        EXPECT_EQ(ChildNames(groups[g], QAccessible::SpinBox), spins);
        // The caption of the date row comes before its first field, the check box after the fields.
        const QStringList labels = ChildNames(groups[g], QAccessible::StaticText);
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.front(), "Date:");
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(groups[g]);
        EXPECT_EQ(box->child(box->childCount() - 1)->role(), QAccessible::CheckBox);
    }
    // The dialog's own children: the file name first, then the groups, then the buttons.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&dialog);
    ASSERT_GE(top->childCount(), 4);
    EXPECT_EQ(top->child(0)->text(QAccessible::Name), "report.txt");
    int firstGroup = 1;
    while (firstGroup < top->childCount() && top->child(firstGroup)->role() != QAccessible::Grouping) {
        EXPECT_EQ(top->child(firstGroup)->role(), QAccessible::StaticText)
            << "where the file is, before the dates";
        ++firstGroup;
    }
    EXPECT_LT(firstGroup, top->childCount());
    const QStringList buttons = ChildNames(&dialog, QAccessible::PushButton);
    EXPECT_EQ(buttons, QStringList({"Apply To File", "Apply To All Files", "Skip File", "Cancel",
                                    "Use Today's Date", "Use Today Noon", "Use Last Date"}));
}

TEST(SetDatesAccessibleTest, UpDownControlReportsItsPositionAndRange)
{
    CSetDatesDialog dialog("report.txt", nullptr);
    dialog.m_ftLastWrite = win::FILETIME{};
    dialog.show();
    QWidget* monthSpin = nullptr;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->accessibleName() == "Last modified date, month, up-down")
            monthSpin = w;
    }
    ASSERT_NE(monthSpin, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(monthSpin);
    ASSERT_NE(iface, nullptr);
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 12);
    value->setCurrentValue(7);
    EXPECT_EQ(value->currentValue().toInt(), 7);
}

} // namespace
