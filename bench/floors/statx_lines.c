/* The floor of Open File List: the file read in large pieces and one statx per line; nothing kept,
 * nothing printed. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[1 << 16];
static char line[1 << 16];

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    size_t used = 0;
    long found = 0;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                if (used < sizeof line - 1)
                    line[used++] = buffer[i];
                continue;
            }
            if (used > 0 && line[used - 1] == '\r')
                --used;
            line[used] = 0;
            struct statx stx;
            if (statx(AT_FDCWD, line, AT_NO_AUTOMOUNT,
                      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME,
                      &stx) == 0)
                ++found;
            used = 0;
        }
    }
    close(fd);
    fprintf(stderr, "%ld found\n", found);
    return 0;
}
