"""Drives the real program as a user does and checks what the user sees.

drive.py check   : the English run with every check
drive.py pictures: a run in the stored language that grabs every screen and the main dialogs

Environment: ORVANE (the binary), OUT (pictures and files), E2E_WORK (a
scratch folder), JACK_DEFAULT_SERVER, E2E_JACKD (the server's command line),
E2E_PIDS (a file the shell's clean-up reads), E2E_PORT (web viewer port),
E2E_LANG (en or ja, for the picture names).
"""

import ipaddress
import json
import math
import os
import re
import shlex
import ssl
import subprocess
import sys
import time
import urllib.request

import ui

OUT = os.environ["OUT"]
WORK = os.environ["E2E_WORK"]
SERVER = os.environ["JACK_DEFAULT_SERVER"]
LANG = os.environ.get("E2E_LANG", "en")
DATA = os.path.join(os.environ["XDG_DATA_HOME"], "Orvane", "Orvane")

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def app():
    return ui.application()


def main_frame():
    a = app()
    if a is None:
        return None
    for f in ui.children(a):
        if ui.role_of(f) == "frame" and ui.name_of(f) == "Orvane":
            return f
    return None


def window_of(title):
    """A top-level window of the program by its title (dialogs are their own frames)."""
    def probe():
        a = app()
        if a is None:
            return None
        for f in ui.children(a):
            if ui.name_of(f) == title and ui.showing(f):
                return f
        return None
    return probe


def any_dialog():
    a = app()
    if a is None:
        return None
    for f in ui.children(a):
        if ui.showing(f) and ui.role_of(f) in ("dialog", "file chooser", "frame", "alert") \
                and ui.name_of(f) != "Orvane":
            return f
    return None


def grab_window(obj, name):
    _, _, r = ui.centre(obj)
    path = os.path.join(OUT, f"{LANG}-{name}.png")
    subprocess.run(["import", "-window", "root", "-crop", f"{r.width}x{r.height}+{r.x}+{r.y}",
                    "+repage", path], check=True)
    return path


# --- JACK --------------------------------------------------------------------

def jack_ports():
    r = subprocess.run(["jack_lsp", "-s", SERVER], capture_output=True, text=True)
    return r.stdout.split("\n") if r.returncode == 0 else []


# The mics hear the speaker 10 ms after the reference, through a client of
# our own (python3-jack-client); without it both come straight back.
HERE = os.path.dirname(os.path.abspath(__file__))
try:
    import jack  # noqa: F401
    DELAY = 480
except ImportError:
    DELAY = 0
DELAY_MS = DELAY / 48.0


def start_jack():
    log = open(os.path.join(WORK, "jack.log"), "a")
    p = subprocess.Popen(shlex.split(os.environ["E2E_JACKD"]), stdout=log, stderr=subprocess.STDOUT)
    ui.pid_file_add(p.pid)
    ui.wait_for("the JACK server", lambda: "system:capture_1" in jack_ports(), 10)
    if DELAY:
        # The reference through a client of its own too: both ways are alike in
        # the server's graph, whatever order it runs the clients in.
        for name, samples in (("e2e-delay", DELAY), ("e2e-direct", 0)):
            d = subprocess.Popen([sys.executable, os.path.join(HERE, "delay_client.py"), SERVER, str(samples), name],
                                 stdout=log, stderr=subprocess.STDOUT)
            ui.pid_file_add(d.pid)
            ui.wait_for(f"the client {name}", lambda: f"{name}:out" in jack_ports(), 10)
    return p


def xruns():
    """The cycles the JACK server could not finish in time so far (xruns, as
    each delay client heard of them): what the mics got then is not the
    delayed reference."""
    try:
        with open(os.path.join(WORK, "jack.log")) as f:
            lines = [line for line in f if line.startswith("xrun in ")]
    except OSError:
        return 0
    return max((lines.count(line) for line in set(lines)), default=0)


# The xruns before the loop was last wired: the averages since then hold only
# the audio after it.
xruns_at_wiring = 0


def lost_audio():
    """Audio lost since the loop was last wired, as the end of a check's text."""
    n = xruns() - xruns_at_wiring
    shown = bool(labels(main_frame, r"dropouts")) if main_frame() else False
    if n <= 0 and not shown:
        return ""
    return (f"; audio was lost since the loop was wired: {n} xrun(s) in the JACK graph"
            f"{', the program shows its dropout message' if shown else ''}")


