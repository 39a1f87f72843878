#include "platform/free_memory.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    // glibc gives back only the top of its heap on its own; freed blocks in between stay resident
    // until asked for here.
    ::malloc_trim(0);
#endif
}
