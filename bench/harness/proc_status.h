#pragma once
// A size line of /proc/self/status ("VmRSS:", "VmHWM:" ...) in bytes; 0 when it is not there.
#include <cstdio>
#include <cstring>

inline long ProcStatusBytes(const char* key)
{
    long kib = 0;
    const size_t keyLength = std::strlen(key);
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, keyLength) == 0 && std::sscanf(line + keyLength, "%ld", &kib) == 1)
                break;
        std::fclose(f);
    }
    return kib * 1024;
}
