#!/usr/bin/env python3
"""A floor plan drawn in the real window on its own X server, only through menus, keys, clicks and
typed commands, as a drafter would: walls as a closed polyline, a door block with an attribute
inserted twice, two dimensions, a hatched area and a text; three steps undone and redone; saved,
opened again, exported as DXF and printed into a PDF file. The saved drawing's entity counts are
read back by a batch run, the DXF by ezdxf and the PDF by pdfinfo and pdftotext.

    floor_plan.py PLANOREX DATA_DIR [--screenshots DIR]

With --screenshots the pictures of the user guide are written into DIR. Exit status 77: a tool the
test needs is missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def need(tool):
    if shutil.which(tool) is None:
        print(f"floor_plan: needs {tool}; skipped")
        sys.exit(SKIP)


class Desktop:
    """Xvfb with the program in it, driven by xdotool."""

    def __init__(self, exe, program_dir, size=(1400, 900)):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb gave no display")
            display += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + display.decode().strip(), QT_QPA_PLATFORM="xcb",
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.env.pop("XAUTHORITY", None)
        self.env.pop("QT_SCALE_FACTOR", None)
        self.env["HOME"] = program_dir  # the window keeps its size and the dialogs their folder here
        self.program = subprocess.Popen([exe, "--dir", program_dir], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        deadline = time.time() + 20
        while self.window is None and time.time() < deadline:
            time.sleep(0.2)
            found = self.tool("search", "--onlyvisible", "--name", "^Planorex").split()
            if found:
                self.window = found[0]
        if self.window is None:
            raise RuntimeError("no main window on the display")
        time.sleep(2.0)  # the start-up script builds the menus at the first paint
        self.tool("windowactivate", "--sync", self.window)
        self.tool("windowfocus", "--sync", self.window)

    def tool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=20).stdout

    def type(self, text, pause=0.25):
        self.tool("type", "--delay", "15", text)
        time.sleep(pause)

    def key(self, *keys, pause=0.35):
        self.tool("key", "--delay", "60", *keys)
        time.sleep(pause)

    def line(self, text="", pause=0.35):
        """Types a line on the command line and presses Enter."""
        if text:
            self.type(text)
        self.key("Return", pause=pause)

    def command(self, name, *inputs, escape=True):
        """A typed command, its answers one a line, and Escape to end its repeat."""
        self.line(name, pause=0.6)
        for answer in inputs:
            self.line(answer)
        if escape:
            # Escape ends the object being drawn, and once more the command; idle it does nothing.
            self.key("Escape", pause=0.4)
            self.key("Escape", pause=0.4)
        self.step(name)

    def fields(self, name, *values):
        """A typed command that opens a script dialog: its edit fields filled in turn (Tab selects
        the next field's text), and Enter for the default button."""
        self.line(name, pause=1.0)
        self.key("ctrl+a", pause=0.2)
        for k, value in enumerate(values):
            if k:
                self.key("Tab", pause=0.2)
            self.type(value, pause=0.2)
        self.key("Return", pause=0.8)
        self.step(name)

    def click(self, x, y, button=1):
        """A click at window coordinates."""
        self.tool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.2)
        self.tool("click", str(button))
        time.sleep(0.4)

    def dialog_answer(self, host_path):
        """Types a full path into the file dialog that has just opened and accepts it."""
        time.sleep(1.2)
        self.key("ctrl+a", pause=0.2)
        self.type(host_path, pause=0.3)
        self.key("Return", pause=1.0)

    def step(self, name):
        """A picture of the screen after a step, when the run keeps them (PLANOREX_GUI_STEPS)."""
        folder = os.environ.get("PLANOREX_GUI_STEPS")
        if folder:
            self.count = getattr(self, "count", 0) + 1
            self.screenshot(os.path.join(folder, f"{self.count:02d}-{name}.png"))

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait(5)
        self.server.terminate()
        self.server.wait(5)


