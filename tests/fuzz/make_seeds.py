#!/usr/bin/env python3
"""Seed inputs for the session fuzz targets (tests/fuzz/session.h): small hand-made files of
what each program reads, an earlier run's outputs, and mail from ../shared/tools/mkmail.py.

  make_seeds.py --out DIR [--shared ../shared]

writes DIR/<target>/<seed> for gvnews_fuzz, gvpkt_fuzz, gvmend_fuzz, gvscrub_fuzz, gvchop_fuzz
and gvparcel_fuzz; the fuzzer then merges them into a target's kept corpus.
"""
import argparse
import os
import subprocess
import sys
import tempfile

SEP = b"\n--FILE--\n"
# Indices into the key table of session.cpp.
ENTER, ESC, SPACE, Y, N, K1, K2, K3, K4, R, L, Q = range(12)
T100, T151 = 20, 21
POLL2_CTRL_C = 23


def crlf(lines):
    return b"".join(l.encode("cp437") + b"\r\n" for l in lines)


def seed(flags, keys, *parts):
    """Flags byte and keys, then the parts: None is an empty part, and the
    input stops after the last part that is not None."""
    parts = list(parts)
    while parts and parts[-1] is None:
        parts.pop()
    return bytes([flags]) + bytes(keys) + b"".join(SEP + (p or b"") for p in parts)


def mkmail(shared, messages, seed_no):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "mail.txt")
        subprocess.run([sys.executable, os.path.join(shared, "tools", "mkmail.py"), "--out", path,
                        "--messages", str(messages), "--seed", str(seed_no)], check=True,
                       stdout=subprocess.DEVNULL)
        with open(path, "rb") as f:
            return f.read()


def article(sender, subject, body, date="Date: Tue, 12 Mar 1996 10:11:12 GMT"):
    return ["Path: news.example.com!not-for-mail", "From: " + sender, "Newsgroups: rec.food.recipes",
            "Subject: " + subject, date, "Lines: 12", ""] + body + ["=" * 50]


BODY = ["Here is the one I promised.", "", "      Title: Plain Bread", " Categories: Breads",
        "      Yield: 1 loaf", "", "      3 c  flour", "      1 t  salt", "", "  Mix and bake.", "",
        "MMMMM"]


def news_seeds():
    a = crlf(article("ann@example.com (Ann Baker)", "Bread", BODY) +
             article('"Bill Carter" <bill@example.com>', "REQUEST for pie", ["Anyone?"]) +
             article("Dora Evans <dora@example.com>", "Soup", ["\fA form feed line."] + BODY[:6],
                     date="Date: Wed 13 Mar 1996"))
    b = crlf(["Path: x!y", "Reply-To: reply@example.com", "From: " + "x" * 90, "Subject: " + "s" * 85,
              "Lines: 3", ""] + ["z" * 120] * 6 + ["=" * 60])
    old = crlf(["=" * 75, " BBS: INTERNET ** ", "Date: 12 Mar 1996 10:11:12 GMT        Number: 01",
                "From: Ann Baker                     Refer#: 0000",
                "  To: ALL                           Recvd: YES",
                "Subj: Bread                          Conf: rec.food.recipes", "-" * 75, "",
                "Here is the one I promised.", "", " * Origin: *** INTERNET ***(ann@example.com)", ""])
    return {"articles": seed(3, [K1, SPACE, SPACE, SPACE, SPACE], b"", None, a, b, old),
            "one": seed(3, [K1, SPACE, SPACE], b"", None, a),
            "badkey": seed(3, [K4, K2, K1, SPACE], b"", None, b, a)}


def goldEd(conf, frm, to, subj, body, origin=True):
    top = "\u2500 " + conf + " "
    top += "\u2500" * (79 - len(top))
    lines = [top, " Msg  : 1 of 40", (" From : " + frm).ljust(43) + " 1:123/456".ljust(17) + "12 Mar 96  10:11:12",
             (" To   : " + to).ljust(60) + "12 Mar 96  10:12:00", " Subj : " + subj,
             "\u2500" * 79] + body
    if origin:
        lines.append(" * Origin: The Kitchen Table (1:123/456)")
    return lines


def pkt_seeds():
    a = crlf(goldEd("COOKING", "Ann Baker", "All", "Bread", BODY) +
             goldEd("RECIPES", "Bill Carter", "Ann Baker", "Pie", ["No origin here"], origin=False) +
             ["\f" + goldEd("BBQ", "Dora", "All", "Ribs", ["Slow and low."])[0]] +
             goldEd("BBQ", "Dora", "All", "Ribs", ["Slow and low."])[1:])
    b = crlf(["\u2500 SHORT " + "\u2500" * 10, " Msg  : x"] + goldEd("X", "Y", "Z", "W", ["=" * 75])[:3])
    return {"saves": seed(3, [ENTER, ENTER], b"", None, a, b),
            "named": seed(3, [K1, K2, ENTER, ENTER], b"", None, b, a)}


