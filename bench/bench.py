#!/usr/bin/env python3
"""Benchmark of gvreap: makes saved mail with mkmail.py, clips it headless with
the default options and duplicate checking on, and prints MB/s of mail,
recipes/s and peak resident memory, beside the time of `grep -c MMMMM` over
the same file as the floor of what reading it costs.

    bench/bench.py --bin build/bin               # 50 MB and 200 MB runs
    bench/bench.py --bin build/bin --mb 1 --quick  # what CI runs
    bench/bench.py --bin build/bin --editor        # gvamend's walk, 10 MB and 20 MB
"""
import argparse
import os
import random
import shutil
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


def config_record(source, dest):
    """One 388-byte configuration with the default options."""
    rec = b"".join(pad(d, 20) for d in (source, dest, "C:\\WORK", "C:\\QBOOK", "C:\\MM"))
    rec += b"".join(pad("N/A", 20) for _ in range(5))
    rec += pad("LIST", 20) + b"\0" * 40 + pad("", 12) + pad("", 40)
    flags = [0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1]
    colors = [56, 7, 63, 56, 40, 63]
    rec += struct.pack("<13f", *flags) + struct.pack("<6f", *colors)
    assert len(rec) == 388
    return rec


def make_drive(root, mail, index_titles=0):
    for d in ("M", "REC", "WEEDS"):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    with open(os.path.join(root, "WEEDS", "Keys_Out.IDX"), "wb") as f:
        f.write(pad("NOSUCHCATEGORY", 40))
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


