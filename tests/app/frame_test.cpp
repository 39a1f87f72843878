// The main frame: the one-pane status bar, the bar toggles and dropped files.
#include "app_fixture.h"

#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "res/resource_ids.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

TEST_F(FrameTest, StatusPaneShowsPromptsAndIdleSpace)
{
    QStatusTipEvent prompt(QStringLiteral("Open files"));
    QApplication::sendEvent(m_frame.get(), &prompt);
    EXPECT_EQ(m_frame->MessageText().toStdString(), "Open files");
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(m_frame.get(), &leave);
    EXPECT_EQ(m_frame->MessageText().toStdString(), " ");
    // One pane only: no message line that would hide it, no key indicators.
    EXPECT_EQ(m_frame->statusBar()->currentMessage(), QString());
    // Beside it only the selected count, hidden while nothing is selected.
    const QList<QLabel*> labels = m_frame->statusBar()->findChildren<QLabel*>();
    EXPECT_EQ(std::count_if(labels.cbegin(), labels.cend(), [](QLabel* l) { return !l->isHidden(); }), 1);
}

TEST_F(FrameTest, ALongMessageIsShortenedInItsMiddleAndNeverWidensTheWindow)
{
    m_frame->resize(500, 300);
    QCoreApplication::processEvents();
    const int width = m_frame->width();
    const auto* pane = m_frame->statusBar()->findChild<QLabel*>();
    ASSERT_TRUE(pane);
    const QString path = QStringLiteral("/home/user/") + QString(40, QLatin1Char('d')) +
                         QStringLiteral("/release/2026/build/output/Setup.exe");
    const QString text = QStringLiteral("Exported 12 files to ") + path;
    m_frame->SetMessageText(text);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->width(), width);
    EXPECT_EQ(m_frame->MessageText(), text); // the whole text, for the accessibility interface
    EXPECT_EQ(pane->toolTip(), text);        // and shown on hovering
    m_frame->SetMessageText(QStringLiteral("Ready"));
    EXPECT_TRUE(pane->toolTip().isEmpty());
}

TEST_F(FrameTest, F1InTheMainWindowShowsTheContents)
{
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    QTest::keyClick(m_frame->ActiveView(), Qt::Key_F1);
    EXPECT_EQ(m_helpTopics, std::vector<unsigned>{0});
}

TEST_F(FrameTest, ViewMenuTogglesTheBars)
{
    EXPECT_TRUE(m_frame->CommandAction(ID_VIEW_TOOLBAR)->isChecked());
    m_frame->RouteCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(m_frame->ToolBar()->isHidden());
    EXPECT_FALSE(m_frame->CommandAction(ID_VIEW_TOOLBAR)->isChecked());
    m_frame->RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_frame->statusBar()->isHidden());
    m_frame->RouteCommand(ID_VIEW_TOOLBAR);
    m_frame->RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_frame->ToolBar()->isHidden());
    EXPECT_FALSE(m_frame->statusBar()->isHidden());
}

TEST_F(FrameTest, AcceptsFileDragsAndHandsOnTheDrop)
{
    const std::string file = m_files.write("dropped.txt", "x");
    struct Case {
        const char* format;
        QByteArray data;
        bool accepted;
        int rows = 1;
    };
    const QByteArray url = QUrl::fromLocalFile(QString::fromStdString(file)).toEncoded() + "\r\n";
    // Dropped text that is no full path names nothing, not a file of the working folder.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(m_files.path()));
    for (const Case& c :
         {Case{"text/uri-list", url, true}, Case{"text/plain", QByteArray(file.c_str()) + "\n", true},
          Case{"text/plain", "dropped.txt\n", true, 0}, Case{"application/x-other", "x", false}}) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(c.format), c.data);
        const QPoint at = m_frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_frame.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.format;
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_frame.get(), &move);
        EXPECT_EQ(move.isAccepted(), c.accepted) << c.format;
        if (!c.accepted)
            continue;
        m_frame->ActiveView()->OnCmdMsg(ID_REMOVE_ALL_ITEMS);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_frame.get(), &drop);
        if (c.rows == 0) {
            QTest::qWait(50);
            EXPECT_EQ(m_frame->ActiveView()->List().GetItemCount(), 0) << c.data.constData();
            continue;
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_frame->ActiveView()->List().GetItemCount(), 1, 30000);
        EXPECT_EQ(m_frame->ActiveView()->List().GetItemData(0)->PathString(), file) << c.format;
    }
    QDir::setCurrent(cwd);
}

} // namespace
