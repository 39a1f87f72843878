/* The floor of Open File List: the file read whole and one statx per line; nothing kept, nothing
 * printed.
 *   floor_statx_lines [-j N] FILE     the lines shared out to N threads in runs (default 1) */
#define _GNU_SOURCE
#include "threads.h"

#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char* text;
static size_t size;
static atomic_size_t next;
static atomic_long found;

enum { kRun = 1 << 16 }; /* bytes of lines a thread takes at a time */

static void* work(void* arg)
{
    (void)arg;
    char line[4096];
    long mine = 0;
    for (;;) {
        size_t at = atomic_fetch_add(&next, kRun);
        if (at >= size)
            break;
        size_t end = at + kRun < size ? at + kRun : size;
        /* A run starts after the line break before it and ends with the line it cuts. */
        if (at > 0)
            while (at < end && text[at - 1] != '\n')
                ++at;
        while (end < size && text[end - 1] != '\n')
            ++end;
        while (at < end) {
            const char* nl = memchr(text + at, '\n', end - at);
            size_t len = (nl ? (size_t)(nl - text) : end) - at;
            if (len > 0 && text[at + len - 1] == '\r')
                --len;
            if (len > 0 && len < sizeof line) {
                memcpy(line, text + at, len);
                line[len] = 0;
                struct statx stx;
                if (statx(AT_FDCWD, line, AT_NO_AUTOMOUNT,
                          STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME,
                          &stx) == 0)
                    ++mine;
            }
            at = nl ? (size_t)(nl - text) + 1 : end;
        }
    }
    atomic_fetch_add(&found, mine);
    return NULL;
}

int main(int argc, char** argv)
{
    const int threads = floor_threads(&argc, &argv);
    if (argc != 2)
        return 2;
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return 1;
    size = (size_t)st.st_size;
    text = malloc(size + 1);
    if (!text)
        return 1;
    for (size_t got = 0; got < size;) {
        const ssize_t n = read(fd, text + got, size - got);
        if (n <= 0)
            return 1;
        got += (size_t)n;
    }
    close(fd);
    long ids[256];
    floor_run(threads, work, ids);
    fprintf(stderr, "%ld found\n", (long)found);
    return 0;
}
