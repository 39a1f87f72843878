#pragma once
// Small fixtures shared by the test programs: a temporary folder that removes itself, files with
// given contents and times, and scoped environment changes (time zone, locale).
#include "platform/filetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testutil {

// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes bytes to path() + "/" + name (creating folders on the way) and returns the full path.
    std::string write(const std::string& name, const std::string& bytes = {}) const;
    std::string mkdir(const std::string& name) const;

  private:
    std::string m_path;
};

std::string readFile(const std::string& path);
// Folders nested under root, each named name, each made relative to the last (so the depth has no
// limit); returns the deepest one's path.
std::string makeDeepFolder(const std::string& root, const std::string& name, int levels);
// Writes and reads a file by a path of any length.
void writeFileAt(const std::string& path, const std::string& bytes);
std::string readFileAt(const std::string& path);
// Sets the last access and last modified times of a file (seconds since 1970 UTC).
bool setUnixTimes(const std::string& path, int64_t atimeSec, int64_t mtimeSec);

// Sets an environment variable for the life of the object and restores it afterwards; TZ changes
// also re-run tzset() so the C library sees them at once.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// The FILETIME of a moment given in seconds since 1970 UTC.
win::FILETIME fileTimeFromUnix(int64_t seconds, uint32_t hundredNs = 0);

} // namespace testutil
