#include "app/main_frame.h"

void CMainFrame::OnOpenFiles() {}
void CMainFrame::OnOpenFolder() {}
void CMainFrame::OnOpenFileList() {}
void CMainFrame::OnDropFiles(const QList<QUrl>&) {}
