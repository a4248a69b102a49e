#!/usr/bin/env python3
"""Keeps third-party recipe text out of the kept fuzz corpora.

  tests/fuzz/own_text.py [--shared ../shared] CORPUS_DIR...

A line of a corpus input that stands (blanks trimmed) in a file of ../shared/data/recipes has
its words replaced by letters of our own, word by word, the same word always by the same
letters, so the layout, the line lengths and the markers the programs look for (the words of
the programs' own texts and of the fuzz dictionaries) stay as they were. Run it from the
checkout's top over every corpus a fuzzing run has added to; then replay the corpora.
"""
import argparse
import hashlib
import os
import re
import subprocess


def kept_words():
    words = set()
    tracked = subprocess.check_output(["git", "ls-files"], text=True).split("\n")
    for p in tracked:
        if not p or "/fuzz/" in p and "corpus" in p:
            continue
        if p.endswith(".dict"):
            with open(p, "rb") as f:
                words.update(w.lower() for w in re.findall(rb"[A-Za-z]+", f.read()))
        elif re.search(r"\.(cpp|h)$", p) and "/tests/" not in p and "/fuzz/" not in p \
                and not p.startswith("tests/"):
            with open(p, "rb") as f:
                for lit in re.findall(rb'"((?:[^"\\\n]|\\.)*)"', f.read()):
                    words.update(w.lower() for w in re.findall(rb"[A-Za-z]+", lit))
    return words


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--shared", default="../shared")
    ap.add_argument("dirs", nargs="+")
    a = ap.parse_args()
    recipes = os.path.join(a.shared, "data", "recipes")
    real = set()
    for name in os.listdir(recipes):
        with open(os.path.join(recipes, name), "rb") as f:
            real.update(l.strip() for l in f.read().split(b"\n") if len(l.strip()) >= 12)
    keep = kept_words()

    def ours(m):
        w = m.group(0)
        if w.lower() in keep:
            return w
        h = int(hashlib.sha1(w.lower()).hexdigest(), 16)
        r = bytes(b"aeioubdfgklmnprstv"[(h >> (5 * i)) % 18] for i in range(len(w)))
        if w.isupper():
            return r.upper()
        return r[:1].upper() + r[1:] if w[:1].isupper() else r

    files = lines = 0
    for d in a.dirs:
        for dp, _, names in os.walk(d):
            for name in names:
                p = os.path.join(dp, name)
                with open(p, "rb") as f:
                    parts = f.read().split(b"\n")
                n = 0
                for i, l in enumerate(parts):
                    if l.strip() in real:
                        new = re.sub(rb"[A-Za-z]+", ours, l)
                        n += new != l
                        parts[i] = new
                if n:
                    with open(p, "wb") as f:
                        f.write(b"\n".join(parts))
                    files += 1
                    lines += n
    print(f"{lines} lines in {files} inputs made our own")


if __name__ == "__main__":
    main()
