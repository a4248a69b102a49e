#!/usr/bin/env python3
"""Benchmark of gvreap: makes saved mail with mkmail.py, clips it headless with
the default options and duplicate checking on, and prints MB/s of mail,
recipes/s and peak resident memory, beside the time of `grep -c MMMMM` over
the same file as the floor of what reading it costs, and the ratio of the two.
Cases: repeated titles, unique titles (Meal-Master conversion; with the
QuikBook conversion too), a full index, and weeding with lists of ten and of
--weeds words. Each case prints a hash of the files it wrote, to compare
builds by.

Every input is read once before it is timed; then the program and its floor
(grep -c, or cp) run in turn, round after round (--repeat, at least 5), and
each case gives the medians, the median and the range of the ratios of the
same round, and the ratio of processor times beside that of wall times.

    bench/bench.py --bin build/bin --all            # every case, and the table of them
    bench/bench.py --bin build/bin                  # 50 MB and 200 MB runs
    bench/bench.py --bin build/bin --mb 0.3 --quick # what CI runs
    bench/bench.py --bin build/bin --editor         # gvamend's walk, 10 MB and 20 MB

It also opens and pages a text of 100,000 lines in the help viewer gvguide
against a short one (20,000 lines with --quick), and pages across 50,000 and
500,000 page breaks.
"""
import argparse
import hashlib
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.environ.get("GVN_SHARED_DIR") or os.path.join(HERE, "..", "..", "shared")

# Picker: configuration 1, tag every file, keep them; the title index is
# used; the end screen's key.
KEYS = "1 Ctrl-T End Y Enter Enter"


def pad(text, width, fill=b" "):
    b = text.encode("cp437")[:width]
    return b + fill * (width - len(b))


def config_record(source, dest, weeding=False, convert_qb=False):
    """One 388-byte configuration with the default options, weeding and the
    QuikBook conversion as asked."""
    rec = b"".join(pad(d, 20) for d in (source, dest, "C:\\WORK", "C:\\QBOOK", "C:\\MM"))
    rec += b"".join(pad("N/A", 20) for _ in range(5))
    rec += pad("LIST", 20) + b"\0" * 40 + pad("", 12) + pad("", 40)
    flags = [0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1]
    flags[0] = int(weeding)
    flags[8] = int(convert_qb)
    colors = [56, 7, 63, 56, 40, 63]
    rec += struct.pack("<13f", *flags) + struct.pack("<6f", *colors)
    assert len(rec) == 388
    return rec


def weed_words(count):
    """A weed list of `count` words: ten that recipes hold, then made-up
    ones that hardly any line does, so a long list finds what a short one
    finds and costs only its length."""
    rnd = random.Random(11)
    words = ["WALNUT", "GARLIC", "ZUCCHINI", "CHOCOLATE CAKE", "BRANDY", "TOFU", "LARD",
             "ANCHOV", "MOLASSES", "CURRY"][:count]
    while len(words) < count:
        n = len(words)
        if n % 3:
            words.append("".join(rnd.choice("ABCDEFGHIJKLMNOPRSTUVWY") for _ in range(rnd.randint(4, 10)))
                         + str(n))
        else:
            words.append("%s %s %d" % (rnd.choice(WORDS), rnd.choice(WORDS), n))
    return b"".join(pad(w, 40) for w in words)


def make_drive(root, mail, index_titles=0, weeds=0, convert_qb=False):
    for d in ("M", "REC", "WEEDS"):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC", weeding=weeds > 0, convert_qb=convert_qb))
    with open(os.path.join(root, "WEEDS", "Keys_Out.IDX"), "wb") as f:
        f.write(pad("NOSUCHCATEGORY", 40))
    if weeds:
        for name in ("BODY_OUT.IDX", "Titl_Out.IDX"):
            with open(os.path.join(root, "WEEDS", name), "wb") as f:
                f.write(weed_words(weeds))
    os.symlink(mail, os.path.join(root, "M", "MAIL.TXT"))
    if index_titles:
        rnd = random.Random(7)
        with open(os.path.join(root, "REC", "IMPORTED.IDX"), "wb") as f:
            f.write(pad("-GVN Duplicates checker titles data base", 61))
            for i in range(index_titles - 1):
                words = " ".join(rnd.choice(WORDS) for _ in range(4))
                f.write(pad("MM" + ("%s %d" % (words, i)).upper(), 61))


WORDS = ("APPLE BEAN CAKE DILL EGG FIG GARLIC HONEY ICING JAM KALE LEEK MINT "
         "NUT OAT PEAR QUINCE RICE SAGE THYME UDON VEAL WALNUT YAM ZEST").split()


def run_timed(cmd, cwd=None, env=None, stdout=subprocess.DEVNULL, peak=False, ok=(0,)):
    """Runs `cmd` and returns (wall, cpu) of the child alone, and with `peak`
    its peak resident memory in KiB as a third item; an exit status not in
    `ok` ends the benchmark with the child's message."""
    # A child forked from this script starts with the script's resident
    # pages, which its peak keeps after exec; so the program is started by
    # /usr/bin/time, a small process, and its peak is the one time reports.
    peak_file = None
    if peak and TIME:
        peak_file = os.path.join(tempfile.gettempdir(), "gvn-bench-peak-%d.txt" % os.getpid())
        cmd = [TIME, "-f", "%M", "-o", peak_file] + cmd
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=stdout, stderr=subprocess.PIPE)
    if stdout == subprocess.PIPE:
        p.stdout.read()
    err = p.stderr.read()
    # The child's own usage, not that of the other children of this script.
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    rc = os.waitstatus_to_exitcode(status)
    if rc not in ok:
        sys.exit("%s ended with %d: %s" % (os.path.basename(cmd[0]), rc, err.decode(errors="replace")))
    cpu = usage.ru_utime + usage.ru_stime
    if not peak:
        return wall, cpu
    rss = usage.ru_maxrss
    if peak_file:
        with open(peak_file) as f:
            rss = int(f.read().split()[-1])
        os.remove(peak_file)
    return wall, cpu, rss


def run_gvreap(binary, root, env_extra=None):
    env = dict(os.environ)
    env.update({"GVN_KEYS": KEYS, "GVN_DRIVES": "C=" + root,
                "GVN_CLOCK": "2026-12-25 10:00:00", "GVN_SCREEN": os.path.join(root, "screen.txt")})
    if env_extra:
        env.update(env_extra)
    return run_timed([os.path.join(binary, "gvreap")], cwd=root, env=env, peak=True)


TIME = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None


