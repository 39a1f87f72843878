#pragma once
// Paths of any length for the *at system calls. The kernel refuses a whole path of PATH_MAX bytes
// or more; such a path is reached instead by opening the folders that hold its last component a
// run of components at a time, each run shorter than PATH_MAX and opened relative to the last.
// A shorter path costs nothing: it is passed whole, relative to the working folder, unless the
// caller needs the folder's own handle (to make and rename files beside the last component).
#include "platform/non_copyable.h"

#include <string>
#include <sys/types.h>

class CPathAt : private CNonCopyable {
  public:
    enum class Folder {
        WhenLong, // the folder is opened only where the kernel refuses the whole path
        Always,   // the folder is always opened (O_PATH); Dir() is never AT_FDCWD
    };
    explicit CPathAt(const std::string& path, Folder folder = Folder::WhenLong);
    ~CPathAt();

    // False when a folder on the way could not be opened; errno then tells why.
    bool Ok() const { return m_bOk; }
    // The folder to pass to an *at call (AT_FDCWD for a short path) and the name within it.
    int Dir() const { return m_dirfd; }
    const char* Name() const { return m_pName; }
    // A path no longer than PATH_MAX naming the same file, for calls that take no folder
    // (through /proc/self/fd where the whole path is too long). Empty when there is none.
    std::string ShortPath() const;
    // Hands the folder's handle over to the caller (-1 where none was opened).
    int TakeDir();

  private:
    const std::string& m_path;
    int m_dirfd;
    int m_owned = -1;
    std::string m_name;
    const char* m_pName;
    bool m_bOk = true;
};

// open(2) for a path of any length; -1 with errno set on failure.
int OpenPathAt(const std::string& path, int flags, mode_t mode = 0);
