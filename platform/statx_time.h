#pragma once
// File times between FILETIME and the forms statx and utimensat use, for the platform's own
// sources. Declared with the structures left incomplete, so that the header stands beside other
// platforms' headers too.
#include "platform/filetime.h"

struct statx_timestamp;

win::FILETIME FileTimeFromStatx(const statx_timestamp& t);

// A time to set, or null: a zero time means "keep it", as on the other platform. It is what a
// record holds for a time the file system does not keep, and storing it would date the file to 1601.
const win::FILETIME* GivenTime(const win::FILETIME* ft);
// What utimensat and futimens take for a time to set; null leaves the time alone (UTIME_OMIT).
timespec TimespecOrOmit(const win::FILETIME* ft);