def recipes_found(root):
    """Recipes clipped, skipped as duplicates and kept as errors, from the
    log. A recipe whose conversion failed is clipped and also counted as an
    error, so the error records of failed conversions are taken off."""
    heads = (b"Total Recipes Clipped WERE!", b"Total Duplicates", b"Total errors this batch")
    n = 0
    rec = os.path.join(root, "REC")
    for name in os.listdir(rec):
        with open(os.path.join(rec, name), "rb") as f:
            if name.startswith("LOG_"):
                for line in f:
                    for h in heads:
                        if line.startswith(h):
                            n += int(line[len(h):].split()[0])
            elif name.startswith("ER__"):
                n -= f.read().count(b"\r\n Conversion error occured in the following recipe - ")
    return n


def outputs_hash(root):
    """One hash of every file the session wrote (names and bytes)."""
    h = hashlib.sha256()
    rec = os.path.join(root, "REC")
    for name in sorted(os.listdir(rec)):
        h.update(name.encode() + b"\0")
        with open(os.path.join(rec, name), "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()[:16]


def index_records(root):
    p = os.path.join(root, "REC", "IMPORTED.IDX")
    return os.path.getsize(p) // 61 if os.path.exists(p) else 0


def grep_floor(mail):
    """(wall, cpu) of `grep -c MMMMM` over the mail: the floor of reading it."""
    # Into a pipe: with its output on /dev/null grep stops at the first match.
    return run_timed(["grep", "-c", "MMMMM", mail], stdout=subprocess.PIPE, ok=(0, 1))  # 1: none found


def cp_floor(src, work):
    """(wall, cpu) of `cp` of the file: the floor of reading and writing it."""
    out = os.path.join(work, "cp-copy.tmp")
    t = run_timed(["cp", src, out])
    os.remove(out)
    return t


def warm(*paths):
    """Reads each input once, so that no timed run is the first to read it
    (pages just written read slower than the same bytes read back)."""
    for path in paths:
        with open(path, "rb") as f:
            while f.read(1 << 20):
                pass


class Paired:
    """A program's runs and its floor's, one of each per round: medians, and
    the paired ratios round by round (so the machine's other work, which
    changes from round to round, falls on both sides of each ratio)."""

    def __init__(self):
        self.runs, self.floors = [], []  # (wall, cpu) each

    def add(self, run, floor):
        self.runs.append(run[:2])
        self.floors.append(floor[:2])

    @property
    def wall(self):
        return statistics.median(w for w, _ in self.runs)

    @property
    def cpu(self):
        return statistics.median(c for _, c in self.runs)

    @property
    def floor(self):
        return statistics.median(w for w, _ in self.floors)

    def ratios(self, cpu=False):
        i = 1 if cpu else 0
        return [r[i] / max(f[i], 1e-6) for r, f in zip(self.runs, self.floors)]

    def ratio(self, cpu=False):
        return statistics.median(self.ratios(cpu))

    def text(self):
        r = self.ratios()
        return "%.2fx (%.2f-%.2f), cpu %.2fx" % (statistics.median(r), min(r), max(r), self.ratio(True))


def paired(program, floor, inputs=()):
    """Warms the inputs, then times `program` and `floor` (each a function
    that returns (wall, cpu), or with a third item that is kept) in REPEAT
    interleaved rounds, the two in turn first. Returns the Paired, and the
    third items of the program's runs."""
    warm(*inputs)
    p, extra = Paired(), []
    for i in range(REPEAT):
        if i % 2:
            f = floor()
            r = program()
        else:
            r = program()
            f = floor()
        p.add(r, f)
        extra.append(r[2] if len(r) > 2 else None)
    return p, extra


# Every case run, printed at the end as one table (the README's).
TABLE = []


def table_row(program, case, p, note=""):
    """A row of the table; its note can be added to later."""
    row = {"program": program, "case": case, "p": p, "note": note}
    TABLE.append(row)
    return row


def mb_text(size):
    return ("%.0f MB" if size >= 10e6 else "%.1f MB") % (size / 1e6)


def print_table(command):
    if not TABLE:
        return
    print()
    print("`%s`, %d rounds each, %s:" % (command, REPEAT, time.strftime("%Y-%m-%d")))
    print()
    print("| program | case | time | floor | ratio | ratios, min-max | cpu ratio | |")
    print("|---|---|---|---|---|---|---|---|")
    for row in TABLE:
        p = row["p"]
        if p is None:  # a case without a floor
            print("| %s | %s | %.3f s | | | | | %s |" % (row["program"], row["case"], row["wall"], row["note"]))
            continue
        r = p.ratios()
        print("| %s | %s | %.3f s | %.3f s | %.2fx | %.2f-%.2f | %.2fx | %s |"
              % (row["program"], row["case"], p.wall, p.floor, statistics.median(r), min(r), max(r),
                 p.ratio(True), row["note"]))


def make_mail(path, mb, unique):
    cmd = [sys.executable, os.path.join(SHARED, "tools", "mkmail.py"), "--out", path, "--mb", str(mb), "--seed", "1"]
    if unique:
        cmd.append("--unique")
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


REPEAT = 5  # rounds of each measurement, each a run of the program and one of its floor
PERF = shutil.which("perf")


def one_run(binary, work, label, mb, unique=False, index_titles=0, mail=None, weeds=0,
            convert_qb=False):
    return side_by_side(binary, work, [dict(label=label, mb=mb, unique=unique,
                                            index_titles=index_titles, mail=mail, weeds=weeds,
                                            convert_qb=convert_qb)])[0]


def side_by_side(binary, work, cases):
    """Runs the cases in turn, round after round, each run followed (or, every
    other round, preceded) by its floor, `grep -c` over the same mail, so that
    whatever else the machine does falls on all of them alike. Returns
    (result, mail) for each case."""
    for c in cases:
        if c.get("mail") is None:
            c["mail"] = os.path.join(work, "mail-%g%s.txt" % (c["mb"], "-unique" if c.get("unique") else ""))
            if not os.path.exists(c["mail"]):  # kept from an earlier run with --work
                make_mail(c["mail"], c["mb"], c.get("unique", False))
        c["root"] = os.path.join(work, "drive-" + c["label"])
        c["paired"] = Paired()
        c["rss"] = 0
    warm(*{c["mail"] for c in cases})
    for i in range(REPEAT):
        for c in cases:
            # Each run on a fresh drive.
            shutil.rmtree(c["root"], ignore_errors=True)
            os.makedirs(c["root"])
            make_drive(c["root"], c["mail"], c.get("index_titles", 0), c.get("weeds", 0),
                       c.get("convert_qb", False))
            if i % 2:
                floor = grep_floor(c["mail"])
                run = run_gvreap(binary, c["root"])
            else:
                run = run_gvreap(binary, c["root"])
                floor = grep_floor(c["mail"])
            c["paired"].add(run, floor)
            c["rss"] = max(c["rss"], run[2])
    out = []
    for c in cases:
        root, label, size, p = c["root"], c["label"], os.path.getsize(c["mail"]), c["paired"]
        recipes = recipes_found(root)
        r = {"label": label, "bytes": size, "wall": p.wall, "cpu": p.cpu, "rss_kib": c["rss"],
             "recipes": recipes, "index": index_records(root), "grep": p.floor, "paired": p,
             "start_index": c.get("index_titles", 0), "hash": outputs_hash(root)}
        print("%-14s %8.1f MB %7.3f s (cpu %6.3f s) %8.1f MB/s %9.0f recipes/s  peak %6.1f MB  "
              "grep -c MMMMM %6.3f s (%6.0f MB/s)  ratio %s  index %d titles  outputs %s"
              % (label, size / 1e6, p.wall, p.cpu, size / 1e6 / p.wall, recipes / p.wall,
                 c["rss"] / 1024.0, p.floor, size / 1e6 / p.floor, p.text(), r["index"], r["hash"]),
              flush=True)
        table_row("gvreap", "%s, %s" % (label, mb_text(size)), p, "peak %.1f MB" % (c["rss"] / 1024.0))
        out.append((r, c["mail"]))
    return out


def log_path(root):
    rec = os.path.join(root, "REC")
    for name in os.listdir(rec) if os.path.isdir(rec) else []:
        if name.startswith("LOG_"):
            return os.path.join(rec, name)
    return None


def wait_for(test, timeout=600, step=0.002):
    end = time.perf_counter() + timeout
    while time.perf_counter() < end:
        if test():
            return time.perf_counter()
        time.sleep(step)
    sys.exit("timed out")


def log_has(root, text):
    p = log_path(root)
    if not p:
        return False
    with open(p, "rb") as f:
        return text in f.read()


def clip_span(binary, root, tmux):
    """Seconds from the opening of the session log to its last line, with the
    program in a tmux window (keys typed into it) or headless."""
    shutil.rmtree(os.path.join(root, "REC"))
    os.makedirs(os.path.join(root, "REC"))
    exe = os.path.join(binary, "gvreap")
    if not tmux:
        env = dict(os.environ, GVN_KEYS=KEYS, GVN_DRIVES="C=" + root)
        p = subprocess.Popen([exe], cwd=root, env=env, stdout=subprocess.DEVNULL)
        t0 = wait_for(lambda: log_path(root) is not None)
        t1 = wait_for(lambda: log_has(root, b"**** Fini ****"))
        p.wait()
        return t1 - t0
    session = "gvreap-bench-%d" % os.getpid()
    cmd = "cd %s && env -u GVN_KEYS GVN_DRIVES=C=%s %s; sleep 1" % (root, root, exe)
    subprocess.run(["tmux", "new-session", "-d", "-s", session, "-x", "100", "-y", "30", cmd],
                   check=True)

    def screen_has(text):
        out = subprocess.run(["tmux", "capture-pane", "-t", session, "-p"],
                             capture_output=True, text=True).stdout
        return text in out
    try:
        for wait, keys in (("select your configuration", ["1"]), ("\u2550", ["C-t", "End"]),
                           ("Dup check all recipe titles", ["Y"])):
            wait_for(lambda: screen_has(wait), timeout=30, step=0.01)
            time.sleep(0.05)
            subprocess.run(["tmux", "send-keys", "-t", session] + keys, check=True)
            if keys == ["1"]:
                time.sleep(0.3)  # the picker draws its listing
        t0 = wait_for(lambda: log_path(root) is not None)
        t1 = wait_for(lambda: log_has(root, b"**** Fini ****"))
        subprocess.run(["tmux", "send-keys", "-t", session, "Enter"])
        return t1 - t0
    finally:
        time.sleep(0.2)
        subprocess.run(["tmux", "kill-session", "-t", session], stderr=subprocess.DEVNULL)


def words_bench(binary, work, count):
    """gvwords on a body list of `count` words: paging through it, tagging a
    quarter of it, and tagging and packing that quarter, each beside `cp` of
    the list and a run that only opens the list and leaves."""
    root = os.path.join(work, "drive-words")
    rnd = random.Random(3)
    words = b"".join(pad("%s %s %d" % (rnd.choice(WORDS), rnd.choice(WORDS), i), 40)
                     for i in range(count))
    tags = max(1, count // 4)
    cases = (("open", "B Esc Q", count),
             ("page 1000", "B " + "PgDn " * 1000 + "Esc Q", count),
             ("tag %d" % tags, "B " + "Space " * tags + "Esc Q", count),
             ("tag+pack", "B " + "Space " * tags + "Alt-M Esc Q", count - tags))

    def fresh():
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(os.path.join(root, "WEEDS"))
        with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
            f.write(config_record("C:\\M", "C:\\REC"))
        with open(os.path.join(root, "WEEDS", "BODY_OUT.IDX"), "wb") as f:
            f.write(words)

    # The floor copies the list as the program finds it, kept beside the drive.
    pristine = os.path.join(work, "words-%d.idx" % count)
    with open(pristine, "wb") as f:
        f.write(words)

    def cp():
        return cp_floor(pristine, work)

    env = dict(os.environ, GVN_DRIVES="C=" + root, GVN_CLOCK="2026-12-25 10:00:00")
    for label, keys, left in cases:
        def run():
            fresh()
            return run_timed([os.path.join(binary, "gvwords")], cwd=root, env=dict(env, GVN_KEYS=keys))
        p, _ = paired(run, cp, [pristine])
        size = os.path.getsize(os.path.join(root, "WEEDS", "BODY_OUT.IDX"))
        if size != 40 * left:
            sys.exit("gvwords %s: the list holds %d bytes, not %d" % (label, size, 40 * left))
        print("gvwords %-10s %6d words %7.3f s  cp of the list %6.4f s  ratio %s"
              % (label, count, p.wall, p.floor, p.text()), flush=True)
        table_row("gvwords", "%s, %d words" % (label, count), p)

# --- the repair tools ------------------------------------------------------
# Keys of each tool: the picker tags the file; then its own answers.
REPAIR_KEYS = {
    "gvmend": "1 Enter Ctrl-T End N 4 Enter",   # configuration, intro; quiz N, native Others
    "gvscrub": "Ctrl-T End Y Enter",            # clean it
    "gvchop": 'Ctrl-T End "100" Enter',         # the tail from line 100 on
}


def repair_drive(root, mail, tool):
    """A drive with the suite's home C:\\GVN and the input where the tool's
    picker lists it: C:\\REC for gvmend, C:\\M for the others. gvscrub gets
    a copy with a byte 26 at its end, so it rewrites the whole file."""
    shutil.rmtree(root, ignore_errors=True)
    for d in ("GVN", "M", "REC", "WORK"):
        os.makedirs(os.path.join(root, d))
    with open(os.path.join(root, "GVN", "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    target = os.path.join(root, "REC" if tool == "gvmend" else "M", "MAIL.TXT")
    if tool == "gvscrub":
        shutil.copyfile(mail, target)
        with open(target, "ab") as f:
            f.write(b"\x1a")
    else:
        os.symlink(mail, target)


def run_tool(binary, root, tool):
    env = dict(os.environ, GVN_KEYS=REPAIR_KEYS[tool], GVN_DRIVES="C=" + root,
               GVN_CLOCK="2026-12-25 10:00:00")
    return run_timed([os.path.join(binary, tool)], cwd=os.path.join(root, "GVN"), env=env)


def repair_runs(binary, work, mb):
    """gvmend, gvscrub and gvchop on the same mail, each against `cp` of it
    (the target: at most 3 times cp)."""
    mail = os.path.join(work, "mail-%g.txt" % mb)
    if not os.path.exists(mail):
        make_mail(mail, mb, False)
    size = os.path.getsize(mail)
    ratios = {}
    for tool in ("gvmend", "gvscrub", "gvchop"):
        root = os.path.join(work, "drive-" + tool)

        def run():
            repair_drive(root, mail, tool)
            return run_tool(binary, root, tool)
        p, _ = paired(run, lambda: cp_floor(mail, work), [mail])
        ratios[tool] = p.ratio()
        print("%-14s %8.1f MB %7.3f s %8.1f MB/s  cp %6.3f s  ratio %s" % (tool, size / 1e6, p.wall,
                                                                        size / 1e6 / p.wall, p.floor, p.text()),
              flush=True)
        table_row(tool, mb_text(size) + " of mail", p, "target 3x cp")
    # What each tool must have written.
    mended = os.path.join(work, "drive-gvmend", "REC", "Fix_FOOT.MM")
    if not os.path.exists(mended) or os.path.getsize(mended) == 0:
        sys.exit("gvmend: no recipe written")
    if os.path.getsize(os.path.join(work, "drive-gvscrub", "M", "MAIL.BAD")) != size + 1:
        sys.exit("gvscrub: the damaged file was not kept")
    if not os.path.exists(os.path.join(work, "drive-gvchop", "M", "MAIL.SPL")):
        sys.exit("gvchop: no .SPL written")
    return ratios


# --- Message converters: gvnews and gvpkt against cp of the same input ---

def make_converter_inputs(work, mb):
    """About `mb` MB of news articles and of GoldEd saves, wrapping the real
    recipes as mkmail.py reads them."""
    sys.path.insert(0, os.path.join(SHARED, "tools"))
    import mkmail
    recipes = mkmail.load_recipes(os.path.join(SHARED, "data", "recipes"))
    box = "\u2500"
    news, saves = [], []
    for name, out in (("news", news), ("saves", saves)):
        path = os.path.join(work, "%s-%g.txt" % (name, mb))
        out.append(path)
        if os.path.exists(path):
            continue
        written, i = 0, 0
        with open(path, "wb") as f:
            while written < mb * 1e6:
                _, r = recipes[i % len(recipes)]
                who = mkmail.NAMES[i % len(mkmail.NAMES)]
                if name == "news":
                    lines = ["Path: news.example.com!not-for-mail",
                             "From: %s@example.com (%s)" % (who.split()[0].lower(), who),
                             "Newsgroups: rec.food.recipes", "Subject: Recipes %d" % i,
                             "Date: Tue, 12 Mar 1996 10:11:12 GMT", "Lines: %d" % len(r), ""]
                    lines += ["Here is one I made last weekend.", ""] + r + ["=" * 50]
                else:
                    top = box + " MEALMSTR "
                    lines = [top + box * (79 - len(top)), " Msg  : %d of 900" % (i + 1),
                             (" From : " + who).ljust(43) + " 1:123/456".ljust(17) + "12 Mar 96  10:11:12",
                             " To   : All".ljust(60) + "12 Mar 96  10:12:00", " Subj : Recipes",
                             box * 79]
                    lines += ["Here is one I made last weekend.", ""] + r
                    lines += ["", "--- GoldED 2.50", " * Origin: The Kitchen Table (1:123/456)"]
                data = ("\r\n".join(lines) + "\r\n").encode("cp437", errors="replace")
                f.write(data)
                written += len(data)
                i += 1
    return news[0], saves[0]


def run_converter(binary, program, keys, work, src):
    root = os.path.join(work, "drive-" + program)
    shutil.rmtree(root, ignore_errors=True)
    for d in ("M", "REC", "WORK"):
        os.makedirs(os.path.join(root, d))
    with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    os.symlink(src, os.path.join(root, "M", "INPUT.TXT"))
    env = dict(os.environ, GVN_KEYS=keys, GVN_DRIVES="C=" + root, GVN_CLOCK="2026-12-25 10:00:00")
    wall, cpu = run_timed([os.path.join(binary, program)], cwd=root, env=env)
    out = os.path.join(root, "REC", "inet_fix.fix") if program == "gvnews" else \
        os.path.join(root, "WORK", "Gold2qwk.cvt")
    return wall, cpu, os.path.getsize(out)


def converter_runs(binary, work, mb):
    """gvnews and gvpkt on about `mb` MB each: the time of each beside cp of
    the same input (the bound is 3 times cp)."""
    news, saves = make_converter_inputs(work, mb)
    for program, keys, src in (("gvnews", "1 Ctrl-T End", news),
                               ("gvpkt", "Enter Ctrl-T End Enter", saves)):
        if not os.path.exists(os.path.join(binary, program)):
            print("%-14s not built" % program)
            continue
        p, outs = paired(lambda: run_converter(binary, program, keys, work, src),
                         lambda: cp_floor(src, work), [src])
        size = os.path.getsize(src)
        print("%-14s %8.1f MB %7.3f s %8.1f MB/s  cp %6.3f s  ratio to cp %s (bound 3)  out %.1f MB"
              % (program, size / 1e6, p.wall, size / 1e6 / p.wall, p.floor, p.text(), outs[-1] / 1e6),
              flush=True)
        table_row(program, mb_text(size) + " of saved messages", p, "bound 3x cp")


def gvtitle_case(binary, work, titles):
    """GVTITLE: a title list of `titles` titles added to an index of as many;
    timed beside cp of the index, at the size given and at twice it, so the
    ratio of the two shows the growth."""
    results = []
    for n in (titles, 2 * titles):
        root = os.path.join(work, "gvtitle-%d" % n)
        shutil.rmtree(root, ignore_errors=True)
        for d in ("GVN", "REC", "MM"):
            os.makedirs(os.path.join(root, d))
        with open(os.path.join(root, "GVN", "GVN_CFG.CFG"), "wb") as f:
            f.write(config_record("C:\\M", "C:\\REC"))
        rnd = random.Random(11)
        index = os.path.join(root, "REC", "IMPORTED.IDX")
        with open(index, "wb") as f:
            for i in range(n):
                f.write(pad("MM" + ("%s %d" % (" ".join(rnd.choice(WORDS) for _ in range(4)), i)), 61))
        with open(os.path.join(root, "MM", "TLINDEX.TXT"), "wb") as f:
            f.write(b"Meal-Master title list\r\n-----\r\n")
            for i in range(n):
                title = "%s %d" % (" ".join(rnd.choice(WORDS).title() for _ in range(4)), i)
                f.write(("        %-40s ...... %d\r\n" % (title, i % 500 + 1)).encode())
        env = dict(os.environ)
        env.update({"GVN_KEYS": "N Enter Ctrl-T End", "GVN_DRIVES": "C=" + root,
                    "GVN_CLOCK": "2026-12-25 10:00:00"})
        shutil.copyfile(index, index + ".orig")

        def run():
            shutil.copyfile(index + ".orig", index)
            return run_timed([os.path.join(binary, "gvtitle"), " /1"], cwd=os.path.join(root, "GVN"), env=env)
        p, _ = paired(run, lambda: cp_floor(index + ".orig", root),
                      [index + ".orig", os.path.join(root, "MM", "TLINDEX.TXT")])
        if os.path.getsize(index) != 2 * n * 61:
            sys.exit("gvtitle: the index holds %d records, not %d" % (os.path.getsize(index) // 61, 2 * n))
        results.append(p.wall)
        print("gvtitle %7d titles onto %7d: %.3f s (%.0f titles/s), cp of the index %.4f s, ratio %s"
              % (n, n, p.wall, n / p.wall, p.floor, p.text()))
        table_row("gvtitle", "%d titles onto %d" % (n, n), p)
    print("gvtitle: twice the titles take %.2f x the time" % (results[1] / results[0]))
    TABLE[-1]["note"] = "twice the titles: %.2fx the time" % (results[1] / results[0])


def gvparcel_case(binary, work, mb):
    """GVPARCEL: `mb` MB of mail split for 1.44 MB disks, side by side with cp
    of the same file. The archiver is set aside: the programs run from a bin
    directory of their own whose PKZIP only makes the (empty) archive file,
    so what is timed is the splitting."""
    mail = os.path.join(work, "parcel-mail-%g.txt" % mb)
    if not os.path.exists(mail):
        make_mail(mail, mb, False)
    bindir = os.path.join(work, "parcel-bin")
    os.makedirs(bindir, exist_ok=True)
    for prog in ("gvparcel", "gvpick", "gvfault"):
        shutil.copy2(os.path.join(binary, prog), os.path.join(bindir, prog))
    root = os.path.join(work, "parcel-drive")
    with open(os.path.join(bindir, "pkzip"), "w") as f:
        # The tail is one argument: "C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP <volume> <piece>".
        f.write("#!/bin/sh\nset -- $1\n: > \"%s/${1##*\\\\}\"\n" % os.path.join(root, "WORK", "SPLIT", "ZIP"))
    os.chmod(os.path.join(bindir, "pkzip"), 0o755)
    size = os.path.getsize(mail)

    def run():
        shutil.rmtree(root, ignore_errors=True)
        for d in ("GVN", "M", "REC", os.path.join("WORK", "SPLIT", "WORK"), os.path.join("WORK", "SPLIT", "ZIP")):
            os.makedirs(os.path.join(root, d))
        with open(os.path.join(root, "GVN", "GVN_CFG.CFG"), "wb") as f:
            f.write(config_record("C:\\M", "C:\\REC"))
        os.symlink(mail, os.path.join(root, "M", "MAIL.TXT"))
        env = dict(os.environ)
        env.update({"GVN_KEYS": "N Ctrl-T End 3 " + "Pause:1 " * (int(mb * 1e6 / 4.5e6) + 2) + "x", "GVN_DRIVES": "C=" + root,
                    "GVN_CLOCK": "2026-12-25 10:00:00"})
        # With perf at hand, gvparcel's own time is taken apart from its
        # children (the picker and the archiver); else the whole run's.
        cmd = [os.path.join(bindir, "gvparcel")]
        if PERF:
            cmd = [PERF, "stat", "-x,", "-e", "task-clock", "--no-inherit", "-o", os.path.join(root, "perf.txt")] + cmd
        wall, cpu = run_timed(cmd, cwd=os.path.join(root, "GVN"), env=env)
        own = wall
        if PERF:
            with open(os.path.join(root, "perf.txt")) as f:
                for line in f:
                    if "task-clock" in line:
                        own = float(line.split(",")[0]) / 1000.0
        return own, cpu, (wall, len(os.listdir(os.path.join(root, "WORK", "SPLIT", "ZIP"))))

    p, extra = paired(run, lambda: cp_floor(mail, work), [mail])
    wall, archives = extra[-1]
    if archives < 1:
        sys.exit("gvparcel: no piece was zipped")
    print("gvparcel %.1f MB split into %d pieces: %.3f s%s (%.0f MB/s), %.3f s with the picker and "
          "the stand-in archiver; cp %.3f s: ratio %s"
          % (size / 1e6, archives + 1, p.wall, " of its own" if PERF else "", size / 1e6 / p.wall, wall,
             p.floor, p.text()))
    table_row("gvparcel", mb_text(size) + " of mail split for 1.44 MB disks", p,
              "its own time" if PERF else "with the picker and the stand-in archiver")


def gvunarc_case(binary, work):
    """GVUNARC: an archive with an entry that unpacks to 1 GB, refused from
    its listing, and one with an entry of 60 MB (a line of 20 MB in it),
    exported; the run's peak
    memory (the exporter, the archiver and unzip, the largest of them) and
    its time. The export reads each file through a fixed buffer, so the peak
    does not follow the entry's size."""
    import zipfile
    root = os.path.join(work, "gvunarc-drive")
    shutil.rmtree(root, ignore_errors=True)
    arc = os.path.join(root, "QBOOK", "archive")
    for d in ("GVN", "WORK", "REC", "M", arc):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    with open(os.path.join(root, "GVN", "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    line = b"1 cup flour, sifted twice and kept warm by the stove\r\n"
    sizes = {"BIG.ZIP": 1 << 30, "NEAR.ZIP": 60 << 20}
    for name, size in sizes.items():
        with zipfile.ZipFile(os.path.join(arc, name), "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
            for i in range(1, 10):
                z.writestr("RECIP%03d.TXT" % i, "Recipe %d\r\n%s" % (i, line.decode()))
            with z.open("RECIP999.TXT", "w", force_zip64=True) as f:
                # Lines, and one line of 20 MB among them.
                chunk = b"Big Soup\r\n" + line * ((1 << 20) // len(line))
                left = size
                while left > 0:
                    if left == 20 << 20:
                        f.write(b"x" * (left - 2) + b"\r\n")
                        break
                    f.write(chunk[:left])
                    left -= min(left, len(chunk))
    env = dict(os.environ)
    env.update({"GVN_KEYS": "Enter Enter Pause:5 Enter", "GVN_DRIVES": "C=" + root,
                "GVN_CLOCK": "2026-12-25 10:00:00"})
    cmd = [os.path.join(binary, "gvunarc")]
    peak_file = os.path.join(root, "peak.txt")
    if TIME:
        cmd = [TIME, "-f", "%M", "-o", peak_file] + cmd
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=os.path.join(root, "GVN"), env=env, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("gvunarc ended with %d" % os.waitstatus_to_exitcode(status))
    peak = usage.ru_maxrss
    if TIME:
        with open(peak_file) as f:
            peak = int(f.read().split()[-1])
    with open(os.path.join(root, "WORK", "DATA", "LOGFILE.LOG"), "rb") as f:
        log = f.read()
    exported = os.path.getsize(os.path.join(root, "WORK", "DATA", "QBEXPORT.TXT"))
    if b"FAILED C:\\QBOOK\\archive\\BIG.ZIP" not in log or exported < sizes["NEAR.ZIP"]:
        sys.exit("gvunarc: the 1 GB entry was not refused, or the 60 MB one not exported")
    print("gvunarc 1 GB entry refused, 60 MB entry exported (%.1f MB out): %.2f s, peak %.1f MB"
          % (exported / 1e6, wall, peak / 1024.0))
    TABLE.append({"program": "gvunarc", "case": "a 1 GB entry refused, a 60 MB one exported", "p": None,
                  "wall": wall, "note": "%.1f MB out, peak %.1f MB" % (exported / 1e6, peak / 1024.0)})


def others_record(k):
    """One Others record as the clipper writes it, about 1.6 KB."""
    body = ["%d cups of ingredient number %d, chopped" % (i % 4 + 1, i) for i in range(30)]
    body += ["", "Mix the ingredients and cook them until done, then serve them hot."] * 4
    lines = ["***Start ** MC/MCII to OTHERS 12-25-2026 10:00:00", "",
             "Recipe number %d" % k, "CAT: Main dish", "Yield: 4", ""] + body + ["", "***End"]
    return ("\r\n".join(lines) + "\r\n").encode("cp437")


def others_records(path, mb):
    """A file of Others records, about `mb` MB; returns the number of records."""
    n = 0
    with open(path, "wb") as f:
        f.write(b"Opened for Append by GVN3.04.87  12-25-2026 10:00:00\r\n")
        while f.tell() < mb * 1e6:
            f.write(others_record(n))
            n += 1
    return n


def run_gvamend(binary, root, keys):
    """Runs gvamend headless on the drive at `root`; returns (wall, cpu)."""
    env = dict(os.environ)
    env.update({"GVN_KEYS": keys, "GVN_DRIVES": "C=" + root, "GVN_CLOCK": "2026-12-25 10:00:00"})
    return run_timed([os.path.join(binary, "gvamend")], cwd=root, env=env)


def editor_walk(binary, work, mb):
    """gvamend skipping with Alt-N through every record of an Others file of
    `mb` MB, beside cp of the file: the Paired and the records."""
    root = os.path.join(work, "amend-%g" % mb)
    shutil.rmtree(root, ignore_errors=True)
    for d in ("M", "REC", "WORK"):
        os.makedirs(os.path.join(root, d))
    with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    src = os.path.join(root, "REC", "OT__1225.26")
    n = others_records(src, mb)
    # A listing that stays as it is: the index and the session's lock file.
    for name in ("GVNLOCK.LCK", "IMPORTED.IDX"):
        open(os.path.join(root, "REC", name), "wb").close()
    keys = "Enter Enter Down Down Down Enter " + "Alt-N " * n + "N"
    p, _ = paired(lambda: run_gvamend(binary, root, keys), lambda: cp_floor(src, root), [src])
    return p, n


# The tagline utility's gathering: the picker tags the mail, the bases are
# filled beforehand with `records` distinct taglines and origins.
MOTTO_KEYS = "G Ctrl-T End Enter"


def motto_drive(root, mail, records):
    for d in ("GVN", "M", os.path.join("WORK", "TAG_ORG"), "WAVE"):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    with open(os.path.join(root, "GVN", "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    with open(os.path.join(root, "GVN", "ADR_BOOK.CFG"), "wb") as f:
        f.write(pad("C:\\WAVE", 30) * 2 + b"\0" * 30)
    os.symlink(mail, os.path.join(root, "M", "MAIL.TXT"))
    tag_org = os.path.join(root, "WORK", "TAG_ORG")
    with open(os.path.join(tag_org, "TAGLINES.IDX"), "wb") as f:
        for i in range(records):
            f.write(pad("Stored tagline number %d of the bench" % i, 79))
    with open(os.path.join(tag_org, "ORIGIN.IDX"), "wb") as f:
        for i in range(records):
            f.write(pad("Board %d " % i, 79) + pad("1:%d/%d" % (i // 1000, i % 1000), 20) +
                    pad("Poster%d" % i, 15) + pad("Number%d" % i, 15))


def motto_run(binary, work, label, mail, records):
    root = os.path.join(work, "motto-" + label)

    def run():
        shutil.rmtree(root, ignore_errors=True)
        motto_drive(root, mail, records)
        env = dict(os.environ, GVN_KEYS=MOTTO_KEYS, GVN_DRIVES="C=" + root,
                   GVN_CLOCK="2026-12-25 10:00:00")
        return run_timed([os.path.join(binary, "gvmotto")], cwd=os.path.join(root, "GVN"), env=env)
    p, _ = paired(run, lambda: cp_floor(mail, work), [mail])
    tag_org = os.path.join(root, "WORK", "TAG_ORG")
    added = (os.path.getsize(os.path.join(tag_org, "TAGLINES.IDX")) // 79 - records,
             os.path.getsize(os.path.join(tag_org, "ORIGIN.IDX")) // 129 - records)
    size = os.path.getsize(mail)
    print("gvmotto %-10s %7.1f MB, bases of %6d: %7.3f s, cp %6.3f s, ratio %s, "
          "added %d taglines and %d origins"
          % (label, size / 1e6, records, p.wall, p.floor, p.text(), added[0], added[1]), flush=True)
    table_row("gvmotto", "gathering %s of mail, bases of %d" % (mb_text(size), records), p)
    return {"label": label, "wall": p.wall, "cp": p.floor, "bytes": size, "added": added}


def bench_motto(binary, work, mb, records):
    """Gathering from `mb` of mail against cp of it: with empty bases, with
    bases of `records` each, and half the mail, to show the cost follows the
    mail and not the bases."""
    mail = os.path.join(work, "mail-%g.txt" % mb)
    if not os.path.exists(mail):
        make_mail(mail, mb, False)
    half = os.path.join(work, "mail-%g.txt" % (mb / 2))
    if not os.path.exists(half):
        make_mail(half, mb / 2, False)
    empty = motto_run(binary, work, "empty", mail, 0)
    full = motto_run(binary, work, "full", mail, records)
    small = motto_run(binary, work, "half", half, 0)
    print("gvmotto: bases of %d / empty bases %.2f; mail %.1f / %.1f MB time ratio %.2f"
          % (records, full["wall"] / empty["wall"], empty["bytes"] / 1e6, small["bytes"] / 1e6,
             empty["wall"] / small["wall"]))
    if min(empty["added"]) <= 0:
        sys.exit("gvmotto: nothing gathered")


def help_viewer_case(binary, work, lines=100000, keys=2000, breaks=(50000, 500000), break_keys=2000):
    """gvguide on a text of `lines` lines against one of 30: the time to open
    it (its line index is built in one pass) and the time per page key (one
    positioned read each), beside `grep -c` over the text as the floor of
    reading it once. Then texts of `breaks` form-feed lines (pages in a row,
    a page of text at the end), paged back and forth across all of them:
    a page key costs the same whatever the count."""
    def item(kw, text, name=""):
        return (kw.ljust(5) + text.ljust(65) + " " * 5 + name).encode() + b"\r\n"

    def drive(name, n, feeds):
        root = os.path.join(work, "guide-%s-%d" % (name, n))
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(os.path.join(root, "GVN"))
        data = os.path.join(root, "DOCS", "DATA")
        os.makedirs(data)
        with open(os.path.join(data, "FRNTPAGE.DOC"), "wb") as f:
            f.write(b"Front page\r\n" + b"x" * 100 + b"\r\n")
        with open(os.path.join(root, "DOCS", "index.doc"), "wb") as f:
            f.write(b"Bench\r\n" + item("VIEW", "The text", "TEXT.DOC") + item("QUIT", "Leave"))
        text = os.path.join(data, "TEXT.DOC")
        with open(text, "wb") as f:
            f.write(b"A text\r\n")
            if feeds:
                f.write(b"\f\r\n" * n)
                n = 30
            for k in range(2, n + 1):
                f.write(b"Line %06d of the text, long enough to look like help prose.\r\n" % k)
        return root, text

    def run(root, script):
        env = dict(os.environ, GVN_KEYS=script, GVN_DRIVES="C=" + root,
                   GVN_CLOCK="2026-12-25 10:00:00")
        return run_timed([os.path.join(binary, "gvguide")], cwd=os.path.join(root, "GVN"), env=env)

    def case(name, n, feeds, script, count):
        """The open and the paging beside grep -c, round by round: a page
        key's cost is the paging run less the open run of the same round."""
        root, text = drive(name, n, feeds)

        def both():
            o = run(root, "Space Enter Esc Esc Enter")
            pg = run(root, "Space Enter %s Esc Esc Enter" % script)
            return o[0], o[1], (pg[0] - o[0]) / count
        p, per_key = paired(both, lambda: grep_floor(text), [text])
        key = statistics.median(per_key)
        size = os.path.getsize(text)
        print("help viewer    %-6s %7d (%.1f MB): open %.4f s, grep -c %.4f s, ratio %s; %.3f ms a page key "
              "(%.3f-%.3f)" % (name, n, size / 1e6, p.wall, p.floor, p.text(), key * 1e3,
                               min(per_key) * 1e3, max(per_key) * 1e3), flush=True)
        table_row("gvguide", "open %d %s" % (n, "form-feed lines" if feeds else "lines"), p,
                  "%.3f ms a page key" % (key * 1e3))
        return p.wall, key

    paging = " ".join(["PgDn"] * (keys // 2) + ["End"] + ["PgUp"] * (keys // 2 - 1))
    result = {}
    for n in (30, lines):
        result[n] = case("lines", n, False, paging, keys)
    (t_short, k_short), (t_long, k_long) = result[30], result[lines]
    print("help viewer    long/short: open %.2f, page key %.2f" % (t_long / t_short, k_long / max(k_short, 1e-9)))
    across = " ".join(["PgDn PgUp"] * (break_keys // 2))
    costs = [case("breaks", n, True, across, break_keys)[1] for n in breaks]
    print("help viewer    a page key across %d breaks / across %d: %.2f"
          % (breaks[1], breaks[0], costs[1] / max(costs[0], 1e-9)))
    TABLE[-1]["note"] += "; %dx the breaks: %.2fx the cost of a key" % (breaks[1] // breaks[0],
                                                                         costs[1] / max(costs[0], 1e-9))
    return result


def editor_convert(binary, work, n, index_titles):
    """Seconds gvamend takes to convert (F9) and save `n` Others records
    against a title index of `index_titles` titles, the median of REPEAT runs."""
    root = os.path.join(work, "convert-%d" % n)
    walls = []
    for _ in range(REPEAT):
        shutil.rmtree(root, ignore_errors=True)
        for d in ("M", "REC", "WORK"):
            os.makedirs(os.path.join(root, d))
        with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
            f.write(config_record("C:\\M", "C:\\REC"))
        rnd = random.Random(7)
        with open(os.path.join(root, "REC", "IMPORTED.IDX"), "wb") as f:
            for i in range(index_titles):
                words = " ".join(rnd.choice(WORDS) for _ in range(4))
                f.write(pad("MM" + ("%s %d" % (words, i)).upper(), 61))
        with open(os.path.join(root, "REC", "OT__1225.26"), "wb") as f:
            f.write(b"".join(others_record(k) for k in range(n)))
        # F9, a key for the duplicate check's notice, one the edit screen
        # ignores, Alt-S.
        keys = "Enter Enter Down Down Enter " + "F9 Tab Tab Alt-S " * n + "N"
        wall = run_gvamend(binary, root, keys)[0]
        with open(os.path.join(root, "REC", "MMCONVRT.GVN"), "rb") as f:
            if f.read().count(b"\r\nMMMMM\r\n") != n:
                sys.exit("gvamend converted fewer than %d records" % n)
        walls.append(wall)
    return statistics.median(walls)


def clipper_runs(binary, work, a):
    small, small_mail = one_run(binary, work, "small", a.mb)
    runs = [small]
    if a.quick:
        idx, _ = one_run(binary, work, "indexed", a.mb, index_titles=1000, mail=small_mail)
        runs.append(idx)
    else:
        big, _ = one_run(binary, work, "big", a.big)
        uniq, uniq_mail = one_run(binary, work, "unique", a.mb, unique=True)
        uniq_qb, _ = one_run(binary, work, "unique+qb", a.mb, mail=uniq_mail, convert_qb=True)
        idx, _ = one_run(binary, work, "indexed", a.mb, unique=True, index_titles=a.index,
                         mail=uniq_mail)
        runs += [big, uniq, uniq_qb, idx]
        print("big/small time ratio %.2f (size ratio %.2f)"
              % (big["wall"] / small["wall"], big["bytes"] / small["bytes"]))
        per_empty = uniq["wall"] / max(uniq["recipes"], 1)
        per_full = idx["wall"] / max(idx["recipes"], 1)
        print("per-recipe cost with %d indexed titles / with an empty index: %.2f"
              % (a.index, per_full / per_empty))
    if a.weeds:
        # The long list holds the short one, so both weed the same recipes.
        (few, _), (many, _) = side_by_side(binary, work, [
            dict(label="weed 10", mb=a.mb, mail=small_mail, weeds=10),
            dict(label="weed %d" % a.weeds, mb=a.mb, mail=small_mail, weeds=a.weeds)])
        runs += [few, many]
        print("weeding with %d words / with 10: time ratio %.2f, outputs %s"
              % (a.weeds, many["wall"] / few["wall"],
                 "the same" if many["hash"] == few["hash"] else "DIFFER"))
        TABLE[-1]["note"] += "; %.2fx the time of lists of ten" % (many["wall"] / few["wall"])
    if not a.quick:
        for r in runs:
            bound = 64 + 100 * (r["start_index"] + r["recipes"]) / 1e6
            print("%-14s peak %6.1f MB, bound %6.1f MB" % (r["label"], r["rss_kib"] / 1024.0,
                                                          bound))
    if a.tmux:
        root = os.path.join(work, "drive-small")
        head = min(clip_span(binary, root, False) for _ in range(3))
        term = min(clip_span(binary, root, True) for _ in range(3))
        print("tmux: %.3f s, headless: %.3f s; throughput in tmux %.0f%% of headless"
              % (term, head, 100.0 * head / term))
    for r in runs:
        if r["recipes"] <= 0:
            sys.exit("%s: no recipe clipped" % r["label"])


def editor_runs(binary, work, quick):
    sizes = (0.5, 1) if quick else (10, 20)
    walks = [editor_walk(binary, work, mb) for mb in sizes]
    for mb, (p, n) in zip(sizes, walks):
        print("gvamend %5.1f MB: %6d records skipped in %.3f s, %.1f us a record, cp %.4f s, ratio %s"
              % (mb, n, p.wall, 1e6 * p.wall / n, p.floor, p.text()))
        table_row("gvamend", "Alt-N through %d Others records (%g MB)" % (n, mb), p,
                  "%.1f us a record" % (1e6 * p.wall / n))
    (p1, n1), (p2, n2) = walks
    print("per-record cost, large file / small file: %.2f" % ((p2.wall / n2) / (p1.wall / n1)))
    TABLE[-1]["note"] += "; %.2fx the cost of a record in the smaller file" % ((p2.wall / n2) / (p1.wall / n1))
    titles = 1000 if quick else 100000
    c100 = editor_convert(binary, work, 100, titles)
    c1000 = editor_convert(binary, work, 1000, titles)
    print("gvamend F9 with %d indexed titles: 100 records %.3f s, 1000 records %.3f s, "
          "ratio %.1f" % (titles, c100, c1000, c1000 / c100))
    TABLE[-1]["note"] += ("; F9 and Alt-S against %d titles: 100 records %.3f s, 1,000 records %.3f s"
                          % (titles, c100, c1000))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True, help="the suite's bin directory")
    ap.add_argument("--mb", type=float, default=50, help="size of the small run")
    ap.add_argument("--big", type=float, default=200, help="size of the large run")
    ap.add_argument("--index", type=int, default=100000, help="titles in the pre-filled index")
    ap.add_argument("--quick", action="store_true", help="the small run and a small index only")
    ap.add_argument("--tmux", action="store_true",
                    help="also time the small run in a tmux window against headless")
    ap.add_argument("--shared", help="the shared folder with tools/mkmail.py")
    ap.add_argument("--work", help="directory for mail and drives (default: a temporary one)")
    ap.add_argument("--all", action="store_true",
                    help="every case of every program, and the table of them all")
    ap.add_argument("--motto", action="store_true",
                    help="only the tagline utility's gathering against cp (bases of --index)")
    ap.add_argument("--editor", action="store_true",
                    help="time gvamend skipping through every record of 10 MB and 20 MB "
                    "(0.5 and 1 MB with --quick) instead")
    ap.add_argument("--words", type=int, default=20000,
                    help="words in gvwords' list (0: no gvwords runs)")
    ap.add_argument("--weeds", type=int, default=20000,
                    help="words in the long weed lists, run beside lists of ten (0: none)")
    ap.add_argument("--repair", action="store_true",
                    help="only the repair tools gvmend, gvscrub and gvchop against cp")
    ap.add_argument("--repeat", type=int, help="rounds of each measurement, medians reported "
                    "(default and least 5; 1 with --quick)")
    ap.add_argument("--gvtitle", type=int, metavar="N",
                    help="only the GVTITLE case: N titles onto an index of N (and 2N onto 2N)")
    ap.add_argument("--gvparcel", type=float, metavar="MB",
                    help="only the GVPARCEL case: MB of mail split, beside cp of it")
    ap.add_argument("--gvunarc", action="store_true",
                    help="only the GVUNARC case: peak memory with a 1 GB entry and a 60 MB one")
    a = ap.parse_args()
    global REPEAT
    REPEAT = max(1, a.repeat or 1) if a.quick else max(5, a.repeat or 5)
    binary = os.path.abspath(a.bin)
    if a.shared:
        global SHARED
        SHARED = a.shared
    work = a.work or tempfile.mkdtemp(prefix="gvreap-bench-")
    os.makedirs(work, exist_ok=True)
    command = " ".join(["bench/bench.py"] + [x for x in sys.argv[1:]])
    try:
        # Cases that make their own input.
        if a.gvtitle or a.gvparcel or a.gvunarc:
            if a.gvtitle:
                gvtitle_case(binary, work, a.gvtitle)
            if a.gvparcel:
                gvparcel_case(binary, work, a.gvparcel)
            if a.gvunarc:
                gvunarc_case(binary, work)
            return
        if not os.path.exists(os.path.join(SHARED, "tools", "mkmail.py")):
            print(f"{SHARED} is missing: it holds tools/mkmail.py and the real recipe files the "
                  "benchmark's mail is made of; skipped")
            sys.exit(77)
        if a.motto:
            bench_motto(binary, work, a.mb, 1000 if a.quick else a.index)
            return
        if a.repair:
            repair_runs(binary, work, a.mb)
            return
        if a.editor:
            editor_runs(binary, work, a.quick)
            return
        clipper_runs(binary, work, a)
        if a.words:
            words_bench(binary, work, a.words)
        if os.path.exists(os.path.join(binary, "gvguide")):
            if a.quick:
                help_viewer_case(binary, work, lines=20000, breaks=(5000, 50000), break_keys=200)
            else:
                help_viewer_case(binary, work)
        converter_runs(binary, work, a.mb)
        if a.all:
            editor_runs(binary, work, a.quick)
            bench_motto(binary, work, a.mb, 1000 if a.quick else a.index)
            repair_runs(binary, work, a.mb)
            gvtitle_case(binary, work, 1000 if a.quick else 100000)
            gvparcel_case(binary, work, 10 if a.quick else a.mb)  # two pieces at least
            gvunarc_case(binary, work)
    finally:
        print_table(command)
        if not a.work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
