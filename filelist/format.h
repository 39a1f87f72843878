#pragma once
// Display text of dates, times and sizes: the one source used by the view, the General page,
// export and printing. DateFormat and SizeFormat are read at every call. Texts are UTF-8.
#include "platform/filetime.h"

#include <cstdint>
#include <string>

// Local short date, a space, local time; empty for a zero time.
void FormatFileDateTime(std::string& text, FILETIME ft);
// Local short date; empty for a zero time.
void FormatFileDate(std::string& text, FILETIME ft);
// Size in bytes or (SizeFormat 1) kilobytes rounded up, with comma groups of three.
void FormatFileSize(std::string& text, uint64_t size);
