/* The floor of Apply To All over a list of files. The list (NUL-separated paths) is read before
 * the clock starts.
 *   floor_apply_to_all [-j N] [-3 | -h] LIST SECONDS     prints seconds=X
 * Without -3 or -h: one utimensat per path, nothing else (no look at the file first, no reading
 * back). With -3: the calls Change Dates cannot do without for a file in a folder only its owner
 * may change: each folder opened once, then statx, utimensat and statx (the read-back) by name
 * relative to it. With -h: the calls it cannot do without where others may change the folder's
 * names: each folder opened once, then per file a bare handle (O_PATH, no link followed), statx,
 * utimensat and statx (the read-back) through it, close; each thread in a descriptor table of its
 * own (one unshare a thread), so that no open or close waits on another thread's. -j N: the paths shared out
 * to N threads in runs of neighbours (default 1). */
#define _GNU_SOURCE
#include "threads.h"

#include <fcntl.h>
#include <sched.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char** paths;
static size_t count;
static atomic_size_t next;
static atomic_int failed;
static int three;
static int handle;
static struct timespec times[2];

enum { kRun = 128 }; /* neighbouring paths a thread takes at a time */

static void* work(void* arg)
{
    (void)arg;
    if (handle)
        unshare(CLONE_FILES); /* where it fails, the shared table: slower, the same calls */
    int dir = -1;
    char folder[4096] = "";
    for (;;) {
        const size_t first = atomic_fetch_add(&next, kRun);
        if (first >= count)
            break;
        const size_t end = first + kRun < count ? first + kRun : count;
        for (size_t i = first; i < end; ++i) {
            if (!three && !handle) {
                if (utimensat(AT_FDCWD, paths[i], times, 0) != 0)
                    atomic_store(&failed, 1);
                continue;
            }
            const char* slash = strrchr(paths[i], '/');
            const size_t len = slash ? (size_t)(slash - paths[i]) : 0;
            if (len >= sizeof folder)
                continue;
            if (dir < 0 || strncmp(folder, paths[i], len) != 0 || folder[len] != 0) {
                if (dir >= 0)
                    close(dir);
                memcpy(folder, paths[i], len);
                folder[len] = 0;
                dir = open(len ? folder : "/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            }
            const char* name = slash ? slash + 1 : paths[i];
            const unsigned mask =
                STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
            struct statx stx;
            if (handle) {
                const int fd = dir < 0 ? -1 : openat(dir, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
                if (fd < 0 || statx(fd, "", AT_EMPTY_PATH, mask, &stx) != 0 ||
                    utimensat(fd, "", times, AT_EMPTY_PATH) != 0 ||
                    statx(fd, "", AT_EMPTY_PATH, mask, &stx) != 0)
                    atomic_store(&failed, 1);
                if (fd >= 0)
                    close(fd);
                continue;
            }
            if (dir < 0 || statx(dir, name, AT_SYMLINK_NOFOLLOW, mask, &stx) != 0 ||
                utimensat(dir, name, times, AT_SYMLINK_NOFOLLOW) != 0 ||
                statx(dir, name, AT_SYMLINK_NOFOLLOW, mask, &stx) != 0)
                atomic_store(&failed, 1);
        }
    }
    if (dir >= 0)
        close(dir);
    return NULL;
}

int main(int argc, char** argv)
{
    const int threads = floor_threads(&argc, &argv);
    if (argc >= 2 && (strcmp(argv[1], "-3") == 0 || strcmp(argv[1], "-h") == 0)) {
        three = argv[1][1] == '3';
        handle = !three;
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    if (argc != 3)
        return 2;
    FILE* in = fopen(argv[1], "rb");
    if (!in)
        return 1;
    fseek(in, 0, SEEK_END);
    const long size = ftell(in);
    fseek(in, 0, SEEK_SET);
    char* all = malloc((size_t)size + 1);
    if (!all || fread(all, 1, (size_t)size, in) != (size_t)size)
        return 1;
    fclose(in);
    all[size] = '\0';
    for (char* p = all; p < all + size; p += strlen(p) + 1)
        ++count;
    paths = malloc((count + 1) * sizeof *paths);
    count = 0;
    for (char* p = all; p < all + size; p += strlen(p) + 1)
        paths[count++] = p;
    times[0].tv_sec = times[1].tv_sec = (time_t)strtoll(argv[2], NULL, 10);
    times[0].tv_nsec = times[1].tv_nsec = 0;

    struct timespec start, end;
    long ids[256];
    clock_gettime(CLOCK_MONOTONIC, &start);
    floor_run(threads, work, ids);
    clock_gettime(CLOCK_MONOTONIC, &end);
    printf("seconds=%.6f\n",
           (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9);
    free(paths);
    free(all);
    return failed;
}
