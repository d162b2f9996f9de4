#!/usr/bin/env python3
"""Mill AGC: sends target frames of 12 bytes: '%', four characters for channel 0
(d1 d2 d3 d4 = d1.d2d3d4 mm), four for channel 1, three bytes the station ignores.

    agc.py --port COM26 --targets 5.000/4.980,5.010/4.990 --interval 0.5
    agc.py --port COM26 --targets 5.000/4.980 --junk xy --split --wait-trigger --count 1

--junk puts bytes in front of each frame, --split sends each frame in two writes.
Targets are sent in turn, --count frames in all (-1: repeat for ever).
"""

import argparse
import os
import select
import time

import ptylink


def target_chars(mm):
    text = "%.3f" % mm
    return (text[0] + text[2:5]).encode("ascii")


def frame(t0, t1, filler=b"000"):
    return b"%" + target_chars(t0) + target_chars(t1) + filler


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", required=True)
    p.add_argument("--targets", default="5.000/4.980", help="pairs ch0/ch1, comma separated")
    p.add_argument("--interval", type=float, default=0.5)
    p.add_argument("--count", type=int, default=-1)
    p.add_argument("--junk", default="")
    p.add_argument("--split", action="store_true")
    p.add_argument("--wait-trigger", action="store_true")
    opts = p.parse_args()

    pairs = [tuple(float(v) for v in pair.split("/")) for pair in opts.targets.split(",")]
    # Four characters hold d.ddd: anything else would not be a frame the AGC sends.
    if any(len(pair) != 2 or not all(0 <= v < 9.9995 for v in pair) for pair in pairs):
        p.error("--targets: pairs ch0/ch1 of 0.000 .. 9.999 mm")
    ptylink.stop_on_sigterm()
    link = ptylink.PtyLink(opts.port)
    ptylink.announce(link)
    if opts.wait_trigger:
        select.select([link.master], [], [])
        os.read(link.master, 256)
    sent = 0
    while opts.count < 0 or sent < opts.count:
        data = opts.junk.encode("latin-1") + frame(*pairs[sent % len(pairs)])
        if opts.split:
            os.write(link.master, data[:5])
            time.sleep(0.05)
            os.write(link.master, data[5:])
        else:
            os.write(link.master, data)
        sent += 1
        time.sleep(opts.interval)
    while True:
        select.select([link.master], [], [])
        os.read(link.master, 256)


if __name__ == "__main__":
    main()
