/* The floor of a deep gather: every folder read with getdents64 and one statx per entry (a second
 * only for a link), relative to the folder's descriptor; nothing kept, nothing printed. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[64][65536];
static long files;

static void walk(int dir, int depth)
{
    if (depth >= 64)
        return;
    for (;;) {
        const long got = getdents64(dir, buffer[depth], sizeof buffer[depth]);
        if (got <= 0)
            return;
        for (long at = 0; at < got;) {
            const struct dirent64* e = (const struct dirent64*)(buffer[depth] + at);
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

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return 1;
    walk(root, 0);
    close(root);
    fprintf(stderr, "%ld files\n", files);
    return 0;
}
