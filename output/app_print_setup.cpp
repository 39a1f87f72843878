#include "app/tavrel_app.h"

void CTavrelApp::OnFilePrintSetup() {}
