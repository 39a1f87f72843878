/* The floor of Apply To All over a list of files: one utimensat per path, nothing else (no look at
 * the file first, no reading back). The list (NUL-separated paths) is read before the clock starts.
 *   floor_apply_to_all LIST SECONDS          prints seconds=X */
#define _GNU_SOURCE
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
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = (time_t)strtoll(argv[2], NULL, 10);
    times[0].tv_nsec = times[1].tv_nsec = 0;

    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    int failed = 0;
    for (char* p = all; p < all + size; p += strlen(p) + 1)
        failed |= utimensat(AT_FDCWD, p, times, 0) != 0;
    clock_gettime(CLOCK_MONOTONIC, &end);
    printf("seconds=%.6f\n", (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9);
    free(all);
    return failed;
}
