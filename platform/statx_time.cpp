/*
 * Converts statx stamps to FILETIME by way of timespec, and FILETIME pointers to what utimensat
 * takes, with null for a time to keep.
 */
#include "platform/statx_time.h"

#include <sys/stat.h>

#include <ctime>

win::FILETIME FileTimeFromStatx(const statx_timestamp& t)
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(t.tv_sec);
    ts.tv_nsec = static_cast<long>(t.tv_nsec);
    return FileTimeFromTimespec(ts);
}

const win::FILETIME* GivenTime(const win::FILETIME* ft)
{
    return ft && !IsZeroFileTime(*ft) ? ft : nullptr;
}

timespec TimespecOrOmit(const win::FILETIME* ft)
{
    return ft ? TimespecFromFileTime(*ft) : timespec{0, UTIME_OMIT};
}
