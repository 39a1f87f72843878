#pragma once
// A file system of the suite's own that passes every call to a backing folder, except those a test
// chooses to fail or to ignore: a disk that fills up, a close that reports a lost write, a file
// system that accepts new times and stores none. It runs as a FUSE program (tests/support/fault_fs)
// mounted for the life of the object; where FUSE is missing, ok() is false and whyNot() says why.
//
//     testutil::FaultFs fs;
//     if (!fs.ok())
//         GTEST_SKIP() << fs.whyNot();
//     const std::string path = fs.write("a.txt", "bytes");
//     ASSERT_TRUE(fs.Set("utimens=ignore"));
//
// Knobs, per call name and pattern (below); a knob replaces the one set earlier for the same call
// and pattern, and of a call's knobs the one set last whose pattern matches applies:
//
//     OP=pass                      every call through again (the start state); OP=pass@GLOB drops
//                                  only the knob of that pattern
//     OP=fail:ERRNO                the call fails with ERRNO (a name such as ENOSPC, EIO, EPERM, or
//                                  a number) and does nothing
//     OP=ignore                    the call reports success and does nothing (utimens: no time is
//                                  stored; write: the bytes are counted as written and dropped;
//                                  fsync: nothing is synced)
//     write=fail-after:BYTES:ERRNO the first BYTES bytes written from now on go through (the write
//                                  that crosses the limit is cut short there), later writes fail
//                                  with ERRNO — a disk filling up part way through a file
//     utimens=clamp:MIN:MAX        times are stored clamped to MIN..MAX seconds since 1970 (with no
//                                  fraction when clamped), as a file system with a narrow range does
//     utimens=step:MTIME_NS:ATIME_NS  times are stored rounded down to those steps in nanoseconds
//                                  (0 keeps that time exact): 2000000000:86400000000000 is FAT's
//                                  two seconds for modified and one day for accessed
//
// Any knob may end in @GLOB: it then touches only files whose name (the last path component)
// matches the shell pattern, for example fsync=fail:EIO@*.flt leaves the folder's own calls alone.
// For rename and link the pattern is matched against the new name.
//
// Call names: getattr, mknod, mkdir, unlink, rmdir, symlink, rename, link, chmod, chown, truncate,
// utimens, open, create, read, write, statfs, flush (what close(2) returns: the kernel sends a
// flush for each close of a descriptor), fsync, fsyncdir, setxattr, getxattr, opendir.
//
// Count(OP) tells how many times the call reached the file system since the start or the last
// Reset() (which also sets every knob back to pass); a call the kernel answered from its own
// caches is not counted. Attribute and name caching are off, so every look reaches the backing
// folder, and the inode numbers seen in the mount are the backing folder's.
#include "support/fuse_mount.h"
#include "support/test_util.h"

#include <memory>
#include <string>

namespace testutil {

class FaultFs {
  public:
    // Starts with the knobs given (same language as Set), mounted on a fresh folder.
    explicit FaultFs(const std::vector<std::string>& knobs = {});
    bool ok() const { return m_child && m_child->mounted(); }
    const std::string& whyNot() const { return m_why; }

    // The mounted root, and the backing folder behind it (for looking past the file system).
    const std::string& path() const { return m_mount; }
    const std::string& backing() const { return m_backing; }
    std::string file(const std::string& name) const { return m_mount + "/" + name; }
    // Writes through the mount, with whatever knobs are set.
    std::string write(const std::string& name, const std::string& bytes = {}) const;

    // Sets one knob; false (and the reason on stderr) if the file system refused it.
    bool Set(const std::string& knob);
    void Reset();
    long long Count(const std::string& op);

  private:
    TempDir m_dir;
    std::string m_mount;
    std::string m_backing;
    std::string m_why;
    std::unique_ptr<FuseChild> m_child;
};

} // namespace testutil
