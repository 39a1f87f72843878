/* The floor of a dependency walk over a list of ELF files: what any walker must do at least, with
 * nothing parsed: list the loader's default folders once, and for each path of LIST open, fstat,
 * map and touch its header, unmap and close.   floor_deps LIST */
#define _POSIX_C_SOURCE 200809L
#include <dirent.h>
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
    static const char* const folders[] = {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib", "/usr/lib"};
    unsigned long sum = 0;
    for (size_t i = 0; i < sizeof folders / sizeof *folders; ++i) {
        DIR* dir = opendir(folders[i]);
        if (!dir)
            continue;
        for (struct dirent* entry; (entry = readdir(dir));)
            sum += (unsigned char)entry->d_name[0];
        closedir(dir);
    }
    FILE* list = fopen(argv[1], "r");
    if (!list)
        return 1;
    char path[4096];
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
                sum += p[4];
                munmap((void*)p, size);
            }
        }
        close(fd);
    }
    fclose(list);
    printf("%lu\n", sum);
    return 0;
}
