/* The floor of reading PE files' headers: for each path of LIST, what any reader must do to look
 * at a file's bytes (open, fstat, mmap, touch the DOS header and the PE header, munmap, close),
 * with nothing parsed.   floor_readers LIST */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    FILE* list = fopen(argv[1], "r");
    if (!list)
        return 1;
    char path[4096];
    unsigned long sum = 0;
    while (fgets(path, sizeof path, list)) {
        path[strcspn(path, "\n")] = 0;
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0)
            continue;
        if (fstat(fd, &st) == 0 && st.st_size >= 64) {
            const size_t size = (size_t)st.st_size;
            const unsigned char* p = mmap(NULL, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                const unsigned lfanew = p[0x3C] | p[0x3D] << 8 | p[0x3E] << 16 | (unsigned)p[0x3F] << 24;
                sum += p[0] + (lfanew < size ? p[lfanew] : 0);
                munmap((void*)p, size);
            }
        }
        close(fd);
    }
    fclose(list);
    printf("%lu\n", sum);
    return 0;
}