QB = ["Title: Quick Rolls", "Categories: Breads", "Servings: 12", "", "2 c flour", "", "Bake.",
      "-End Recipe Export-", "Title: No End Here", "", "1 egg"]
OTHERS = ["***START Others 12-25-1996", "Old Soup", "", "water", "***END", "--MM Gumbo", "okra", "---",
          "---START", "Stew", "---END"]


def mend_seeds(mail):
    a = crlf(["Chatter before the first recipe"] + QB)
    b = mail + crlf(OTHERS)
    old = crlf(["MMMMM----- Meal-Master * 12-25-2026 10:00:00", "", "      Title: Kept", "", "MMMMM"])
    keys = [K1, ENTER, N, K4, ENTER]
    return {"mixed": seed(3, keys, b"", None, a, b, None),
            "styles": seed(3, [K1, ENTER, Y, K4, Y, Y, ENTER], b"", None, b, a, b"", old, b""),
            "quiz": seed(3, [K1, ENTER, Y, K3, N, ENTER], b"", None, crlf(OTHERS + QB), a)}


def scrub_seeds(mail):
    a = mail[:3000] + b"\x1a" + mail[3000:5000] + b"\x1a"
    return {"damaged": seed(3, [Y, ENTER], b"", None, a, b"clean text\r\n"),
            "kept_bad": seed(3, [Y, ENTER], b"", None, a, a, b"an older .BAD\r\n"),
            "twice": seed(3, [N, ENTER], b"", None, b"\x1a" * 3, b"x\x1a" * 2100)}


def chop_seeds(mail):
    lines = ["line %d" % i for i in range(1, 100)] + ["  MMMMM  "] + ["after %d" % i for i in range(60)]
    return {"boundary": seed(3, [T100, ENTER, ENTER], b"", None, crlf(lines), b"old tail\r\n"),
            "mail": seed(3, [T151, ENTER, ENTER], b"", None, mail),
            "short": seed(3, [T100, ENTER], b"", None, crlf(lines[:50]))}


def parcel_seeds(mail):
    piece = mail[:1500]
    piece = piece[:piece.rfind(b"\r\n") + 2]
    vol = b"C:\\M\\OLD.TXT size  1500\r\n"
    log = b"Open LOG 12-24-2026 @ 10:00:00\r\n"
    recipes = mail + crlf(QB + ["MMMMM", "OPENED FOR OUTPUT BY GVN"])
    # A session that ended while its archiver ran: the volume file closed,
    # the archive made (as the stand-ins pack one: name, size, bytes).
    closed = vol + b"CLOSE ZipFile C:\\WORK\\SPLIT\\ZIP\\NMail001.ZIP on 12-24-2026 @ 10:00:00\r\n"
    archive = b"".join(n + b"\n" + str(len(b)).encode() + b"\n" + b for n, b in
                       ((b"mail_Vol.001", closed), (b"NMail001", piece)))
    return {"netmail": seed(3, [N, K1, ENTER], b"", None, mail, crlf(BODY)),
            "resume": seed(3, [N, K1, L], b"", None, mail, mail[:600], piece, None, vol, log),
            "recipes": seed(3, [R, K2, ENTER], b"", None, recipes, b"short", None, piece),
            "ctrl_c": seed(3, [N, K3, POLL2_CTRL_C], b"", None, mail, mail),
            "zip_fails": seed(15, [N, K1, ENTER], b"", None, mail, mail, piece),
            "zips": seed(11, [N, K1, ENTER], b"", None, mail, mail, piece),
            "zip_there": seed(3, [N, K1, ENTER], b"", None, mail, mail, piece, None, closed, log, archive),
            "zip_damaged": seed(3, [N, K1, ENTER], b"", None, mail, mail, piece, None, closed, log, archive[:-9])}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--shared", default=os.path.join(os.path.dirname(__file__), "..", "..", "..", "shared"))
    args = ap.parse_args()
    mail = mkmail(args.shared, 4, 7)
    for target, seeds in {"gvnews_fuzz": news_seeds(), "gvpkt_fuzz": pkt_seeds(),
                          "gvmend_fuzz": mend_seeds(mail), "gvscrub_fuzz": scrub_seeds(mail),
                          "gvchop_fuzz": chop_seeds(mail), "gvparcel_fuzz": parcel_seeds(mail)}.items():
        d = os.path.join(args.out, target)
        os.makedirs(d, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