def stop_jack(p):
    p.terminate()
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def wire_loop():
    """The generator's first output back into input 1 (the reference) and,
    through the delay, into inputs 2 and 3 (the mics)."""
    ui.wait_for("the program's JACK ports",
                lambda: {"Orvane:outport 0", "Orvane:inport 2"} <= set(jack_ports()), 15)
    if DELAY:
        pairs = [("Orvane:outport 0", "e2e-direct:in"), ("e2e-direct:out", "Orvane:inport 0"),
                 ("Orvane:outport 0", "e2e-delay:in"), ("e2e-delay:out", "Orvane:inport 1"),
                 ("e2e-delay:out", "Orvane:inport 2")]
    else:
        pairs = [("Orvane:outport 0", f"Orvane:inport {i}") for i in range(3)]
    for a, b in pairs:
        subprocess.run(["jack_connect", "-s", SERVER, a, b], check=False, capture_output=True)
    global xruns_at_wiring
    xruns_at_wiring = xruns()


# --- the program ---------------------------------------------------------------

def start_program():
    log = open(os.path.join(OUT, f"{LANG}-program.log"), "w")
    p = subprocess.Popen([os.environ["ORVANE"]], stdout=log, stderr=subprocess.STDOUT)
    ui.pid_file_add(p.pid)
    ui.wait_for("the main window", lambda: main_frame() and ui.showing(main_frame()), 20)
    return p


def press(name, role="push button", timeout=10.0, root=main_frame):
    w = ui.find(root, name, role=role, name=name, timeout=timeout)
    ui.click(w)
    return w


def screen(name):
    press(name, role="check box")
    time.sleep(0.4)


def menu(path):
    """Opens a menu with Alt and its letter, then the entry by its text."""
    top, entry = path
    m = ui.find(main_frame, top, role="menu item", name=top)
    ui.click(m)
    item = ui.wait_for(entry, lambda: next(
        (o for o in ui.find_all(app(), role="menu item", name=entry)), None), 5)
    ui.click(item)


def choose(caption, entry):
    """Picks an entry of the combo box right of a caption label."""
    cap = ui.find(main_frame, caption, role="label", name=caption)
    _, cy, cr = ui.centre(cap)
    boxes = [o for o in ui.find_all(main_frame(), role="combo box")
             if abs(ui.centre(o)[1] - cy) < 12 and ui.centre(o)[2].x > cr.x]
    boxes.sort(key=lambda o: ui.centre(o)[2].x)
    ui.click(boxes[0])
    item = ui.wait_for(entry, lambda: next(iter(ui.find_all(app(), role="list item", name=entry)), None), 5)
    ui.click(item)


def labels(root_fn, pattern):
    root = root_fn()
    rx = re.compile(pattern)
    return [ui.text_of(o) for o in ui.find_all(root, role="label") if rx.search(ui.text_of(o))]


def number(text, pattern):
    m = re.search(pattern, text.replace("−", "-"))
    return float(m.group(1)) if m else None


def close_dialog(dlg, button):
    for name in button:
        hits = ui.find_all(dlg, role="push button", name=name)
        if hits:
            ui.click(hits[0])
            break
    else:
        ui.key("Escape")
    ui.wait_for("the dialog to close", lambda: not ui.showing(dlg), 5)


def save_through_dialog(path):
    """The file dialog that a command opened: the full path typed, Enter."""
    dlg = ui.wait_for("a file dialog", any_dialog, 10)
    time.sleep(0.3)
    ui.key("ctrl+a")
    ui.type_text(path)
    ui.key("Return")
    ui.wait_for("the file dialog to close", lambda: not ui.showing(dlg), 5)


def wait_file(path, timeout=10):
    return ui.wait_for(f"the file {path}", lambda: os.path.isfile(path) and os.path.getsize(path) > 0, timeout)


