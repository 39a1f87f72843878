#pragma once
// Shared pieces of the File Details sheet tests: modal runs answered by queued actions, help
// requests recorded, entries read from real files, controls found by their numbers.
#include "core/process_state.h"
#include "core/settings.h"
#include "details/file_details.h"
#include "details/file_details_page.h"
#include "filelist/file_entry.h"
#include "filelist/file_list.h"
#include "kit/help.h"
#include "kit/modal_dialog.h"
#include "platform/find_data.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class DetailsUiTest : public ::testing::Test {
  protected:
    using SheetAction = std::function<void(CFileDetails& sheet)>;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Each modal run of a sheet takes the next queued action; a run without one just closes.
        CModalDialog::SetModalHandler([this](CModalDialog& dialog) {
            auto* sheet = qobject_cast<CFileDetails*>(&dialog);
            m_runs.push_back(sheet && sheet->FileEntry() ? sheet->FileEntry()->PathString()
                                                         : dialog.objectName().toStdString());
            if (sheet)
                sheet->show(); // as the modal run does: the first page fills, laid out
            if (sheet && !m_actions.empty()) {
                SheetAction action = std::move(m_actions.front());
                m_actions.pop_front();
                action(*sheet);
            }
            return int(QDialog::Rejected);
        });
        SetHelpViewer([this](HelpTopic topic) { m_helpTopics.push_back(static_cast<unsigned>(topic)); });
    }
    void TearDown() override
    {
        CModalDialog::SetModalHandler(nullptr);
        SetHelpViewer(nullptr);
        QLocale::setDefault(QLocale::system());
    }

    // Runs a sheet for the entry as the File Details command does, acting on it while it is open.
    void Run(const CFileEntry& entry, SheetAction action)
    {
        m_actions.push_back(std::move(action));
        CFileDetails sheet(&entry, nullptr);
        sheet.DoModal();
    }
    void Run(const std::unique_ptr<CFileEntry>& entry, SheetAction action) { Run(*entry, std::move(action)); }

    static std::unique_ptr<CFileEntry> EntryOf(const std::string& path)
    {
        win::WIN32_FIND_DATA data;
        EXPECT_TRUE(FindFile(path, data)) << path;
        auto entry = CFileEntry::Create(path, data.cFileName);
        CFileList::CopyFindData(*entry, data);
        return entry;
    }

    static std::vector<std::string> PageNames(const CFileDetails& sheet)
    {
        std::vector<std::string> names;
        for (int i = 0; i < sheet.PageCount(); ++i)
            names.push_back(sheet.Page(i)->objectName().toStdString());
        return names;
    }
    static int PageIndex(const CFileDetails& sheet, unsigned templateId)
    {
        for (int i = 0; i < sheet.PageCount(); ++i)
            if (sheet.Page(i)->objectName() == QString::number(templateId))
                return i;
        return -1;
    }
    // The page, made current as a click on its tab does.
    static CFileDetailsPage* Activate(CFileDetails& sheet, unsigned templateId)
    {
        const int index = PageIndex(sheet, templateId);
        EXPECT_GE(index, 0) << "page " << templateId;
        sheet.Tabs()->setCurrentIndex(index);
        return sheet.Page(index);
    }

    template <class T = QLabel> static T* Control(QWidget* page, unsigned id)
    {
        T* control = page ? page->findChild<T*>(QString::number(id)) : nullptr;
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static std::string TextOf(QWidget* page, unsigned id)
    {
        const QLabel* label = Control(page, id);
        return label ? label->text().toStdString() : std::string("<missing>");
    }
    static std::vector<std::string> Rows(const QTreeWidget* list, int column = 0)
    {
        std::vector<std::string> rows;
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            rows.push_back(list->topLevelItem(i)->text(column).toStdString());
        return rows;
    }

    testutil::ScopedEnv m_tz{"TZ", "UTC"};
    ScopedProcessState m_state;
    testutil::TempDir m_dir;
    std::deque<SheetAction> m_actions;
    std::vector<std::string> m_runs; // the paths of the sheets run modally, in order
    std::vector<unsigned> m_helpTopics;
};

// Real PE files from the packages that setup installs.
namespace realpe {
inline const char* const kWine64 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";
inline const char* const kDistlib = "/usr/lib/python3/dist-packages/distlib";
} // namespace realpe
