#pragma once
// Which file a path names. Device and inode alone are not enough: ext4 gives a freed inode number
// to the next new file, so a file deleted and made again under the same name (a rebuild) would
// pass for the one listed. The birth time tells the two apart where the file system keeps one;
// where it keeps none, the inode's generation (renewed each time the inode is reused) where the
// file system gives it. Where it gives neither, device and inode are all that can be compared.
#include "platform/filetime.h"

#include <cstdint>
#include <string>
#include <vector>

struct statx;

// What kind of entry a record describes: a regular file (the window's only kind), or, for the
// command-line tool, a folder or a symbolic link itself (its own times; never its target).
enum class StampedKind : uint8_t { File, Folder, Link };

// Which file a record describes, as it stood when it was listed, refreshed or changed.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;   // 0: not known (then any regular file at the path is taken)
    bool viaLink = false; // the listed path was itself a symbolic link: its target is the file
    uint64_t birth = 0;   // birth time in 100-ns ticks since 1601; 0 where the file system keeps none
    uint32_t generation = 0;
    bool hasGeneration = false; // the file system gave the inode's generation (only where no birth time)
    // With viaLink: the folders (real paths) the target must lie in, for a link a folder walk
    // found; null for a link the user named, which may lead anywhere.
    const std::vector<std::string>* targetWithin = nullptr;
    StampedKind kind = StampedKind::File;
};

// The birth time statx reported, in ticks; 0 where it reported none.
uint64_t BirthTicks(const struct statx& stx);

// The inode generation of the regular file a handle holds (an O_PATH handle too): the file is
// opened again through that handle for reading, never for writing, and asked. False where the file
// system gives none (learnt once per mounted file system, so that no file pays for a failing
// call) or the file cannot be opened for reading.
bool ReadGeneration(int fd, const struct statx& stx, uint32_t& generation);

// The generation of the regular file dirfd and name name (followed only where follow is set),
// when it is still the file stx describes; false as for ReadGeneration. Only asked where stx
// holds no birth time.
bool ReadGenerationAt(int dirfd, const char* name, bool follow, const struct statx& stx,
                      uint32_t& generation);

// Whether stx describes an entry of that kind.
bool IsKind(const struct statx& stx, StampedKind kind);

// Whether the file stx describes (fd holds it, for the generation; -1 where no handle is open) is
// the expected one: an entry of the expected kind (a regular file unless told) with its device and inode and,
// where both sides know them, its birth time or its generation.
bool IsExpectedFile(const FileIdentity& expected, const struct statx& stx, int fd);
