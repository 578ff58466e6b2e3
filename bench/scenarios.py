"""The end-to-end measurements: vuegen and its baselines, each run on a
pseudo-terminal of its own, timed from the fork. Every figure is the median
of the repetitions; a baseline is measured in the same repetitions,
interleaved with vuegen, so both see the same machine.
"""

import os
import shutil
import statistics
from dataclasses import dataclass

import models_file
from pty_session import ROWS, Session

CTRL_C, TAB, BACK_TAB, SPACE, ENTER = b"\x03", b"\t", b"\x1b[Z", b" ", b"\r"
# dialog and whiptail draw their buttons last.
DIALOG_DRAWN, WHIPTAIL_DRAWN = b"Cancel", b"<Cancel>"
VUEGEN_BUTTON = b"Confirm"
# The last bytes of every redraw of the form (sgr0 of xterm-256color).
REDRAW_END = b"\x1b(B\x1b[m"


@dataclass
class Setup:
    vuegen: str
    tools: str  # the harness's compiled helpers (bench/harness.cmake)
    data: str  # where the models files and the run folders go
    repetitions: int

    @property
    def rusage_exec(self):
        return self.tool("rusage_exec")

    def tool(self, name):
        return os.path.join(self.tools, name)


def environment(cwd=None):
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "TERM": "xterm-256color",
        "LANG": "C.UTF-8",
        "HOME": "/nonexistent",  # no dialogrc or the like
    }
    if cwd:
        env["PWD"] = cwd
    return env


def median(values):
    return statistics.median(values)


def warm(path):
    """Reads `path` once, so every run finds it in the page cache."""
    with open(path, "rb") as f:
        while f.read(1 << 20):
            pass


def first_screen_marker(structs):
    """Bytes the form draws last on its first screen: the label of the last
    visible row, or the button when every row fits."""
    last_visible = (ROWS - 3) // 2
    if structs <= last_visible:
        return VUEGEN_BUTTON
    return models_file.struct_name(last_visible).encode()


def run_listing(setup, path, structs, marker=None):
    """Start to form on screen (`marker` drawn, by default the row of
    first_screen_marker), then Ctrl-C; returns (to screen, to exit, peak RSS
    in KiB)."""
    with Session(setup.rusage_exec, [setup.vuegen, path],
                 env=environment()) as session:
        drawn = session.wait_for(marker or first_screen_marker(structs))
        ended = session.finish(CTRL_C)
    return drawn, ended, session.max_rss_kib()


def run_to_exit(setup, argv, cwd=None, env=None):
    """Start to exit; returns (seconds, peak RSS in KiB)."""
    session = Session(setup.rusage_exec, argv, cwd=cwd,
                      env=env or environment(cwd))
    ended = session.wait_exit(limit=600)
    if session.exit_code() != 0:
        raise RuntimeError(f"{argv[0]} ended with {session.exit_code()}")
    return ended, session.max_rss_kib()


def listing_shape(setup, path, structs):
    """vuegen from exec to the form drawn, against the anchors of the same
    repetitions: `rg -c ' struct'` and the floor (read_floor: read(2) of 1 MiB
    blocks and memchr of every line feed), each from exec to exit."""
    warm(path)
    figures = {"screen": [], "rss": [], "rg": [], "rg_rss": [], "floor": []}
    for _ in range(setup.repetitions):
        drawn, _, peak = run_listing(setup, path, structs)
        figures["screen"].append(drawn)
        figures["rss"].append(peak)
        ended, peak = run_to_exit(setup, ["rg", "-c", " struct", path])
        figures["rg"].append(ended)
        figures["rg_rss"].append(peak)
        figures["floor"].append(
            run_to_exit(setup, [setup.tool("read_floor"), path])[0])
    result = {name: median(runs) for name, runs in figures.items()}
    result.update(bytes=os.path.getsize(path), structs=structs)
    return result


def peak_memory(setup, small, large, structs):
    """Peak RSS of the listing run on two files with the same structs."""
    rss = {}
    for name, path in (("small", small), ("large", large)):
        warm(path)
        rss[name] = median(
            [run_listing(setup, path, structs)[2] for _ in range(setup.repetitions)]
        )
    rss["small_bytes"] = os.path.getsize(small)
    rss["large_bytes"] = os.path.getsize(large)
    return rss


def run_checklist(setup, program, names, drawn_marker):
    """Start to screen of dialog or whiptail with `names` unticked."""
    argv = [program, "--checklist", "Models", "0", "0", "0"]
    for name in names:
        argv += [name, "", "off"]
    session = Session(setup.rusage_exec, argv, env=environment())
    try:
        return session.wait_for(drawn_marker)
    finally:
        session.kill()


