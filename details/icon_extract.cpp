#include "details/icon_extract.h"

bool ExtractFirstIcon(const std::string&, bool, FileIcon&) { return false; }
