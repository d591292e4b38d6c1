#!/usr/bin/python3
"""Waits until a process has mapped a number of top-level windows on an X display.

Usage: wait_for_windows.py PID COUNT TIMEOUT_SECONDS
The display is $DISPLAY. Windows are matched to the process by the
_NET_WM_PID property Qt sets on its top-level windows. Prints the number of
the process's mapped windows, with the width and height of each, one per
line, and exits 0 once COUNT are mapped, 1 when the process ended or the time
ran out first, 2 when the display cannot be opened. Event-driven: it reads the
server's map notifications and does not poll.
"""

import ctypes
import ctypes.util
import os
import select
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
IS_VIEWABLE = 2


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def load_xlib():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                     ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return x


def window_pid(x, display, window, pid_atom):
    kind = ctypes.c_ulong()
    fmt = ctypes.c_int()
    count = ctypes.c_ulong()
    after = ctypes.c_ulong()
    data = ctypes.c_void_p()
    # 6 is XA_CARDINAL.
    if x.XGetWindowProperty(display, window, pid_atom, 0, 1, 0, 6, ctypes.byref(kind), ctypes.byref(fmt),
                            ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0:
        return None
    try:
        if count.value < 1 or fmt.value != 32 or not data.value:
            return None
        return ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
    finally:
        if data.value:
            x.XFree(data)


def mapped_windows(x, display, root, pid, pid_atom):
    parent = ctypes.c_ulong()
    top = ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    n = ctypes.c_uint()
    found = []
    if not x.XQueryTree(display, root, ctypes.byref(top), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(n)):
        return found
    try:
        for i in range(n.value):
            window = children[i]
            attributes = XWindowAttributes()
            if not x.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state == IS_VIEWABLE and window_pid(x, display, window, pid_atom) == pid:
                found.append((attributes.width, attributes.height))
    finally:
        if children:
            x.XFree(children)
    return found


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A child that has ended but not been reaped still answers; its state
    # says so.
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    pid, wanted, timeout = int(argv[1]), int(argv[2]), float(argv[3])
    x = load_xlib()
    # A window that goes away while it is examined is not an error here.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    ignore = handler_type(lambda display, event: 0)
    x.XSetErrorHandler(ctypes.cast(ignore, ctypes.c_void_p))
    display = x.XOpenDisplay(None)
    if not display:
        sys.stderr.write("wait_for_windows: cannot open display %s\n" % os.environ.get("DISPLAY"))
        return 2
    root = x.XDefaultRootWindow(display)
    pid_atom = x.XInternAtom(display, b"_NET_WM_PID", 0)
    x.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    fd = x.XConnectionNumber(display)
    deadline = time.monotonic() + timeout
    event = XEvent()
    while True:
        # Looked at after subscribing, so no map between the two is missed.
        found = mapped_windows(x, display, root, pid, pid_atom)
        if len(found) >= wanted:
            for width, height in found:
                print("%d %d" % (width, height))
            return 0
        left = deadline - time.monotonic()
        if left <= 0 or not alive(pid):
            for width, height in found:
                print("%d %d" % (width, height))
            return 1
        # Woken by the server's next event, or at least once a second to see
        # whether the process is still there.
        select.select([fd], [], [], min(left, 1.0))
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(event))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
