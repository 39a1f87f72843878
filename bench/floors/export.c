/* The floor of an export: the same bytes written the same way (a new file beside the target,
 * 1 MiB writes, fdatasync so that the rename never leaves an empty file after a crash, renamed over
 * it), with nothing to format. Reads the bytes from IN untimed, then
 * prints "seconds=" of the writing.   floor_export IN OUT */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int in = open(argv[1], O_RDONLY);
    struct stat st;
    if (in < 0 || fstat(in, &st) != 0)
        return 1;
    const size_t size = (size_t)st.st_size;
    char* bytes = malloc(size + 1);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(in, bytes + got, size - got);
        if (n <= 0)
            return 1;
        got += (size_t)n;
    }
    close(in);

    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    /* A device (/dev/null) is written in place, as the export writes one. */
    struct stat target;
    const int inPlace = stat(argv[2], &target) == 0 && !S_ISREG(target.st_mode);
    char temp[4096];
    snprintf(temp, sizeof temp, "%s.floor-XXXXXX", argv[2]);
    const int out = inPlace ? open(argv[2], O_WRONLY) : mkstemp(temp);
    if (out < 0)
        return 1;
    for (size_t done = 0; done < size;) {
        const size_t chunk = size - done < (1u << 20) ? size - done : (1u << 20);
        const ssize_t n = write(out, bytes + done, chunk);
        if (n <= 0)
            return 1;
        done += (size_t)n;
    }
    if (inPlace ? close(out) != 0 : fdatasync(out) != 0 || close(out) != 0 || rename(temp, argv[2]) != 0)
        return 1;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    printf("seconds=%.6f\n", (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-9);
    free(bytes);
    return 0;
}