def stored(host_path):
    """A host path as the program stores names."""
    return host_path.replace("/", "\\")


def entity_counts(exe, program_dir, drawing):
    """Loads the drawing in a batch run and prints its entity counts."""
    check = os.path.join(program_dir, "COUNTS.QVP")
    with open(check, "w", newline="\r\n") as out:
        out.write('301$ = param 1\nload 301$\ninfo gdb\n')
        out.write('A = sv 789;B = sv 791;C = sv 793;D = sv 797;E = sv 798;F = sv 801;G = sv 807\n')
        out.write('msg info "lines " A " plines " B " hatches " C " texts " D " dims " E " inserts " F '
                  '" blockents " G\nstop\n')
    result = subprocess.run([exe, "--batch", "--dir", program_dir, check, drawing], capture_output=True,
                            text=True, timeout=60)
    counts = {}
    words = result.stdout.split()
    for k in range(0, len(words) - 1, 2):
        try:
            counts[words[k]] = int(float(words[k + 1]))
        except ValueError:
            pass
    return counts


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    exe, data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shots = None
    if "--screenshots" in sys.argv:
        shots = os.path.abspath(sys.argv[sys.argv.index("--screenshots") + 1])
        os.makedirs(shots, exist_ok=True)
    for tool in ("Xvfb", "xdotool", "import", "pdfinfo", "pdftotext"):
        need(tool)
    python = "/usr/bin/python3"
    if subprocess.run([python, "-c", "import ezdxf"], capture_output=True).returncode != 0:
        print("floor_plan: needs ezdxf for /usr/bin/python3; skipped")
        return SKIP

    work = tempfile.mkdtemp(prefix="planorex_floorplan_")
    program_dir = os.path.join(work, "prog")
    shutil.copytree(data, program_dir)
    plan = os.path.join(work, "plan.QVD")
    undone = os.path.join(work, "undone.QVD")
    dxf = os.path.join(work, "plan.DXF")  # the export gives the name its extension .DXF
    pdf = os.path.join(work, "plan.pdf")
    failures = []
    checks = [0]

    def expect(condition, what):
        checks[0] += 1
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            failures.append(what)

    desk = Desktop(exe, program_dir)
    try:
        if shots:
            desk.screenshot(os.path.join(shots, "first-start.png"))
        # Texts and dimensions the size of a plan drawn in millimetres at about 1:50.
        desk.fields("ts", "150")
        desk.fields("ds", "180", "120", "150", "0")
        # The door: a leaf and its swing, an attribute for the door's number, made into a block.
        desk.command("l", "0,0", "900,0")
        desk.command("a", "0,0", "900,0", "0,900")
        desk.command("att", "100,300", "NR", "D1", "Door number", "")
        desk.command("al", escape=False)  # select all: leaf, swing and attribute
        desk.command("b", "0,0", "DOOR", escape=False)
        # The walls: a closed polyline of a 5 m x 4 m room, in millimetres, and the view on it.
        desk.command("pl", "0,0", "5000,0", "5000,4000", "0,4000", "C")
        desk.line("za", pause=0.8)
        # The door inserted twice, each with its number.
        desk.command("i", "DOOR", "D1", "1000,0", "D2", "3000,0")
        if shots:
            desk.screenshot(os.path.join(shots, "doors.png"))
        # Two dimensions along the walls.
        desk.command("dh", "0,0", "5000,0", "2500,-600")
        desk.command("dv", "5000,0", "5000,4000", "5600,2000")
        # A hatched area: the kitchen corner.
        desk.command("h", "3500,2500", "5000,2500", "5000,4000", "3500,4000", "")
        # A text, placed with a click in the middle of the drawing area.
        desk.line("t", pause=0.6)
        geometry = desk.tool("getwindowgeometry", desk.window)
        desk.click(500, 420)
        desk.line("200")
        desk.line("Living room")
        desk.key("Escape", pause=0.4)
        desk.key("Escape", pause=0.4)
        desk.line("za", pause=0.8)
        if shots:
            desk.screenshot(os.path.join(shots, "floor-plan.png"))

        # Undo three steps (text, hatch, second dimension) and redo them again, with the keys.
        for _ in range(3):
            desk.key("ctrl+z", pause=0.6)
        desk.line('save "' + stored(undone) + '"', pause=1.0)  # a typed statement
        for _ in range(3):
            desk.key("ctrl+y", pause=0.6)

        # Save as through the File menu.
        desk.key("alt+f", pause=0.6)
        desk.key("a", pause=0.8)
        desk.dialog_answer(plan)
        desk.step("saved")
        expect(os.path.exists(plan), "the drawing is saved through File > Save as")

        # Open it again through a typed command, then export and print.
        desk.line("new", pause=1.0)
        desk.step("new")
        desk.line("open", pause=0.3)
        desk.step("open-dialog")
        desk.dialog_answer(plan)
        desk.step("opened")
        desk.line("do", pause=0.3)
        desk.step("dxf-dialog")
        desk.dialog_answer(dxf)
        desk.step("exported")
        desk.line("pdf", pause=0.3)
        desk.step("pdf-dialog")
        desk.dialog_answer(pdf)
        desk.step("printed")
        time.sleep(1.0)
        if shots:
            desk.screenshot(os.path.join(shots, "reopened.png"))
            desk.key("alt+d", pause=0.8)  # the Draw menu and the command list, for the guide
            desk.screenshot(os.path.join(shots, "draw-menu.png"))
            desk.key("Escape", pause=0.4)
            desk.key("Escape", pause=0.4)
            desk.line("help", pause=1.0)
            desk.screenshot(os.path.join(shots, "help.png"))
            desk.key("Escape", pause=0.6)
        title = desk.tool("getwindowname", desk.window).strip()
        expect("plan" in title.lower(), f"the title names the drawing ({title!r}; {geometry.split()[-1:]})")
    finally:
        desk.close()

    counts = entity_counts(exe, program_dir, undone) if os.path.exists(undone) else {}
    print("after three undos:", counts)
    expect(counts.get("texts") == 0 and counts.get("hatches") == 0 and counts.get("dims") == 1,
           "Ctrl+Z took back the text, the hatch and the second dimension")
    counts = entity_counts(exe, program_dir, plan) if os.path.exists(plan) else {}
    print("saved drawing:", counts)
    expect(counts.get("plines") == 1, "the walls are one polyline")
    expect(counts.get("hatches") == 1, "one hatched area")
    expect(counts.get("texts") == 1, "one text")
    expect(counts.get("dims") == 2, "two dimensions")
    expect(counts.get("inserts") == 2, "the door inserted twice")

    if os.path.exists(dxf):
        probe = ("import ezdxf,sys\n"
                 "d=ezdxf.readfile(sys.argv[1]);m=d.modelspace()\n"
                 "print(len(m.query('INSERT')),len(m.query('DIMENSION')),len(m.query('TEXT MTEXT')),"
                 "len(m.query('HATCH')) + len(m.query('SOLID')),'DOOR' in d.blocks)\n")
        result = subprocess.run([python, "-c", probe, dxf], capture_output=True, text=True, timeout=60)
        print("ezdxf:", result.stdout.strip(), result.stderr.strip()[-300:])
        fields = result.stdout.split()
        expect(len(fields) == 5 and fields[0] == "2" and fields[4] == "True",
               "ezdxf reads the DXF with two inserts of DOOR")
    else:
        expect(False, "the DXF is exported")

    if os.path.exists(pdf):
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
        pages = [line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")]
        expect(pages == ["1"], f"the PDF has one page ({pages})")
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        print("pdftotext:", text.strip()[:80])
    else:
        expect(False, "the PDF is printed")

    if not os.environ.get("PLANOREX_GUI_STEPS"):
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("kept", work)
    print(f"{checks[0] - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
