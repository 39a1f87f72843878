/* The floor of the platform calls: for each file only the one system call the work needs.
 *   floor_platform_times find DIR   statx of every file by its path (size, times, birth time)
 *   floor_platform_times walk DIR   readdir and statx by name in the open folder
 *   floor_platform_times set DIR    utimensat of every file by its path (access, modified)
 * Lists the folder untimed (find, set) and prints "seconds=" of the work. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

static double Now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const char* mode = argv[1];
    const char* folder = argv[2];
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    long done = 0, files = 0;
    double start;
    if (strcmp(mode, "walk") == 0) {
        start = Now();
        DIR* d = opendir(folder);
        if (!d)
            return 1;
        struct dirent* e;
        while ((e = readdir(d)) != NULL) {
            if (e->d_name[0] == '.')
                continue;
            struct statx stx;
            ++files;
            done += statx(dirfd(d), e->d_name, AT_SYMLINK_NOFOLLOW, mask, &stx) == 0;
        }
        closedir(d);
    } else {
        /* The paths, untimed. */
        size_t cap = 1024, n = 0;
        char** paths = malloc(cap * sizeof *paths);
        DIR* d = opendir(folder);
        if (!d || !paths)
            return 1;
        struct dirent* e;
        while ((e = readdir(d)) != NULL) {
            if (e->d_name[0] == '.')
                continue;
            if (n == cap && !(paths = realloc(paths, (cap *= 2) * sizeof *paths)))
                return 1;
            if (asprintf(&paths[n++], "%s/%s", folder, e->d_name) < 0)
                return 1;
        }
        closedir(d);
        files = (long)n;
        const struct timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
        const int set = strcmp(mode, "set") == 0;
        if (!set && strcmp(mode, "find") != 0)
            return 2;
        start = Now();
        for (size_t i = 0; i < n; ++i) {
            struct statx stx;
            done += set ? utimensat(AT_FDCWD, paths[i], times, 0) == 0
                        : statx(AT_FDCWD, paths[i], 0, mask, &stx) == 0;
        }
    }
    const double seconds = Now() - start;
    if (done != files)
        return 1;
    printf("seconds=%.6f\n", seconds);
    return 0;
}
