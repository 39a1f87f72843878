/* The floor of stamping a tree: the walk's listing (every entry: files, links, folders) and one
 * utimensat per entry relative to its folder, never following a link, nothing else (no look at the
 * entry first, no reading back, no report). With --same, the calls tavrel-stamp makes per entry: a
 * statx to look at it (and read its dates), the utimensat and a statx to read it back. The walk runs on one thread, as tavrel-stamp's does; the entries' calls are shared out to
 * N threads in runs of 256. With --look, one statx per entry and no utimensat (the floor of a check).
 *   floor_stamp [-j N] [--same | --look] ROOT SECONDS */
#define _GNU_SOURCE
#include "threads.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

struct entry {
    int dirfd;
    char* name;
};

static struct timespec times[2];
static struct entry* entries;
static size_t count, capacity;
static int same, look;
static atomic_size_t next;
static atomic_int failed;

static void add(int dirfd, const char* name)
{
    if (count == capacity) {
        capacity = capacity ? capacity * 2 : 4096;
        entries = realloc(entries, capacity * sizeof *entries);
    }
    entries[count].dirfd = dirfd;
    entries[count].name = strdup(name);
    ++count;
}

/* Folders after what they hold; each folder's handle stays open for its entries' calls. */
static int walk(int dirfd)
{
    DIR* dir = fdopendir(dup(dirfd));
    if (!dir)
        return 1;
    int bad = 0;
    struct dirent* de;
    while ((de = readdir(dir)) != NULL) {
        if (de->d_name[0] == '.' &&
            (de->d_name[1] == '\0' || (de->d_name[1] == '.' && de->d_name[2] == '\0')))
            continue;
        if (de->d_type == DT_DIR) {
            const int sub = openat(dirfd, de->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            bad |= sub < 0 || walk(sub);
        }
        if (de->d_type == DT_DIR || de->d_type == DT_REG || de->d_type == DT_LNK)
            add(dirfd, de->d_name);
    }
    closedir(dir);
    return bad;
}

static void one(const struct entry* e)
{
    struct statx stx;
    const int flags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT;
    const unsigned mask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (same && statx(e->dirfd, e->name, flags, mask, &stx) != 0)
        atomic_store(&failed, 1);
    if (look) {
        if (statx(e->dirfd, e->name, flags, mask, &stx) != 0)
            atomic_store(&failed, 1);
        return;
    }
    if (utimensat(e->dirfd, e->name, times, AT_SYMLINK_NOFOLLOW) != 0)
        atomic_store(&failed, 1);
    if (same && statx(e->dirfd, e->name, flags, mask, &stx) != 0)
        atomic_store(&failed, 1);
}

static void* work(void* arg)
{
    (void)arg;
    for (;;) {
        const size_t first = atomic_fetch_add(&next, 256);
        if (first >= count)
            return NULL;
        const size_t end = first + 256 < count ? first + 256 : count;
        for (size_t i = first; i < end; ++i)
            one(&entries[i]);
    }
}

int main(int argc, char** argv)
{
    const int threads = floor_threads(&argc, &argv);
    if (argc >= 2 && (strcmp(argv[1], "--same") == 0 || strcmp(argv[1], "--look") == 0)) {
        same = strcmp(argv[1], "--same") == 0;
        look = !same;
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (argc != 3)
        return 2;
    times[0].tv_sec = times[1].tv_sec = (time_t)strtoll(argv[2], NULL, 10);
    const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0 || walk(root))
        return 1;
    long ids[256];
    floor_run(threads, work, ids);
    /* The named folder itself, last. */
    if (!look && utimensat(AT_FDCWD, argv[1], times, AT_SYMLINK_NOFOLLOW) != 0)
        return 1;
    return atomic_load(&failed);
}