def focus_main():
    """The keyboard to the main window: without a window manager nobody gives
    it back when a dialog closes."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Orvane$"], capture_output=True, text=True)
    for wid in r.stdout.split():
        ui.xdo("windowfocus", "--sync", wid)
    time.sleep(0.2)


def generator_on():
    """The generator's button (the header's first toggle) pressed when it is off."""
    boxes = [o for o in ui.find_all(main_frame(), role="check box") if ui.centre(o)[2].y < 90]
    boxes.sort(key=lambda o: ui.centre(o)[2].x)
    gen = boxes[0]
    if not gen.get_state_set().contains(ui.Atspi.StateType.CHECKED):
        ui.click(gen)


def quit_program(p):
    focus_main()
    ui.key("Escape")
    ui.key("ctrl+q")
    try:
        rc = p.wait(15)
    except subprocess.TimeoutExpired:
        p.kill()
        rc = None
    return rc


# --- the checks ----------------------------------------------------------------

def cards_move():
    """Two grabs of the input cards half a second apart differ."""
    f = main_frame()
    _, _, r = ui.centre(f)
    a = os.path.join(WORK, "cards-a.png")
    b = os.path.join(WORK, "cards-b.png")
    crop = f"260x400+{r.x + 20}+{r.y + 140}"
    subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", a], check=True)
    time.sleep(0.6)
    subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", b], check=True)
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    try:
        return float(r.stderr.split()[0]) > 20
    except (ValueError, IndexError):
        return False


def meter_values():
    """In 2 and In 3's Z-weighted Leq as the meter tiles show them."""
    out = {}
    for t in labels(main_frame, r"L Zeq"):
        v = number(t, r"L Zeq\s+(-?\d+(?:\.\d+)?)")
        if v is not None:
            out[t.split("L Zeq")[0].strip("● ").strip()] = v
    return out


def trace_values(path):
    """The exported trace's points over 50 Hz-15 kHz, its largest |H| and phase
    and its least coherence (None without a coherence column)."""
    rows = []
    for line in open(path):
        parts = line.strip().split(",")
        try:
            rows.append([float(v) for v in parts[:4]])
        except ValueError:
            continue
    band = [r for r in rows if 50 <= r[0] <= 15000]
    if not band:
        return 0, None, None, None
    coh = min(r[3] for r in band) if all(len(r) > 3 for r in band) else None
    return len(band), max(abs(r[1]) for r in band), max(abs(r[2]) for r in band), coh


def trace_good(values):
    points, mag, phase, coh = values
    return points > 50 and mag <= 0.2 and phase <= 2.0 and coh is not None and coh >= 0.99


def check_trace(values, lost=""):
    """|H| flat at 0 dB, phase near 0 and coherence near 1 over 50 Hz-15 kHz."""
    points, mag, phase, coh = values
    if not check(points > 50, f"the exported trace has points over 50 Hz-15 kHz: {points}"):
        return
    check(mag <= 0.2, f"|H| is flat at 0 dB within 0.2 dB over 50 Hz-15 kHz: {mag:.3f} dB{lost}")
    check(phase <= 2.0, f"the phase is near 0: at most {phase:.2f} degrees{lost}")
    check(coh is not None and coh >= 0.99, f"the coherence is near 1: at least {coh}{lost}")


def quiet_graph(seconds=2.0, limit=30.0):
    """Waits (at most `limit` s) until the JACK graph has gone `seconds` without
    an xrun: the screens' 1 s averages then hold no lost audio."""
    begin = quiet_from = time.monotonic()
    last = xruns()
    while time.monotonic() - begin < limit:
        time.sleep(0.25)
        n = xruns()
        if n != last:
            last, quiet_from = n, time.monotonic()
        elif time.monotonic() - quiet_from >= seconds:
            return


def answer_question():
    """A question box after a command: its default button (Enter), when one comes."""
    try:
        dlg = ui.wait_for("a question", any_dialog, 1.5)
    except ui.Timeout:
        return
    time.sleep(0.2)
    ui.key("Return")
    ui.wait_for("the question to close", lambda: not ui.showing(dlg), 5)


