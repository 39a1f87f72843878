/* The floor of a deep gather: every folder read with getdents64 and one statx per entry (a second
 * only for a link), relative to the folder's descriptor; nothing kept, nothing printed.
 *   floor_walk [-j N] ROOT     on N threads sharing the folders out (default 1) */
#define _GNU_SOURCE
#include "threads.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

static long files;

/* One thread: depth first, one folder open per level. */
static char buffers[64][65536];

static void walk(int dir, int depth)
{
    if (depth >= 64)
        return;
    for (;;) {
        const long got = getdents64(dir, buffers[depth], sizeof buffers[depth]);
        if (got <= 0)
            return;
        for (long at = 0; at < got;) {
            const struct dirent64* e = (const struct dirent64*)(buffers[depth] + at);
            at += e->d_reclen;
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            struct statx stx;
            if (statx(dir, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME,
                      &stx) != 0)
                continue;
            if (S_ISDIR(stx.stx_mode)) {
                const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) {
                    walk(sub, depth + 1);
                    close(sub);
                }
            } else if (S_ISREG(stx.stx_mode)) {
                ++files;
            }
        }
    }
}

/* Several threads: the folders not yet read, as open descriptors, shared by all threads. */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t more = PTHREAD_COND_INITIALIZER;
static int* waiting;
static size_t nwaiting, capacity;
static long unfinished; /* folders pushed and not yet done */

static void push(int dir)
{
    pthread_mutex_lock(&lock);
    if (nwaiting == capacity) {
        capacity = capacity ? 2 * capacity : 4096;
        waiting = realloc(waiting, capacity * sizeof *waiting);
    }
    waiting[nwaiting++] = dir;
    ++unfinished;
    pthread_cond_signal(&more);
    pthread_mutex_unlock(&lock);
}

static void* work(void* arg)
{
    (void)arg;
    static __thread char buffer[65536];
    long found = 0;
    for (;;) {
        pthread_mutex_lock(&lock);
        while (nwaiting == 0 && unfinished > 0)
            pthread_cond_wait(&more, &lock);
        if (nwaiting == 0) {
            pthread_mutex_unlock(&lock);
            break;
        }
        const int dir = waiting[--nwaiting];
        pthread_mutex_unlock(&lock);
        for (;;) {
            const long got = getdents64(dir, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (long at = 0; at < got;) {
                const struct dirent64* e = (const struct dirent64*)(buffer + at);
                at += e->d_reclen;
                const char* name = e->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                struct statx stx;
                if (statx(dir, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                          STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME,
                          &stx) != 0)
                    continue;
                if (S_ISDIR(stx.stx_mode)) {
                    const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (sub >= 0)
                        push(sub);
                    else
                        perror(name);
                } else if (S_ISREG(stx.stx_mode)) {
                    ++found;
                }
            }
        }
        close(dir);
        pthread_mutex_lock(&lock);
        files += found;
        found = 0;
        if (--unfinished == 0)
            pthread_cond_broadcast(&more);
        pthread_mutex_unlock(&lock);
    }
    return NULL;
}

int main(int argc, char** argv)
{
    const int threads = floor_threads(&argc, &argv);
    if (argc != 2)
        return 2;
    const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return 1;
    if (threads == 1) {
        walk(root, 0);
        close(root);
    } else {
        /* Every subfolder met waits open until a thread takes it: many may be open at once. */
        struct rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        push(root);
        long ids[256];
        floor_run(threads, work, ids);
    }
    fprintf(stderr, "%ld files\n", files);
    return 0;
}
