/* How long the program's event loop takes to answer: sends the window
 * _NET_WM_PING, which Qt answers from its GUI thread as it does a click, and
 * prints each round trip in ms.
 * x_ping <window id> <count> <interval ms> */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "x_ping <window id> <count> <interval ms>\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 3;
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    const int count = atoi(argv[2]);
    const int interval = atoi(argv[3]);
    const Window root = DefaultRootWindow(d);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    XSelectInput(d, root, StructureNotifyMask); /* the mask Qt answers with */
    const int fd = ConnectionNumber(d);
    for (int k = 0; k < count; ++k) {
        XEvent e = {0};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)ping;
        e.xclient.data.l[1] = 1000 + k; /* our sequence, echoed back */
        e.xclient.data.l[2] = (long)w;
        const double sent = nowMs();
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
        double answered = -1;
        while (answered < 0 && nowMs() - sent < 30000) {
            while (XPending(d)) {
                XEvent r;
                XNextEvent(d, &r);
                if (r.type == ClientMessage && (Atom)r.xclient.data.l[0] == ping && r.xclient.data.l[1] == 1000 + k)
                    answered = nowMs();
            }
            if (answered >= 0)
                break;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            struct timeval tv = {0, 2000};
            select(fd + 1, &set, NULL, NULL, &tv);
        }
        printf("%.2f\n", answered < 0 ? -1.0 : answered - sent);
        fflush(stdout);
        const double next = sent + interval;
        while (nowMs() < next) {
            struct timespec s = {0, 1000000};
            nanosleep(&s, NULL);
        }
    }
    XCloseDisplay(d);
    return 0;
}