def web_viewer():
    menu_at(3, 1)
    dlg = ui.wait_for("the web viewer dialog", window_of("Web viewer"), 5)
    press("▶  Start", role="check box", root=lambda: dlg)
    code = ui.wait_for("the connection code", lambda: next(
        (ui.text_of(o) for o in ui.find_all(dlg, role="label") if re.fullmatch(r"\d{3}\s?\d{3}", ui.text_of(o))),
        None), 10)
    code = code.replace(" ", "")
    port = os.environ["E2E_PORT"]
    picture = grab_window(dlg, "dialog-web-viewer-on")
    # The QR code a phone scans holds the address the dialog shows, on our port.
    served = served_addresses()
    if not served:
        # A computer without a private address is offered none, and is told why.
        labels = [ui.text_of(o) for o in ui.find_all(dlg, role="label")]
        check(any("no private network address" in t for t in labels),
              f"without a private address the dialog says so: {labels}")
    elif subprocess.run(["which", "zbarimg"], capture_output=True).returncode == 0:
        qr = subprocess.run(["zbarimg", "--raw", "-q", picture], capture_output=True, text=True).stdout.strip()
        shown = [ui.text_of(o) for o in ui.find_all(dlg, role="combo box")] + \
                [ui.text_of(o) for o in ui.find_all(dlg, role="label")]
        check(qr.startswith("https://") and f":{os.environ['E2E_PORT']}/" in qr and any(qr.startswith(t) for t in shown if t),
              f"the QR code holds the shown address: {qr!r}")
    base = f"https://127.0.0.1:{port}"
    context = ssl.create_default_context()
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE

    def call(path, body=None, token=None):
        req = urllib.request.Request(base + path, data=json.dumps(body).encode() if body is not None else None,
                                     headers={"Content-Type": "application/json", "Host": f"127.0.0.1:{port}",
                                              **({"X-Orvane-Token": token} if token else {})})
        with urllib.request.urlopen(req, context=context, timeout=5) as r:
            return json.load(r)
    try:
        call("/api/state")
        check(False, "the state is refused without the code")
    except urllib.error.HTTPError as e:
        check(e.code == 401, f"the state is refused without the code: {e.code}")
    token = call("/api/login", {"code": code}).get("token", "")
    state = call("/api/state", token=token)
    check(state.get("measuring") is True, f"the web state says the program measures: {sorted(state)}")
    web_state_checks(state, call, token)

    # Debian's chromium, headless, logs in with the code in the address.
    profile = os.path.join(WORK, "chromium")
    r = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--ignore-certificate-errors",
                        f"--user-data-dir={profile}", "--virtual-time-budget=6000", "--dump-dom",
                        f"{base}/#code={code}"], capture_output=True, text=True, timeout=60)
    dom = r.stdout
    login_hidden = re.search(r'id="login"[^>]*hidden', dom) is not None
    check(login_hidden and "Orvane" in dom, "chromium shows the live page after the code (the login is gone)")
    with open(os.path.join(OUT, "chromium-dom.html"), "w") as f:
        f.write(dom)
    close_dialog(dlg, ["Close"])


def served_addresses():
    """This computer's IPv4 addresses on networks the web viewer serves (private ranges)."""
    out = subprocess.run(["ip", "-4", "-o", "addr", "show"], capture_output=True, text=True).stdout
    found = []
    for a in re.findall(r"inet (\d+\.\d+\.\d+\.\d+)/", out):
        ip = ipaddress.ip_address(a)
        if any(ip in ipaddress.ip_network(n) for n in ("10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16")):
            found.append(a)
    return found


def transfer_result(m):
    """(|H| flat at 0 dB, coherence 1 and the loop's delay over 50 Hz-15 kHz;
    what was found) for one mic of the web state."""
    band = [(db, c) for f, db, c in zip(m.get("f", []), m.get("db", []), m.get("coh", [])) if 50 <= f <= 15000]
    if not band:
        return False, "no values over 50 Hz-15 kHz"
    worst_db = max(abs(db) for db, _ in band)
    worst_coh = min(c for _, c in band)
    ok = worst_db <= 0.2 and worst_coh >= 0.99 and abs(m.get("delayMs", -1) - DELAY_MS) < 0.03
    return ok, f"|H| within {worst_db} dB, coherence at least {worst_coh}, delay {m.get('delayMs')} ms"


