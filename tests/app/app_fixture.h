#pragma once
// Shared pieces of the application tests: a settings folder of each test's own (ctest runs tests
// in parallel processes), seams reset between tests, a fresh process state, and rows made from real temporary
// files.
#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "filelist/tavrel_view.h"
#include "kit/help.h"
#include "kit/modal_dialog.h"
#include "kit/prompts.h"
#include "platform/find_data.h"
#include "support/test_util.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_settingsDir.path()));
        prompts::SetShiftQuery([] { return false; });
        CModalDialog::SetModalHandler([this](CModalDialog& dialog) {
            m_modalRuns.push_back(dialog.objectName().toStdString());
            return QDialog::Rejected;
        });
        SetHelpViewer([this](HelpTopic topic) { m_helpTopics.push_back(static_cast<unsigned>(topic)); });
        CTavrelView::SetContextMenuRunner([this](QMenu&, const QPoint&) {
            ++m_contextMenus;
            return nullptr;
        });
    }
    void TearDown() override
    {
        prompts::SetShiftQuery(nullptr);
        CModalDialog::SetModalHandler(nullptr);
        SetHelpViewer(nullptr);
        CTavrelView::SetContextMenuRunner(nullptr);
    }

    // Adds a real file of the given size to the view's list as a gatherer does.
    void AddFile(CTavrelView& view, const std::string& name, size_t size = 0)
    {
        const std::string path = m_files.write(name, std::string(size, 'x'));
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data));
        view.FileList().AddFileEntry(CListControl::kAppend, data, path);
    }
    static std::vector<std::string> Names(const CTavrelView& view)
    {
        std::vector<std::string> names;
        for (int i = 0; i < view.List().GetItemCount(); ++i)
            names.emplace_back(view.List().GetItemData(i)->Name());
        return names;
    }

    ScopedProcessState m_state;
    testutil::TempDir m_settingsDir;
    testutil::TempDir m_files;
    std::vector<std::string> m_modalRuns; // objectNames of the dialogs run modally
    std::vector<unsigned> m_helpTopics;
    int m_contextMenus = 0;
};

// An AppTest with the application object and its main frame shown.
class FrameTest : public AppTest {
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_frame = std::make_unique<CMainFrame>(&m_app.Document(), &m_app, &m_app.RecentFiles());
        m_frame->show();
    }
    void TearDown() override
    {
        m_frame.reset();
        AppTest::TearDown();
    }
    CTavrelApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};
