#!/usr/bin/python3
"""The window as a screen reader hears it: starts a session bus, the AT-SPI registry and
the program on a virtual X server, reads the tree of accessible objects over AT-SPI,
lists every object's role and name, and fails on an unnamed one, on two of the same role
and name, and on the controls a user must find missing or wrongly named. Then builds and
changes the design through AT-SPI's actions, and fails unless the drawing's description
tells its stale mark and the reader is told of the change.

Usage: atspi_test.py PROGRAM. Exits 77 (skipped) only when the bus cannot be started.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
INNER = "TARVELINA_ATSPI_INNER"

# (role, name, must it take the keyboard focus?) of the controls a user must find.
EXPECTED = [
    ("check box", "Шаблон 1", True),
    ("push button", "Сохранить шаблон 1", True),
    ("image", "Шаблон 1", True),
    ("spin button", "Число отрезков шаблона 1", True),
    ("check box", "Шаблон 2", True),
    ("push button", "Сохранить шаблон 2", True),
    ("image", "Шаблон 2", True),
    ("spin button", "Число отрезков шаблона 2", True),
    ("spin button", "Число шагов", True),
    ("text", "Число сегментов будет", True),
    ("push button", "Построить фрактал", True),
    ("push button", "Сохранить нарисованное в файл", True),
    ("image", "Рисунок", False),
]


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def wait_for(what, seconds, probe):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.2)
    return None


def answers(display):
    return subprocess.run(["xprop", "-display", display, "-root", "-len", "0"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def start_x_server():
    """A virtual X server on a free display, once it answers. A server that names its
    display and then does not answer is ended and another started. It never resets: an X
    server by default starts afresh when its last client leaves, and a client that comes
    meanwhile is refused (seen twice on a loaded machine, the program unable to connect
    right after this check's own client had left)."""
    for _ in range(3):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            display = ":" + numbers.readline().strip()
        if display != ":" and wait_for("the X server", 10, lambda: server.poll() is None and answers(display)):
            return server, display
        server.kill()
        server.wait()
    raise SystemExit("the virtual X server did not start")


def bus_is_up():
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def walk(node, depth, found):
    import pyatspi
    states = node.getState()
    found.append({
        "depth": depth,
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "read_only": states.contains(pyatspi.STATE_READ_ONLY),
        "showing": states.contains(pyatspi.STATE_SHOWING),
    })
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, found)


def program_tree(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is None or application.get_process_id() != pid or application.childCount == 0:
            continue
        found = []
        walk(application, 0, found)
        # The panel's controls are there once the window is laid out.
        if any(entry["name"] == "Построить фрактал" for entry in found):
            return found
    return None


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


STALE = "Построенный фрактал. Рисунок устарел — F5"


def listen_for_descriptions():
    """The drawing's descriptions the reader is told of, as they come. Listened for before
    the program starts, which asks the registry what is listened for as it starts."""
    import pyatspi
    heard = []

    def listener(event):
        if event.source is not None and event.source.name == "Рисунок":
            heard.append(event.source.description or "")

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    return heard


def check_stale_mark(pid, heard):
    """Builds with the button, switches template 2 on, as a reader's user does through the
    controls' actions, and waits for the drawing to tell the stale mark."""
    import pyatspi
    from gi.repository import GLib
    desktop = pyatspi.Registry.getDesktop(0)
    application = next(desktop.getChildAtIndex(i) for i in range(desktop.childCount)
                       if desktop.getChildAtIndex(i) is not None
                       and desktop.getChildAtIndex(i).get_process_id() == pid)
    drawing = find(application, "image", "Рисунок")
    build = find(application, "push button", "Построить фрактал")
    second = find(application, "check box", "Шаблон 2")
    if drawing is None or build is None or second is None:
        return ["the drawing, the build button or template 2's box is missing"]
    build.queryAction().doAction(0)
    time.sleep(1)  # the build is on the drawing
    second.queryAction().doAction(0)
    context = GLib.MainContext.default()
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and STALE not in heard:
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)
    print(f"the drawing's descriptions told: {heard!r}")
    problems = []
    if drawing.description != STALE:
        problems.append(f"the stale drawing's description is {drawing.description!r}")
    if STALE not in heard:
        problems.append(f"the reader was not told of the stale mark (told: {heard!r})")
    return problems