def web_state_checks(state, call, token):
    """The screens' parts of the state: the numbers a phone shows, and its actions."""
    with open(os.path.join(OUT, "web-state.json"), "w") as f:
        json.dump(state, f, indent=1)
    spectrum = state.get("spectrum", {})
    centres = spectrum.get("centers", [])
    mics = [i for i in spectrum.get("inputs", []) if i.get("name") in ("In 2", "In 3")]
    if check(bool(centres) and len(mics) == 2, "the web state carries the spectrum of both mics"):
        for m in mics:
            # Pink noise: equal level in every 1/3 octave, so the level per hertz
            # (band level minus ten times the log of the band's width) falls 3 dB per octave.
            pts = [(math.log2(f), lv - 10 * math.log10(f * (2 ** (1 / 6) - 2 ** (-1 / 6))))
                   for f, lv in zip(centres, m.get("levels", [])) if lv is not None and 50 <= f <= 10000]
            n = len(pts)
            if not check(n > 20, f"{m['name']}: the spectrum has levels over 50 Hz-10 kHz: {n}"):
                continue
            mx = sum(p[0] for p in pts) / n
            my = sum(p[1] for p in pts) / n
            slope = sum((p[0] - mx) * (p[1] - my) for p in pts) / sum((p[0] - mx) ** 2 for p in pts)
            check(-3.5 <= slope <= -2.5, f"{m['name']}: the spectrum falls about 3 dB per octave: {slope:.2f} dB/octave")
    meters = state.get("spl", {}).get("meters", [])
    zeq = [m for m in meters if "Zeq" in str(m.get("index"))]
    check(len(zeq) == 2 and all(abs(m.get("value", 0) + 40) <= 0.5 for m in zeq),
          f"the web state's meters read -40 dBFS: {[(m.get('input'), m.get('value')) for m in zeq]}")
    # The transfer function is a 1 s average: a cycle the loaded machine's JACK
    # graph could not finish (an xrun in the loop's clients) spoils it for a
    # few seconds. Only then is it read again until it settles; a result that
    # is off without lost audio is a fault of the state.
    first = None
    since = time.monotonic()
    while True:
        tmics = state.get("transfer", {}).get("mics", [])
        results = [transfer_result(m) for m in tmics]
        if first is None:
            first = results
        if len(tmics) == 2 and all(r[0] for r in results) or not lost_audio() or time.monotonic() - since > 20:
            break
        time.sleep(0.5)
        state = call("/api/state", token=token)
    if check(len(tmics) == 2, "the web state carries the transfer function of both mics"):
        first += [(True, "")] * (len(results) - len(first))
        lost = lost_audio()
        for m, (ok, text), (first_ok, first_text) in zip(tmics, results, first):
            settled = "" if first_ok else f", after {time.monotonic() - since:.1f} s (first {first_text})"
            check(ok, f"{m.get('name')}: the web state's |H| is flat, coherence 1, delay {m.get('delayMs')} ms "
                      f"({text}{settled}){lost}")

    # The phone's buttons: a capture adds a stored trace; the log starts and stops.
    traces = os.path.join(DATA, "traces")
    before = len(os.listdir(traces)) if os.path.isdir(traces) else 0
    reply = call("/api/action", {"action": "capture"}, token)
    after = ui.wait_for("the captured traces", lambda: len(os.listdir(traces)) > before and len(os.listdir(traces)), 5)
    check(reply.get("ok") is True, f"the capture action captures: {reply}, {before} -> {after} trace files")
    logs = os.path.join(DATA, "logs")
    before = len(os.listdir(logs))
    check(call("/api/action", {"action": "logStart"}, token).get("ok") is True, "the log starts from the web viewer")
    ui.wait_for("the recording state", lambda: call("/api/state", token=token).get("log", {}).get("recording"), 3)
    time.sleep(1.5)
    check(call("/api/action", {"action": "logStop"}, token).get("ok") is True, "the log stops from the web viewer")
    ui.wait_for("the log saved", lambda: len(os.listdir(logs)) > before, 5)
    check(call("/api/state", token=token).get("log", {}).get("recording") is False, "the web state shows the log ended")


def report():
    """File > Save a report as PDF: the dialog, its Save button, the file dialog;
    the PDF read back with poppler."""
    focus_main()
    menu_at(0, 3)
    dlg = ui.wait_for("the report dialog", window_of("Save a report as PDF"), 5)
    grab_window(dlg, "dialog-report")
    press("Save…", root=lambda: dlg)
    pdf = os.path.join(WORK, "report.pdf")
    save_through_dialog(pdf)
    wait_file(pdf, 20)
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
    pages = number(info, r"Pages:\s+(\d+)")
    check(bool(pages) and re.search(r"Creator:\s+Orvane", info) is not None, f"the PDF report opens: {pages} pages, made by Orvane")
    wanted = ["Measurement report", "Spectrum", "Transfer function", "Sound level"]
    missing = [w for w in wanted if w not in text]
    check(not missing, f"the report holds the screens' parts: missing {missing}")
    # The snapshot's Z-weighted Leq of both mics, as the report prints it.
    zeq = [float(v) for v in re.findall(r"LZeq .*?Since the start\s+(-?\d+\.\d)\s+(-?\d+\.\d)", text)[0]] \
        if re.search(r"LZeq .*?Since the start", text) else []
    check(len(zeq) == 2 and all(abs(v + 40) <= 0.5 for v in zeq), f"the report's LZeq of the mics is -40 dBFS: {zeq}")
    with open(os.path.join(OUT, "report.txt"), "w") as f:
        f.write(text)


