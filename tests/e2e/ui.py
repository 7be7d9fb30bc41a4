"""The running program as a user meets it: widgets found by their visible
text through the accessibility bus, pressed with real pointer and key events
(xdotool), the screen grabbed to PNG."""

import os
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SHOWING = Atspi.StateType.SHOWING


class Timeout(Exception):
    pass


def wait_for(what, probe, timeout=10.0, step=0.1):
    """Calls probe until it returns something true; raises Timeout naming what."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except gi.repository.GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout(what)
        time.sleep(step)


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def key(*keys):
    for k in keys:
        xdo("key", "--delay", "60", k)
        time.sleep(0.15)


def type_text(text):
    xdo("type", "--delay", "20", text)


def grab(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def showing(obj):
    try:
        return obj.get_state_set().contains(SHOWING)
    except gi.repository.GLib.Error:
        return False


def name_of(obj):
    try:
        return obj.get_name() or ""
    except gi.repository.GLib.Error:
        return ""


def role_of(obj):
    try:
        return obj.get_role_name()
    except gi.repository.GLib.Error:
        return ""


def children(obj):
    try:
        n = obj.get_child_count()
    except gi.repository.GLib.Error:
        return []
    out = []
    for i in range(n):
        try:
            c = obj.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        if c is not None:
            out.append(c)
    return out


def application(name="Orvane"):
    desk = Atspi.get_desktop(0)
    for app in children(desk):
        if name_of(app) == name:
            return app
    return None


def walk(root, only_showing=True):
    """Every object under root, depth first; hidden pages are skipped whole."""
    stack = [root]
    while stack:
        o = stack.pop()
        yield o
        kids = children(o)
        if only_showing:
            kids = [k for k in kids if showing(k)]
        stack.extend(reversed(kids))


def find_all(root, role=None, name=None, contains=None, only_showing=True):
    out = []
    for o in walk(root, only_showing):
        if role is not None and role_of(o) != role:
            continue
        n = name_of(o)
        if name is not None and n != name:
            continue
        if contains is not None and contains not in n:
            continue
        out.append(o)
    return out


def find(root_fn, what, role=None, name=None, contains=None, timeout=10.0):
    """The first showing object that matches, waited for."""
    def probe():
        root = root_fn()
        if root is None:
            return None
        hits = find_all(root, role, name, contains)
        return hits[0] if hits else None
    return wait_for(what, probe, timeout)


def centre(obj):
    comp = obj.get_component_iface()
    r = comp.get_extents(Atspi.CoordType.SCREEN)
    return r.x + r.width // 2, r.y + r.height // 2, r


def click(obj, button=1):
    x, y, _ = centre(obj)
    xdo("mousemove", "--sync", x, y)
    time.sleep(0.05)
    xdo("click", button)
    time.sleep(0.3)


def text_of(obj):
    """A label's or an edit's text (the accessible name of a label is its text)."""
    try:
        t = obj.get_text_iface()
        if t is not None:
            return t.get_text(0, t.get_character_count())
    except gi.repository.GLib.Error:
        pass
    return name_of(obj)


def dump(root, path, only_showing=True):
    with open(path, "w") as f:
        def rec(o, d):
            try:
                x, y, r = centre(o)
                box = f"{r.x},{r.y} {r.width}x{r.height}"
            except Exception:
                box = "?"
            f.write("  " * d + f"{role_of(o)}: {name_of(o)!r} [{box}]\n")
            for c in children(o):
                if not only_showing or showing(c):
                    rec(c, d + 1)
        rec(root, 0)


def pid_file_add(pid):
    path = os.environ.get("E2E_PIDS")
    if path:
        with open(path, "a") as f:
            f.write(f"{pid}\n")
