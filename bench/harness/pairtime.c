/* Times whole processes in alternation: every side once per round (A B A B ... for two sides),
 * after one untimed warm-up round, and prints each side's median wall time.
 *
 *   pairtime [-n ROUNDS] [-p PREP] [-s] NAME=COMMAND NAME=COMMAND ...
 *
 * Each COMMAND is run by /bin/sh -c, so every side pays the same shell start; PREP (also through
 * /bin/sh -c) runs untimed before every run, with PAIRTIME_SIDE set to the side's name.
 * -s: every side times itself: its time is the last "seconds=X" line it prints on stdout (for
 * work that needs an untimed set-up in its own process); without -s, the wall time of the run.
 * A command's own output goes to stderr. Output, one line per side: "NAME<TAB>median<TAB>min<TAB>max" in seconds. A failing command
 * ends the program with status 1 and names the side on stderr. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxSides = 16, kMaxRounds = 1000 };

static double Now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

/* Runs command; with reported, its stdout is read for the last "seconds=" line, stored there
 * (negative when there is none). */
static int Shell(const char* command, double* reported)
{
    int fds[2] = {-1, -1};
    if (reported && pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (reported) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
        } else {
            dup2(STDERR_FILENO, STDOUT_FILENO); /* our stdout carries only the results */
        }
        execl("/bin/sh", "sh", "-c", command, (char*)NULL);
        _exit(127);
    }
    if (reported) {
        close(fds[1]);
        *reported = -1;
        char line[4096];
        size_t used = 0;
        ssize_t n;
        char c;
        while ((n = read(fds[0], &c, 1)) == 1) {
            if (c != '\n') {
                if (used + 1 < sizeof line)
                    line[used++] = c;
                continue;
            }
            line[used] = '\0';
            if (strncmp(line, "seconds=", 8) == 0)
                *reported = atof(line + 8);
            used = 0;
        }
        close(fds[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static int Compare(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    int rounds = 5;
    const char* prep = NULL;
    int selfTimed = 0;
    int opt;
    while ((opt = getopt(argc, argv, "n:p:s")) != -1) {
        if (opt == 'n')
            rounds = atoi(optarg);
        else if (opt == 'p')
            prep = optarg;
        else if (opt == 's')
            selfTimed = 1;
        else
            return 2;
    }
    const int sides = argc - optind;
    if (sides < 1 || sides > kMaxSides || rounds < 1 || rounds > kMaxRounds) {
        fprintf(stderr, "usage: pairtime [-n ROUNDS] [-p PREP] [-s] NAME=COMMAND...\n");
        return 2;
    }
    char* names[kMaxSides];
    const char* commands[kMaxSides];
    static double times[kMaxSides][kMaxRounds];
    for (int s = 0; s < sides; ++s) {
        names[s] = argv[optind + s];
        char* eq = strchr(names[s], '=');
        if (!eq) {
            fprintf(stderr, "pairtime: %s is not NAME=COMMAND\n", names[s]);
            return 2;
        }
        *eq = '\0';
        commands[s] = eq + 1;
    }
    for (int r = -1; r < rounds; ++r) { /* round -1 warms the caches and is not counted */
        for (int s = 0; s < sides; ++s) {
            if (prep) {
                setenv("PAIRTIME_SIDE", names[s], 1);
                if (Shell(prep, NULL) != 0) {
                    fprintf(stderr, "pairtime: preparing %s failed\n", names[s]);
                    return 1;
                }
            }
            double reported = -1;
            const double start = Now();
            const int status = Shell(commands[s], selfTimed ? &reported : NULL);
            const double seconds = selfTimed ? reported : Now() - start;
            if (status != 0) {
                fprintf(stderr, "pairtime: %s failed with status %d\n", names[s], status);
                return 1;
            }
            if (seconds < 0) {
                fprintf(stderr, "pairtime: %s printed no seconds= line\n", names[s]);
                return 1;
            }
            if (r >= 0)
                times[s][r] = seconds;
        }
    }
    for (int s = 0; s < sides; ++s) {
        qsort(times[s], (size_t)rounds, sizeof(double), Compare);
        const double median = rounds % 2 ? times[s][rounds / 2]
                                         : (times[s][rounds / 2 - 1] + times[s][rounds / 2]) / 2;
        printf("%s\t%.6f\t%.6f\t%.6f\n", names[s], median, times[s][0], times[s][rounds - 1]);
    }
    return 0;
}