def menu_at(top, entry):
    """The menu entry by its place (texts differ between languages): the bar's
    menu number top, then the entry number among its items."""
    bar = ui.find(main_frame, "the menu bar", role="menu bar")
    tops = [o for o in ui.children(bar) if ui.role_of(o) == "menu item"]
    popup = ui.children(tops[top])[0]
    items = [o for o in ui.children(popup) if ui.role_of(o) == "menu item"]
    ui.click(tops[top])
    target = items[entry]
    ui.wait_for("the menu entry", lambda: ui.showing(target), 5)
    ui.click(target)


def run_check():
    jack = start_jack()
    prog = start_program()
    try:
        wire_loop()
        generator_on()
        check(ui.wait_for("the cards to move", cards_move, 8) is True, "pink noise arrives: the input cards move")
        grab_window(main_frame(), "spectrum")

        # Sound level: the Z-weighted Leq of the mics is the generator's level.
        screen("Sound level")
        press("Reset")
        time.sleep(2.5)
        values = ui.wait_for("meter readings", lambda: meter_values() if len(meter_values()) == 2 else None, 5)
        for name, v in values.items():
            check(abs(v - (-40.0)) <= 0.5, f"the meter of {name} reads the generator's -40 dBFS: {v}")
        # The log: one row per second while it records.
        record = press("●  Record", role="check box")
        started = time.monotonic()
        time.sleep(4.2)
        ui.click(record)
        seconds = time.monotonic() - started
        logs = os.path.join(DATA, "logs")
        found = ui.wait_for("a saved log", lambda: [f for f in os.listdir(logs) if f.endswith(".zvspl")]
                            if os.path.isdir(logs) else None, 10)
        log = json.load(open(os.path.join(logs, found[0])))
        rows = log.get("rows", [])
        times = [r.get("t") for r in rows]
        check(abs(len(rows) - seconds) <= 1.5 and len(set(times)) == len(times),
              f"the log gained one row per second: {len(rows)} rows in {seconds:.1f} s")
        grab_window(main_frame(), "soundlevel")

        # Transfer function: the loop's delay is the JACK period.
        screen("Transfer function")
        delay = ui.wait_for("the delay", lambda: next(
            (t for t in labels(main_frame, r"In 2: \d") if "In 3: " in t and re.search(r"In 3: \d", t)), None), 10)
        # The delay follower settles over a few averages.
        time.sleep(2)
        delay = next((t for t in labels(main_frame, r"In 2: \d")), delay)
        d2 = number(delay, r"In 2: (-?\d+(?:\.\d+)?)")
        d3 = number(delay, r"In 3: (-?\d+(?:\.\d+)?)")
        check(d2 is not None and abs(d2 - DELAY_MS) < 0.03 and d3 is not None and abs(d3 - DELAY_MS) < 0.03,
              f"the transfer screen finds the mics' delay of {DELAY_MS:.2f} ms after the reference: {delay!r}")
        time.sleep(1.5)
        grab_window(main_frame(), "transfer")

        # A trace captured, exported and imported again. The trace is a 1 s
        # average: a cycle the loaded machine's JACK graph could not finish
        # spoils it. Only then is it captured again (twice at the most); a trace
        # that is off without lost audio is a fault.
        def export_buttons():
            return ui.find_all(main_frame(), role="push button", name="Export…")
        before = len(export_buttons())
        for attempt in range(3):
            quiet_graph()
            lost_before = xruns()
            press("＋  Capture")
            exports = ui.wait_for("the captured traces", lambda: (lambda e: e if len(e) > before else None)(
                export_buttons()), 5)
            csv_path = os.path.join(WORK, f"in2-{attempt}.csv")
            # New traces come last; the first of them is In 2's.
            ui.click(exports[before])
            save_through_dialog(csv_path)
            wait_file(csv_path)
            values = trace_values(csv_path)
            lost = xruns() - lost_before
            if trace_good(values) or lost <= 0:
                break
            before = len(exports)
        trace_count = len(exports)
        check_trace(values, f"; {lost} xrun(s) in the JACK graph while it was captured" if lost > 0 else "")
        press("Import…")
        save_through_dialog(csv_path)
        ui.wait_for("the imported trace", lambda: len(ui.find_all(main_frame(), role="push button",
                                                                  name="Export…")) > trace_count, 5)
        check(True, "the exported trace is imported as a new trace")
        grab_window(main_frame(), "transfer-traces")

        # Impulse response: a sweep through the loop. A cycle the loaded
        # machine's JACK graph could not finish spoils the response, and so
        # does a late cycle that the server does not count as an xrun (the
        # peak then stands a few dB lower over the rest): a bad response is
        # measured again, twice at the most; one that is off every time is a
        # fault.
        screen("Impulse response")
        def measure_buttons(name):
            return ui.find_all(main_frame(), role="push button", name=name)
        for attempt in range(3):
            quiet_graph()
            lost_before = xruns()
            press("●  Measure with a sweep")
            ui.wait_for("the sweep", lambda: measure_buttons("■  Stop the measurement"), 10)
            ui.wait_for("an impulse result", lambda: measure_buttons("●  Measure with a sweep")
                        and not labels(main_frame, r"^No result yet$"), 30)
            time.sleep(0.5)
            if attempt == 0:
                tables = ui.find_all(main_frame(), role="table")
                cells = sum(ui.children(t).__len__() for t in tables)
                check(cells > 4, f"the values table fills: {cells} cells")
            wav = os.path.join(WORK, f"impulse-{attempt}.wav")
            choose("Result", "In 2")
            press("Save as WAV…")
            save_through_dialog(wav)
            wait_file(wav)
            peak = subprocess.run(["/usr/bin/python3", "-c", PEAK, wav], capture_output=True, text=True).stdout.split()
            # Divided by the reference: the peak at the mics' delay after it.
            good = len(peak) == 2 and abs(int(peak[0]) - DELAY) <= 1 and float(peak[1]) > 30
            lost = xruns() - lost_before
            if good:
                break
        check(good, f"the impulse response has one peak, at the mics' delay of {DELAY} samples: {peak}"
              + (f" (measurement {attempt + 1})" if attempt > 0 else "")
              + (f"; {lost} xrun(s) in the JACK graph while it was measured" if lost > 0 else ""))
        grab_window(main_frame(), "impulse")

        generator_on()
        # A session saved and opened again.
        session = os.path.join(WORK, "show.zvsession")
        screen("Spectrum")
        focus_main()
        ui.key("ctrl+s")
        save_through_dialog(session)
        wait_file(session)
        s = json.load(open(session))
        check(s.get("format", "").lower().find("session") >= 0, f"the session file is a session: {s.get('format')}")
        focus_main()
        ui.key("ctrl+o")
        save_through_dialog(session)
        answer_question()
        # Opening rebuilds the window: a new one measures again.
        ui.wait_for("the rebuilt window", lambda: main_frame() and labels(main_frame, r"^Inputs$"), 10)
        check(True, "the saved session opens again")
        # The rebuilt window has new ports: wired again, the generator on, the meters reset.
        time.sleep(1)
        wire_loop()
        generator_on()
        screen("Sound level")
        press("Reset")
        time.sleep(3)

        # A snapshot taken, compared and restored. The bar's menu is not on the
        # accessibility bus: the keyboard walks it, as a user may.
        press("Snapshots")
        time.sleep(0.5)
        ui.key("Down", "Return")
        answer_question()
        snaps = os.path.join(DATA, "snapshots")
        found = ui.wait_for("a snapshot file", lambda: [f for f in os.listdir(snaps) if f.endswith(".zvsnap")]
                            if os.path.isdir(snaps) else None, 10)
        check(bool(found), f"the snapshot is stored: {found}")
        press("Snapshots")
        time.sleep(0.5)
        ui.key("Down", "Down", "Return")
        ui.wait_for("the comparison", lambda: labels(main_frame, r"^Comparing with"), 5)
        check(True, "the snapshot is compared with the live screen")
        press("Restore its settings…")
        answer_question()
        ui.wait_for("the window restored from the snapshot",
                    lambda: main_frame() and labels(main_frame, r"^Inputs$"), 10)
        check(True, "the snapshot is restored")
        grab_window(main_frame(), "snapshot-restored")

        # The web viewer: started in its dialog, read over HTTPS after the code.
        time.sleep(1)
        wire_loop()
        generator_on()
        screen("Sound level")
        press("Reset")
        time.sleep(3)
        web_viewer()
        report()

        # The JACK server stops: the message; a new server: measuring again.
        stop_jack(jack)
        msg = ui.wait_for("the stopped message", lambda: labels(main_frame, r"stopped working"), 10)
        check(bool(msg), "stopping the JACK server shows the message")
        grab_window(main_frame(), "server-stopped")
        jack = start_jack()
        press("Measure again")
        wire_loop()
        generator_on()
        check(ui.wait_for("the cards to move again", cards_move, 10) is True, "measuring starts again on a new server")

        rc = quit_program(prog)
        check(rc == 0, f"Ctrl+Q ends the program with exit code 0: {rc}")
    except ui.Timeout as e:
        at_failure(e)
        raise
    finally:
        if prog.poll() is None:
            prog.kill()
        stop_jack(jack)