def run_echo(setup, text):
    """Start until `text` is on screen, for a program that only prints it:
    what the harness and the process start cost any program."""
    session = Session(setup.rusage_exec, ["echo", text.decode()],
                      env=environment())
    try:
        return session.wait_for(text)
    finally:
        session.kill()


def start_up(setup, path, structs):
    """vuegen's first screen against dialog's and whiptail's checklists, and
    the floor: echo printing the row vuegen draws last."""
    warm(path)
    names = [models_file.struct_name(i) for i in range(structs)]
    marker = first_screen_marker(structs)
    vuegen, dialog, whiptail, floor = [], [], [], []
    for _ in range(setup.repetitions):
        vuegen.append(run_listing(setup, path, structs)[0])
        dialog.append(run_checklist(setup, "dialog", names, DIALOG_DRAWN))
        whiptail.append(run_checklist(setup, "whiptail", names, WHIPTAIL_DRAWN))
        floor.append(run_echo(setup, marker))
    return {"vuegen": median(vuegen), "dialog": median(dialog),
            "whiptail": median(whiptail), "floor": median(floor)}


def send_drawn(session, key):
    """Sends `key` and waits for the output it brings (counted from before
    the write, which reads output too)."""
    seen = session.output_bytes
    session.send(key)
    session.wait_for_output(seen)


def timed_key(session, key, wait):
    """`wait` gets the output count before the write: the send reads output
    too, and a fast redraw may be read before the wait begins."""
    before = session.elapsed()
    seen = session.output_bytes
    session.send(key)
    return wait(seen) - before


