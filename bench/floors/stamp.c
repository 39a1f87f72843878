/* The floor of stamping a tree: the walk's listing and one utimensat per regular file, relative to
 * its folder, nothing else (no look at the file first, no reading back, no report).
 *   floor_stamp ROOT SECONDS */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static struct timespec times[2];

static int walk(int dirfd)
{
    DIR* dir = fdopendir(dirfd);
    if (!dir)
        return 1;
    int failed = 0;
    struct dirent* de;
    while ((de = readdir(dir)) != NULL) {
        if (de->d_name[0] == '.' &&
            (de->d_name[1] == '\0' || (de->d_name[1] == '.' && de->d_name[2] == '\0')))
            continue;
        if (de->d_type == DT_DIR) {
            const int sub = openat(dirfd, de->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            failed |= sub < 0 || walk(sub);
        } else if (de->d_type == DT_REG) {
            failed |= utimensat(dirfd, de->d_name, times, AT_SYMLINK_NOFOLLOW) != 0;
        }
    }
    closedir(dir);
    return failed;
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    times[0].tv_sec = times[1].tv_sec = (time_t)strtoll(argv[2], NULL, 10);
    const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return root < 0 || walk(root);
}