PEAK = r"""
import sys, numpy as np
from scipy.io import wavfile
rate, x = wavfile.read(sys.argv[1])
x = x.astype(float)
if x.ndim > 1: x = x[:, 0]
a = np.abs(x)
i = int(np.argmax(a))
rest = np.delete(a, range(max(0, i - 20), i + 21))
print(i, 20 * np.log10(a[i] / max(rest.max(), 1e-12)))
"""


DIALOGS = [  # (menu number, entry number, picture name)
    (1, 0, "io-setup"), (1, 1, "microphones"), (1, 2, "spl-calibration"), (1, 3, "mic-comparison"),
    (3, 0, "timer"), (3, 1, "web-viewer"), (0, 3, "report"), (4, 1, "about"),
]


def new_window(before):
    a = app()
    for f in ui.children(a) if a is not None else []:
        if ui.showing(f) and f not in before and ui.name_of(f) != "Orvane":
            return f
    return None


def run_pictures():
    jack = start_jack()
    prog = start_program()
    try:
        wire_loop()
        generator_on()
        time.sleep(2)
        for i, name in enumerate(["spectrum", "transfer", "soundlevel", "impulse", "custom"]):
            tabs = [o for o in ui.find_all(main_frame(), role="check box")
                    if 100 < ui.centre(o)[2].y < 160 and ui.centre(o)[2].x > 300]
            tabs.sort(key=lambda o: ui.centre(o)[2].x)
            ui.click(tabs[i])
            time.sleep(1.2)
            grab_window(main_frame(), f"screen-{i}-{name}")
        for top, entry, name in DIALOGS:
            before = [f for f in ui.children(app()) if ui.showing(f)]
            focus_main()
            menu_at(top, entry)
            dlg = ui.wait_for(f"the dialog {name}", lambda: new_window(before), 8)
            time.sleep(0.8)
            grab_window(dlg, f"dialog-{name}")
            # The keyboard to the dialog, then Escape, as a user closes it.
            _, _, r = ui.centre(dlg)
            ui.xdo("mousemove", r.x + 6, r.y + 6, "click", 1)
            ui.key("Escape")
            try:
                ui.wait_for(f"the dialog {name} to close", lambda: not ui.showing(dlg), 3)
            except ui.Timeout:
                r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + ui.name_of(dlg) + "$"],
                                   capture_output=True, text=True)
                for wid in r.stdout.split():
                    ui.xdo("windowfocus", "--sync", wid)
                ui.key("Escape")
                ui.wait_for(f"the dialog {name} to close", lambda: not ui.showing(dlg), 3)
        check(True, f"{LANG}: every screen and dialog grabbed")
    except ui.Timeout as e:
        at_failure(e)
        raise
    finally:
        quit_program(prog)
        if prog.poll() is None:
            prog.kill()
        stop_jack(jack)


def at_failure(e):
    """What the screen showed when a wait ran out, for the one who reads the failure."""
    failures.append(f"timed out waiting for {e}")
    print(f"FAIL timed out waiting for {e}", flush=True)
    a = app()
    if a is not None:
        ui.dump(a, os.path.join(OUT, f"{LANG}-tree-at-failure.txt"))
    ui.grab(os.path.join(OUT, f"{LANG}-at-failure.png"))


if __name__ == "__main__":
    try:
        (run_check if sys.argv[1] == "check" else run_pictures)()
    except ui.Timeout as e:
        # Also a wait before the program ran (the JACK server not starting).
        failures.append(f"timed out waiting for {e}")
        print(f"FAIL timed out waiting for {e}", flush=True)
        log = os.path.join(WORK, "jack.log")
        if os.path.isfile(log):
            print("".join(open(log).readlines()[-5:]), flush=True)
    # The shell requires this line: a run that ended early never passes.
    print(f"finished: {len(failures)} failed", flush=True)
    sys.exit(1 if failures else 0)