def run_gvreap(binary, root, env_extra=None):
    env = dict(os.environ)
    env.update({"GVN_KEYS": KEYS, "GVN_DRIVES": "C=" + root,
                "GVN_CLOCK": "2026-12-25 10:00:00", "GVN_SCREEN": os.path.join(root, "screen.txt")})
    if env_extra:
        env.update(env_extra)
    t0 = time.perf_counter()
    p = subprocess.Popen([os.path.join(binary, "gvreap")], cwd=root, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = p.stderr.read()
    # gvreap's own usage, not that of the other children of this script.
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit("gvreap ended with %d: %s" % (p.returncode, err.decode(errors="replace")))
    cpu = usage.ru_utime + usage.ru_stime
    return wall, cpu, usage.ru_maxrss  # KiB


def recipes_found(root):
    """Recipes clipped, skipped as duplicates and kept as errors, from the log."""
    heads = (b"Total Recipes Clipped WERE!", b"Total Duplicates", b"Total errors this batch")
    n = 0
    for name in os.listdir(os.path.join(root, "REC")):
        if name.startswith("LOG_"):
            with open(os.path.join(root, "REC", name), "rb") as f:
                for line in f:
                    for h in heads:
                        if line.startswith(h):
                            n += int(line[len(h):].split()[0])
    return n


def index_records(root):
    p = os.path.join(root, "REC", "IMPORTED.IDX")
    return os.path.getsize(p) // 61 if os.path.exists(p) else 0


def grep_floor(mail):
    # Into a pipe: with its output on /dev/null grep stops at the first match.
    t0 = time.perf_counter()
    subprocess.run(["grep", "-c", "MMMMM", mail], stdout=subprocess.PIPE)
    return time.perf_counter() - t0


def make_mail(path, mb, unique):
    cmd = [sys.executable, os.path.join(SHARED, "tools", "mkmail.py"), "--out", path, "--mb", str(mb), "--seed", "1"]
    if unique:
        cmd.append("--unique")
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


REPEAT = 3  # runs of each measurement; the fastest is reported


def one_run(binary, work, label, mb, unique=False, index_titles=0, mail=None):
    if mail is None:
        mail = os.path.join(work, "mail-%g%s.txt" % (mb, "-unique" if unique else ""))
        if not os.path.exists(mail):  # kept from an earlier run with --work
            make_mail(mail, mb, unique)
    root = os.path.join(work, "drive-" + label)
    size = os.path.getsize(mail)
    floor = min(grep_floor(mail) for _ in range(REPEAT))
    # Each run on a fresh drive; the fastest counts, as other work on the
    # machine only ever slows a run down.
    wall = cpu = None
    rss = 0
    for _ in range(REPEAT):
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(root)
        make_drive(root, mail, index_titles)
        w, c, m = run_gvreap(binary, root)
        if wall is None or w < wall:
            wall, cpu = w, c
        rss = max(rss, m)
    recipes = recipes_found(root)
    r = {"label": label, "bytes": size, "wall": wall, "cpu": cpu, "rss_kib": rss,
         "recipes": recipes, "index": index_records(root), "grep": floor,
         "start_index": index_titles}
    print("%-14s %8.1f MB %7.3f s %8.1f MB/s %9.0f recipes/s  peak %6.1f MB  "
          "grep -c MMMMM %6.3f s (%6.0f MB/s)  index %d titles"
          % (label, size / 1e6, wall, size / 1e6 / wall, recipes / wall, rss / 1024.0,
             floor, size / 1e6 / floor, r["index"]), flush=True)
    return r, mail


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
    """Runs gvamend headless on the drive at `root`; returns its wall time."""
    env = dict(os.environ)
    env.update({"GVN_KEYS": keys, "GVN_DRIVES": "C=" + root, "GVN_CLOCK": "2026-12-25 10:00:00"})
    t0 = time.perf_counter()
    p = subprocess.run([os.path.join(binary, "gvamend")], cwd=root, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - t0
    if p.returncode != 0:
        sys.exit("gvamend failed: %s" % p.stderr.decode(errors="replace"))
    return wall


def editor_walk(binary, work, mb):
    """Seconds gvamend takes to skip with Alt-N through every record of an
    Others file of `mb` MB, the fastest of REPEAT runs; the records; cp's time."""
    root = os.path.join(work, "amend-%g" % mb)
    shutil.rmtree(root, ignore_errors=True)
    for d in ("M", "REC", "WORK"):
        os.makedirs(os.path.join(root, d))
    with open(os.path.join(root, "GVN_CFG.CFG"), "wb") as f:
        f.write(config_record("C:\\M", "C:\\REC"))
    src = os.path.join(root, "REC", "OT__1225.26")
    n = others_records(src, mb)
    open(os.path.join(root, "REC", "IMPORTED.IDX"), "wb").close()  # a listing that stays as it is
    keys = "Enter Enter Down Down Enter " + "Alt-N " * n + "N"
    best = min(run_gvamend(binary, root, keys) for _ in range(REPEAT))
    copy = os.path.join(root, "copy.tmp")
    t0 = time.perf_counter()
    subprocess.run(["cp", src, copy], check=True)
    cp_wall = time.perf_counter() - t0
    os.remove(copy)
    return best, n, cp_wall


def editor_convert(binary, work, n, index_titles):
    """Seconds gvamend takes to convert (F9) and save `n` Others records
    against a title index of `index_titles` titles, the fastest of REPEAT runs."""
    root = os.path.join(work, "convert-%d" % n)
    best = None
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
        wall = run_gvamend(binary, root, keys)
        with open(os.path.join(root, "REC", "MMCONVRT.GVN"), "rb") as f:
            if f.read().count(b"\r\nMMMMM\r\n") != n:
                sys.exit("gvamend converted fewer than %d records" % n)
        best = wall if best is None else min(best, wall)
    return best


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
    ap.add_argument("--editor", action="store_true",
                    help="time gvamend skipping through every record of 10 MB and 20 MB "
                    "(0.5 and 1 MB with --quick) instead")
    ap.add_argument("--repeat", type=int, help="runs of each measurement, the fastest reported "
                    "(default 3; 1 with --quick)")
    a = ap.parse_args()
    global REPEAT
    REPEAT = max(1, a.repeat or (1 if a.quick else 3))
    binary = os.path.abspath(a.bin)
    if a.shared:
        global SHARED
        SHARED = a.shared
    work = a.work or tempfile.mkdtemp(prefix="gvreap-bench-")
    os.makedirs(work, exist_ok=True)
    try:
        if a.editor:
            sizes = (0.5, 1) if a.quick else (10, 20)
            walks = [editor_walk(binary, work, mb) for mb in sizes]
            for mb, (wall, n, cp_wall) in zip(sizes, walks):
                print("gvamend %5.1f MB: %6d records skipped in %.3f s, %.1f us a record, "
                      "%.0f x cp" % (mb, n, wall, 1e6 * wall / n, wall / max(cp_wall, 1e-6)))
            (w1, n1, _), (w2, n2, _) = walks
            print("per-record cost, large file / small file: %.2f" % ((w2 / n2) / (w1 / n1)))
            titles = 1000 if a.quick else 100000
            c100 = editor_convert(binary, work, 100, titles)
            c1000 = editor_convert(binary, work, 1000, titles)
            print("gvamend F9 with %d indexed titles: 100 records %.3f s, 1000 records %.3f s, "
                  "ratio %.1f" % (titles, c100, c1000, c1000 / c100))
            return
        small, small_mail = one_run(binary, work, "small", a.mb)
        runs = [small]
        if a.quick:
            idx, _ = one_run(binary, work, "indexed", a.mb, index_titles=1000, mail=small_mail)
            runs.append(idx)
        else:
            big, _ = one_run(binary, work, "big", a.big)
            uniq, uniq_mail = one_run(binary, work, "unique", a.mb, unique=True)
            idx, _ = one_run(binary, work, "indexed", a.mb, unique=True, index_titles=a.index,
                             mail=uniq_mail)
            runs += [big, uniq, idx]
            print("big/small time ratio %.2f (size ratio %.2f)"
                  % (big["wall"] / small["wall"], big["bytes"] / small["bytes"]))
            per_empty = uniq["wall"] / max(uniq["recipes"], 1)
            per_full = idx["wall"] / max(idx["recipes"], 1)
            print("per-recipe cost with %d indexed titles / with an empty index: %.2f"
                  % (a.index, per_full / per_empty))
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
    finally:
        if not a.work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
