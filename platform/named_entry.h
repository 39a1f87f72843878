#pragma once
// Looks at entries the user named, by path of any length, for the command-line tools. Declared
// with the structures left incomplete, so that the header stands beside other platforms' headers.
#include "platform/filetime.h"

#include <string>

struct stat;

// The named entry itself, a link in its last component not followed; false with errno set.
bool LookAtNamed(const std::string& path, struct stat& st);

// The named file's modified, accessed and creation times, links followed; the creation time is
// zero where the file system keeps none. False with errno set.
struct NamedFileTimes {
    win::FILETIME lastWrite{}, lastAccess{}, creation{};
};
bool ReadNamedFileTimes(const std::string& path, NamedFileTimes& times);

// The process's working folder; empty with errno set when it cannot be told.
std::string WorkingFolder();

// Everything left to read from fd, appended to bytes; false with errno set on a failed read.
bool ReadToEnd(int fd, std::string& bytes);
