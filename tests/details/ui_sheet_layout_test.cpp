// The sheet as a user sees it for a real library: every value readable in full at the sheet's
// own size. With TAVREL_SCREENSHOT_DIR set, each page is also saved there as a PNG to look at.
#include "ui_details_fixture.h"

#include "details/file_details_label.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>

TEST_F(DetailsUiTest, EveryPageOfARealLibraryShowsItsValuesUncut)
{
    const std::string path = std::string(realpe::kWine64) + "/comctl32.dll";
    if (!std::filesystem::is_regular_file(path))
        GTEST_SKIP() << "libwine is not installed";
    const char* shots = std::getenv("TAVREL_SCREENSHOT_DIR");
    const auto entry = EntryOf(path);
    Run(entry, [&](CFileDetails& sheet) {
        ASSERT_EQ(PageNames(sheet), (std::vector<std::string>{"200", "201", "202"}));
        for (int i = 0; i < sheet.PageCount(); ++i) {
            // A page is filled and laid out only once it is shown, so each one is made current and
            // the pending events are run before anything is measured.
            sheet.Tabs()->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = sheet.Page(i);
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                const QString what = page->objectName() + "/" + label->objectName() + " " + label->text();
                // The label's rectangle is moved into the page's coordinates first, since a label
                // may sit inside another widget.
                EXPECT_TRUE(page->rect().contains(QRect(label->mapTo(page, QPoint()), label->size())))
                    << what.toStdString();
                // Text on one line needs its full width, and so does an elided label, which would
                // otherwise shorten it. A wrapping label may be narrower than its text but must be
                // high enough for the lines that its width gives.
                if (qobject_cast<const CElidedLabel*>(label) || !label->wordWrap())
                    EXPECT_GE(label->contentsRect().width(),
                              label->fontMetrics().horizontalAdvance(label->text()))
                        << what.toStdString();
                else
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << what.toStdString();
            }
            for (const QCheckBox* box : page->findChildren<QCheckBox*>())
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            for (const QTreeWidget* list : page->findChildren<QTreeWidget*>()) {
                EXPECT_GT(list->topLevelItemCount(), 0) << list->objectName().toStdString();
                // The list must have room for at least three rows, measured by the height of the
                // first.
                EXPECT_GE(list->viewport()->height(),
                          3 * list->visualItemRect(list->topLevelItem(0)).height());
                for (int c = 0; c < list->columnCount(); ++c)
                    for (int r = 0; r < list->topLevelItemCount(); ++r) {
                        const QString text = list->topLevelItem(r)->text(c);
                        // Strictly wider than the text, because a cell also needs some margin
                        // around it.
                        EXPECT_GT(list->columnWidth(c), list->fontMetrics().horizontalAdvance(text))
                            << text.toStdString();
                    }
            }
            // The picture is of the whole sheet with this page in front, taken after the checks,
            // which do not stop the loop when they fail.
            if (shots)
                sheet.grab().save(QString::fromUtf8(shots) + "/file-details-" + page->objectName() + ".png");
        }
    });
}
