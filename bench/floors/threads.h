/* Shared by the floors that run on several threads: "-j N" read from the command line, and N
 * threads started on one function and joined. */
#pragma once
#include <pthread.h>
#include <stdlib.h>
#include <string.h>

/* Takes "-j N" off the front of argv (N at least 1); 1 without it. */
static int floor_threads(int* argc, char*** argv)
{
    int n = 1;
    if (*argc >= 3 && strcmp((*argv)[1], "-j") == 0) {
        n = atoi((*argv)[2]);
        if (n < 1)
            n = 1;
        (*argv)[2] = (*argv)[0];
        *argv += 2;
        *argc -= 2;
    }
    return n;
}

/* Runs work(i) for i in 0..n-1, i = 0 on the calling thread; returns once all have ended. */
static void floor_run(int n, void* (*work)(void*), long* ids)
{
    pthread_t threads[256];
    if (n > 256)
        n = 256;
    for (int i = 0; i < n; ++i)
        ids[i] = i;
    for (int i = 1; i < n; ++i)
        pthread_create(&threads[i], NULL, work, &ids[i]);
    work(&ids[0]);
    for (int i = 1; i < n; ++i)
        pthread_join(threads[i], NULL);
}