def check(found):
    problems = []
    print("role / name / description:")
    for entry in found:
        print("  " * entry["depth"] + f"{entry['role']}: {entry['name']!r} ({entry['description']})")
    # A separator has nothing to say and is passed over by a reader; two objects alike
    # confuse only among the same parent's children (a menu "Справка" may hold an item
    # "Справка", as the reader says the path).
    parents = []
    for index, entry in enumerate(found):
        parents.append(next((i for i in range(index - 1, -1, -1) if found[i]["depth"] < entry["depth"]), -1))
    for entry in found:
        if not entry["name"].strip() and entry["role"] != "separator":
            problems.append(f"unnamed {entry['role']}")
    seen = {}
    for entry, parent in zip(found, parents):
        if entry["role"] == "separator":
            continue
        key = (parent, entry["role"], entry["name"])
        seen[key] = seen.get(key, 0) + 1
    problems += [f"{count} objects alike: {role} {name!r}" for (_, role, name), count in seen.items() if count > 1]
    for role, name, focusable in EXPECTED:
        matches = [e for e in found if e["role"] == role and e["name"] == name]
        if not matches:
            problems.append(f"no {role} named {name!r}")
        elif matches[0]["focusable"] != focusable:
            problems.append(f"{role} {name!r} {'cannot take' if focusable else 'takes'} the keyboard focus")
    display = [e for e in found if e["role"] == "text" and e["name"] == "Число сегментов будет"]
    if display and not display[0]["read_only"]:
        problems.append("the segment-count display is not read-only")
    for name in ("Шаблон 1", "Шаблон 2"):
        editor = [e for e in found if e["role"] == "image" and e["name"] == name]
        if editor and not editor[0]["description"].startswith("Вершина 1 из 1: x 100, y 50"):
            problems.append(f"editor {name!r} does not tell its chosen vertex: {editor[0]['description']!r}")
    return problems


def inner(program):
    for tool in ("Xvfb", "xprop", "dbus-send", "/usr/libexec/at-spi-bus-launcher"):
        if shutil.which(tool) is None:
            skip(f"{tool} is missing (install at-spi2-core, dbus, x11-utils and xvfb)")
    started = []
    try:
        server, display = start_x_server()
        started.append(server)
        os.environ["DISPLAY"] = display
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(launcher)
        if not wait_for("the accessibility bus", 15, bus_is_up):
            skip("the AT-SPI bus did not start")
        # The window's lock and recovery file go to a state folder of the test's own.
        state = tempfile.TemporaryDirectory()
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ASAN_OPTIONS="detect_leaks=0",
                           XDG_STATE_HOME=state.name)
        heard = listen_for_descriptions()
        found = None
        for _ in range(3):
            window = subprocess.Popen([program], env=environment)
            started.append(window)
            found = wait_for("the window's objects", 30,
                             lambda: program_tree(window.pid) or (window.poll() is not None and "ended"))
            if found != "ended":
                break
            # Seen in loaded runs: the program could not connect to a server that had just
            # answered, and ended. It is started again, on a new server if that one is gone.
            print(f"the program ended (status {window.returncode}) before its window showed; once more")
            if not answers(display):
                server, display = start_x_server()
                started.append(server)
                environment["DISPLAY"] = display
        if found is None or found == "ended":
            print("FAILED: the program's window never appeared on the accessibility bus")
            return 1
        problems = check(found)
        problems += check_stale_mark(window.pid, heard)
        for problem in problems:
            print("FAILED:", problem)
        if not problems:
            print(f"passed: {len(found)} objects, all named, none alike")
        return 1 if problems else 0
    finally:
        for process in reversed(started):
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    if os.environ.get(INNER):
        open(os.environ[INNER], "w").close()  # the session bus is up: the test runs inside it
        return inner(program)
    try:
        import pyatspi  # noqa: F401  (a missing package is a failure, not a skip)
    except ImportError:
        print("FAILED: python3-pyatspi is not installed (scripts/install-deps.sh test)")
        return 1
    if shutil.which("dbus-run-session") is None:
        skip("dbus-run-session is missing (install dbus)")
    # A bus of the test's own, ended with it, whatever else runs on this machine.
    with tempfile.TemporaryDirectory() as folder:
        marker = os.path.join(folder, "inside")
        result = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program],
                                env=dict(os.environ, **{INNER: marker}))
        if not os.path.exists(marker):
            skip(f"the session bus did not start (dbus-run-session exited with {result.returncode})")
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
