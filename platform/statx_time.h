#pragma once
// The FILETIME of a statx timestamp, for the platform's own sources. Declared with the structure
// left incomplete, so that the header stands beside other platforms' headers too.
#include "platform/filetime.h"

struct statx_timestamp;

win::FILETIME FileTimeFromStatx(const statx_timestamp& t);
