/* Starts a program and prints how many milliseconds pass until its first
 * top-level window is mapped on the X display, then ends the program.
 * With -m MS it lets the program run until MS milliseconds after its start
 * and prints, after the time, the program's peak resident memory in KiB.
 * Usage: mapwait [-m MS] PROGRAM [ARGS...]                                */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* VmHWM of /proc/PID/status, in KiB; -1 when it cannot be read. */
static long peak_kib(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (f == NULL)
        return -1;
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, f) != NULL)
        if (sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    fclose(f);
    return kib;
}

int main(int argc, char** argv) {
    double holdMs = -1;
    if (argc > 2 && strcmp(argv[1], "-m") == 0) {
        holdMs = atof(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: mapwait [-m MS] PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    for (int tries = 0; xcb_connection_has_error(c) && tries < 50; ++tries) {
        /* The virtual screen may still be starting. */
        xcb_disconnect(c);
        usleep(100000);
        c = xcb_connect(NULL, NULL);
    }
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "mapwait: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    xcb_generic_event_t* e;
    while ((e = xcb_wait_for_event(c)) != NULL) {
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            xcb_map_notify_event_t* m = (xcb_map_notify_event_t*)e;
            if (!m->override_redirect) {
                mapped = now_ms() - start;
                free(e);
                break;
            }
        }
        free(e);
    }
    long kib = -1;
    if (mapped >= 0 && holdMs > 0) {
        const double left = holdMs - (now_ms() - start);
        if (left > 0)
            usleep((useconds_t)(left * 1000));
        kib = peak_kib(pid);
    }
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    xcb_disconnect(c);
    if (mapped < 0 || (holdMs > 0 && kib < 0))
        return 1;
    if (holdMs > 0)
        printf("%.1f %ld\n", mapped, kib);
    else
        printf("%.1f\n", mapped);
    return 0;
}
