#pragma once
// CTavrelApp: starts and ends the program; owns the document, the main frame, the recent-file
// list, the printer and the help window; is the last target of the command route (recent files,
// help, Print Setup, About, Exit: the subsystems' commands, assembled in app/command_routes.cpp).
// One instance for the process, made in main().
#include "core/cmd_target.h"
#include "core/recent_files.h"
#include "core/tavrel_doc.h"
#include "kit/app_services.h"
#include "platform/non_copyable.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;

class CTavrelApp : public CCmdTarget, CNonCopyable {
  public:
    CTavrelApp();
    ~CTavrelApp() override;

    // Start-up in order: store names, recent files, settings, the Introduction when ShowIntro is
    // set or Shift is held, AveCharWidth, then the document, the main frame (placement restored)
    // and the view. The frame is shown, then paths (absolute, from the command line) are added to
    // the list as dropped items are. False ends the program.
    bool InitInstance(const std::vector<std::string>& paths = {});
    // Saves the settings and the recent-file list; the exit code.
    int ExitInstance();
    // InitInstance, the message loop until the main frame closes, ExitInstance.
    int Run(const std::vector<std::string>& paths);

    // The main frame as parent and status line, its list, the document and the recent files.
    CommandContext Context() const override;

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CTavrelDoc& Document() { return m_document; }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    // The printer, the help window and the help pages' folder of this run.
    CAppServices& Services() { return m_services; }

  private:
    CAppServices m_services; // first made, last gone: the frame prints and shows help
    CRecentFileList m_recentFiles;
    CTavrelDoc m_document;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