def top_label_at_end(structs):
    """The label of the top row while the last checkbox has the focus (it
    is then the last row): Shift-Tab back from the button scrolls the form
    down and draws it."""
    return models_file.struct_name(structs + 1 - ROWS // 2).encode()


def key_costs(setup, path, structs, keys):
    """First screen, then the focus to the last checkbox; then the time from
    each key's write to its redraw: Tab and Shift-Tab between the last
    checkbox and the button (which scroll the form by one element), and
    Space on the last checkbox (a redraw is one write, so any output ends
    it)."""
    warm(path)
    session = Session(setup.rusage_exec, [setup.vuegen, path], env=environment())
    to_button = lambda _seen=None: session.wait_for(VUEGEN_BUTTON)
    to_last = lambda _seen=None: session.wait_for(top_label_at_end(structs))
    try:
        first = session.wait_for(first_screen_marker(structs))
        session.send(BACK_TAB)  # from the first checkbox to the button
        to_button()
        session.send(BACK_TAB)
        to_last()
        moves, ticks = [], []
        for _ in range(keys // 2):
            moves.append(timed_key(session, TAB, to_button))
            moves.append(timed_key(session, BACK_TAB, to_last))
        # A redraw comes in several writes, and a Space sent before the last
        # one lands in the same redraw as the one before: two ticks that cancel
        # out and draw nothing. So each Space starts from a quiet screen and
        # ends at the attributes' reset that closes its redraw.
        to_end = lambda _seen=None: session.wait_for(REDRAW_END)
        for _ in range(keys):
            session.settle(quiet=0.005)
            session.output_tail = b""
            ticks.append(timed_key(session, SPACE, to_end))
        session.send(CTRL_C)
        session.wait_exit()
    finally:
        session.kill()
    return first, median(moves), median(ticks)


def long_list(setup, short_path, short, long_path, long, keys):
    """First screen and per-key cost for a long and a short list."""
    figures = {}
    for name, path, structs in (("short", short_path, short), ("long", long_path, long)):
        runs = [key_costs(setup, path, structs, keys) for _ in range(setup.repetitions)]
        figures[name] = {
            "structs": structs,
            "first": median([r[0] for r in runs]),
            "move": median([r[1] for r in runs]),
            "tick": median([r[2] for r in runs]),
        }
    return figures


def fresh_frontend(root):
    shutil.rmtree(root, ignore_errors=True)
    src = os.path.join(root, "frontend", "src")
    os.makedirs(src)
    return src


def run_generation(setup, path, structs, src, marker=None, keys=None,
                   models=None):
    """Ticks every model with one write of Space-Tab pairs and Enter on the
    button (or sends `keys` once `marker` is drawn, which make `models`
    models); start to exit."""
    session = Session(setup.rusage_exec, [setup.vuegen, path], cwd=src, env=environment(src))
    try:
        session.wait_for(marker or first_screen_marker(structs))
        session.send(keys or (SPACE + TAB) * structs + ENTER)
        ended = session.wait_exit(limit=600)
    finally:
        session.kill()
    made = len(os.listdir(src))
    wanted = structs if models is None else models
    if session.exit_code() != 0 or made != wanted:
        raise RuntimeError(f"vuegen ended with {session.exit_code()} "
                           f"after {made} of {wanted} models")
    return ended


def write_manifest(src, path):
    """The manifest fs_floor takes (fs_floor.c): each model folder below
    `src` with its two files and their sizes."""
    with open(path, "w") as out:
        for folder in sorted(os.listdir(src)):
            files = sorted(os.listdir(os.path.join(src, folder)))
            if len(files) != 2:
                raise RuntimeError(f"{folder} holds {files}")
            columns = [folder]
            for name in files:
                relative = os.path.join(folder, name)
                columns += [relative,
                            str(os.path.getsize(os.path.join(src, relative)))]
            out.write("\t".join(columns) + "\n")


def generation(setup, path, structs):
    """Every model ticked and confirmed, start to exit, against the
    file-system floor: fs_floor making the same folders and writing files of
    the same sizes, from exec to exit."""
    warm(path)
    root = os.path.join(setup.data, "generation-run")
    manifest = os.path.join(setup.data, "generation.manifest")
    vuegen, floor = [], []
    for repetition in range(setup.repetitions):
        src = fresh_frontend(root)
        vuegen.append(run_generation(setup, path, structs, src))
        if repetition == 0:
            write_manifest(src, manifest)
        src = fresh_frontend(root)
        floor.append(run_to_exit(setup, [setup.tool("fs_floor"), manifest],
                                 cwd=src)[0])
    shutil.rmtree(root, ignore_errors=True)
    return {"structs": structs, "vuegen": median(vuegen),
            "floor": median(floor)}


def key_output(setup, path, structs, keys, burst):
    """What the program writes to the terminal for each key while the form
    shows `structs` models, from its write calls (/proc/PID/io): `keys`
    times each of Space on the Confirm button (which changes nothing), Space
    on a checkbox and Tab, each key sent once the last one's output is done;
    then `burst` Space-Tab pairs sent so, and `burst` more in one write.
    Returns bytes and writes per key for each."""
    warm(path)
    figures = {}

    def measure(name, writes):
        before = session.settle()
        for data in writes:
            counts = session.io_counts()
            session.send(data)
            session.wait_read(counts)
            session.settle()
        after = session.settle()
        keys_sent = sum(len(data) for data in writes)  # one byte a key
        figures[name] = {
            "bytes": (after["wchar"] - before["wchar"]) / keys_sent,
            "writes": (after["syscw"] - before["syscw"]) / keys_sent,
        }

    with Session(setup.rusage_exec, [setup.vuegen, path],
                 env=environment()) as session:
        session.wait_for(first_screen_marker(structs))
        session.send(BACK_TAB)  # from the first checkbox to the button
        session.wait_for(VUEGEN_BUTTON)
        measure("unchanged", [SPACE] * keys)
        send_drawn(session, TAB)  # back to the first checkbox
        measure("tick", [SPACE] * keys)
        measure("move", [TAB] * keys)
        measure("pairs", [SPACE, TAB] * burst)
        measure("burst", [(SPACE + TAB) * burst])
        session.finish(CTRL_C)
    return figures


def key_outputs(setup, path, structs, keys, burst):
    runs = [key_output(setup, path, structs, keys, burst)
            for _ in range(setup.repetitions)]
    return {name: {unit: median([r[name][unit] for r in runs])
                   for unit in ("bytes", "writes")}
            for name in runs[0]}


def allocations(setup, path, structs):
    """operator new calls of the counting copy of vuegen from its first scan
    to its last write: a run that ticks every model and confirms, less one
    that sends the same keys but quits at the end, in one write each."""
    warm(path)
    root = os.path.join(setup.data, "allocations-run")
    counted = os.path.join(setup.data, "allocations.count")
    ticks = (SPACE + TAB) * structs
    runs = {"generate": [], "quit": []}
    for _ in range(setup.repetitions):
        for name, last, models in (("generate", ENTER, structs),
                                   ("quit", CTRL_C, 0)):
            src = fresh_frontend(root)
            env = environment(src)
            env["VUEGEN_BENCH_ALLOCATIONS"] = counted
            with Session(setup.rusage_exec,
                         [setup.tool("vuegen_counting_new"), path],
                         cwd=src, env=env) as session:
                session.wait_for(first_screen_marker(structs))
                session.finish(ticks + last, limit=600)
            if len(os.listdir(src)) != models:
                raise RuntimeError(f"the counting vuegen made "
                                   f"{len(os.listdir(src))} of {models}")
            with open(counted) as f:
                runs[name].append(int(f.read()))
            os.unlink(counted)
    shutil.rmtree(root, ignore_errors=True)
    return {name: median(counts) for name, counts in runs.items()}


def traced_environment(cwd):
    """The environment of a run under strace: LeakSanitizer cannot work
    under ptrace, so a sanitized build's leak check is off there."""
    env = environment(cwd)
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    return env


def strace_calls(report):
    """The total of system calls in an `strace -c` report."""
    with open(report) as f:
        for line in f:
            words = line.split()
            if words and words[-1] == "total":
                return int(words[3])
    raise RuntimeError(f"no total in {report}")


def one_model_calls(setup, path):
    """System calls of the generation of the one model of `path` (strace -c
    of a run that ticks it and confirms, less one that ticks it and quits),
    against fs_floor's for the same folder and files with the models file
    read once (a run for two such models, less one for one)."""
    warm(path)
    root = os.path.join(setup.data, "one-model-run")
    report = os.path.join(setup.data, "one-model.strace")
    calls = {}
    for name, last in (("generate", ENTER), ("quit", CTRL_C)):
        src = fresh_frontend(root)
        argv = ["strace", "-f", "-c", "-o", report, setup.vuegen, path]
        with Session(setup.rusage_exec, argv, cwd=src,
                     env=traced_environment(src)) as session:
            session.wait_for(VUEGEN_BUTTON)
            for key in (SPACE, TAB):  # tick it, then the focus to the button
                send_drawn(session, key)
                session.settle()
            session.finish(last)
        if name == "generate":
            manifest = os.path.join(setup.data, "one-model.manifest")
            write_manifest(src, manifest)
        calls[name] = strace_calls(report)
    # The floor for two models less the floor for one: reading the manifest
    # and setting up cost both the same.
    with open(manifest) as f:
        model = f.read()
    twice = os.path.join(setup.data, "two-models.manifest")
    with open(twice, "w") as f:
        f.write(model + model.replace(model.split("\t")[0], "second"))
    for name, listed in (("floor_two", twice), ("floor", manifest)):
        src = fresh_frontend(root)
        run_to_exit(setup, ["strace", "-c", "-o", report,
                            setup.tool("fs_floor"), listed, path], cwd=src,
                    env=traced_environment(src))
        calls[name] = strace_calls(report)
    os.unlink(report)
    shutil.rmtree(root, ignore_errors=True)
    return {"vuegen": calls["generate"] - calls["quit"],
            "floor": calls["floor_two"] - calls["floor"]}


def generation_scale(setup, small_path, small, large_path, large):
    """Every model generated, of a file with `large` structs against one with
    `small` structs of the same fields, interleaved."""
    warm(small_path)
    warm(large_path)
    root = os.path.join(setup.data, "generation-scale-run")
    figures = {"small": [], "large": []}
    for _ in range(setup.repetitions):
        for name, path, structs in (("small", small_path, small),
                                    ("large", large_path, large)):
            src = fresh_frontend(root)
            figures[name].append(run_generation(setup, path, structs, src))
    shutil.rmtree(root, ignore_errors=True)
    return {name: median(runs) for name, runs in figures.items()}


def chain_generation(setup, path, levels):
    """S0, the struct declared last, which embeds the chain of `levels`
    structs above it, generated from the form (Shift-Tab twice to its
    checkbox, Space, Tab to the button, Enter), against a run that lists the
    same file and quits."""
    warm(path)
    root = os.path.join(setup.data, "chain-run")
    # The names stand in file order, S<levels> first.
    marker = models_file.chain_name(levels - (ROWS - 3) // 2).encode()
    keys = BACK_TAB + BACK_TAB + SPACE + TAB + ENTER
    generated, listed = [], []
    for _ in range(setup.repetitions):
        src = fresh_frontend(root)
        generated.append(run_generation(setup, path, levels + 1, src, marker,
                                        keys, models=1))
        listed.append(run_listing(setup, path, levels + 1, marker)[1])
    shutil.rmtree(root, ignore_errors=True)
    return {"generated": median(generated), "listed": median(listed)}
