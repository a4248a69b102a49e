#!/usr/bin/env python3
"""Benchmark of gvreap: makes saved mail with mkmail.py, clips it headless with
the default options and duplicate checking on, and prints MB/s of mail,
recipes/s and peak resident memory, beside the time of `grep -c MMMMM` over
the same file as the floor of what reading it costs, and the ratio of the two.
Cases: repeated titles, unique titles (Meal-Master conversion; with the
QuikBook conversion too), a full index, and weeding with lists of ten and of
--weeds words. Each case prints a hash of the files it wrote, to compare
builds by.

    bench/bench.py --bin build/bin               # 50 MB and 200 MB runs
    bench/bench.py --bin build/bin --mb 1 --quick  # what CI runs
"""
import argparse
import hashlib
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


def run_gvreap(binary, root, env_extra=None):
    env = dict(os.environ)
    env.update({"GVN_KEYS": KEYS, "GVN_DRIVES": "C=" + root,
                "GVN_CLOCK": "2026-12-25 10:00:00", "GVN_SCREEN": os.path.join(root, "screen.txt")})
    if env_extra:
        env.update(env_extra)
    # A child forked from this script starts with the script's resident
    # pages, which its peak keeps after exec; so gvreap is started by
    # /usr/bin/time, a small process, and its peak is the one time reports.
    cmd = [os.path.join(binary, "gvreap")]
    peak_file = os.path.join(root, "peak.txt")
    if TIME:
        cmd = [TIME, "-f", "%M", "-o", peak_file] + cmd
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=root, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = p.stderr.read()
    # gvreap's own usage, not that of the other children of this script.
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit("gvreap ended with %d: %s" % (p.returncode, err.decode(errors="replace")))
    cpu = usage.ru_utime + usage.ru_stime
    peak = usage.ru_maxrss
    if TIME:
        with open(peak_file) as f:
            peak = int(f.read().split()[-1])
        os.remove(peak_file)
    return wall, cpu, peak  # KiB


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


def one_run(binary, work, label, mb, unique=False, index_titles=0, mail=None, weeds=0,
            convert_qb=False):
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
        make_drive(root, mail, index_titles, weeds, convert_qb)
        w, c, m = run_gvreap(binary, root)
        if wall is None or w < wall:
            wall, cpu = w, c
        rss = max(rss, m)
    recipes = recipes_found(root)
    r = {"label": label, "bytes": size, "wall": wall, "cpu": cpu, "rss_kib": rss,
         "recipes": recipes, "index": index_records(root), "grep": floor,
         "start_index": index_titles, "hash": outputs_hash(root)}
    print("%-14s %8.1f MB %7.3f s (cpu %6.3f s) %8.1f MB/s %9.0f recipes/s  peak %6.1f MB  "
          "grep -c MMMMM %6.3f s (%6.0f MB/s)  ratio %5.1f  index %d titles  outputs %s"
          % (label, size / 1e6, wall, cpu, size / 1e6 / wall, recipes / wall, rss / 1024.0,
             floor, size / 1e6 / floor, wall / floor, r["index"], r["hash"]), flush=True)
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

    def cp():
        fresh()
        t0 = time.perf_counter()
        subprocess.run(["cp", os.path.join(root, "WEEDS", "BODY_OUT.IDX"),
                        os.path.join(root, "copy.idx")], check=True)
        return time.perf_counter() - t0

    floor = min(cp() for _ in range(REPEAT))
    env = dict(os.environ, GVN_DRIVES="C=" + root, GVN_CLOCK="2026-12-25 10:00:00")
    for label, keys, left in cases:
        best = None
        for _ in range(REPEAT):
            fresh()
            t0 = time.perf_counter()
            p = subprocess.run([os.path.join(binary, "gvwords")], cwd=root,
                               env=dict(env, GVN_KEYS=keys), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
            wall = time.perf_counter() - t0
            if p.returncode != 0:
                sys.exit("gvwords ended with %d: %s" % (p.returncode, p.stderr.decode(errors="replace")))
            best = wall if best is None else min(best, wall)
        size = os.path.getsize(os.path.join(root, "WEEDS", "BODY_OUT.IDX"))
        if size != 40 * left:
            sys.exit("gvwords %s: the list holds %d bytes, not %d" % (label, size, 40 * left))
        print("gvwords %-10s %6d words %7.3f s  cp of the list %6.4f s  ratio %6.0f"
              % (label, count, best, floor, best / floor), flush=True)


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
    ap.add_argument("--words", type=int, default=20000,
                    help="words in gvwords' list (0: no gvwords runs)")
    ap.add_argument("--weeds", type=int, default=20000,
                    help="words in the long weed lists, run beside lists of ten (0: none)")
    ap.add_argument("--repeat", type=int, help="runs of each measurement, the fastest reported "
                    "(default 3; 1 with --quick)")
    a = ap.parse_args()
    global REPEAT
    REPEAT = max(1, a.repeat or (1 if a.quick else 3))
    binary = os.path.abspath(a.bin)
    if a.shared:
        global SHARED
        SHARED = a.shared
    if not os.path.exists(os.path.join(SHARED, "tools", "mkmail.py")):
        print(f"{SHARED} is missing: it holds tools/mkmail.py and the real recipe files the "
              "benchmark's mail is made of; skipped")
        sys.exit(77)
    work = a.work or tempfile.mkdtemp(prefix="gvreap-bench-")
    os.makedirs(work, exist_ok=True)
    try:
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
            few, _ = one_run(binary, work, "weed 10", a.mb, mail=small_mail, weeds=10)
            many, _ = one_run(binary, work, "weed %d" % a.weeds, a.mb, mail=small_mail,
                              weeds=a.weeds)
            runs += [few, many]
            print("weeding with %d words / with 10: time ratio %.2f, outputs %s"
                  % (a.weeds, many["wall"] / few["wall"],
                     "the same" if many["hash"] == few["hash"] else "DIFFER"))
        if not a.quick:
            for r in runs:
                bound = 64 + 100 * (r["start_index"] + r["recipes"]) / 1e6
                print("%-14s peak %6.1f MB, bound %6.1f MB" % (r["label"], r["rss_kib"] / 1024.0,
                                                              bound))
        if a.words:
            words_bench(binary, work, a.words)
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
