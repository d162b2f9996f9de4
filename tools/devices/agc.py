#!/usr/bin/env python3
"""Mill AGC: sends target frames of 12 bytes: '%', four characters for channel 0
(d1 d2 d3 d4 = d1.d2d3d4 mm), four for channel 1, three bytes the station ignores.

    agc.py --port COM26 --targets 5.000/4.980,5.010/4.990 --interval 0.5
    agc.py --port COM26 --targets 5.000/4.980 --junk xy --split --wait-trigger --count 1

--junk puts bytes in front of each frame, --split sends each frame in two writes.
Targets are sent in turn, --count frames in all (-1: repeat for ever).

--faults P damages each frame with chance P, drawn from --seed: one byte lost
("drop"), the frame cut short ("cut"), a burst of junk in front of it ("burst", no
'%' in it) or extra bytes after it ("long"). The frame after a damaged one goes out
whole with nothing in front: a frame that lost a digit is completed by the bytes
that follow it, and only the next frame's mark shows that it was cut short. The
last frame is always whole. --record keeps every byte sent.
"""

import argparse
import os
import random
import select
import time

import ptylink


def target_chars(mm):
    text = "%.3f" % mm
    return (text[0] + text[2:5]).encode("ascii")


def frame(t0, t1, filler=b"000"):
    return b"%" + target_chars(t0) + target_chars(t1) + filler


FAULTS = ("drop", "cut", "burst", "long")


def junk(rng, count, allowed):
    return bytes(rng.choice(allowed) for _ in range(count))


def damage(data, kind, rng):
    """One frame's bytes after the named fault."""
    if kind == "drop":
        at = rng.randrange(len(data))
        return data[:at] + data[at + 1:]
    if kind == "cut":
        return data[:rng.randrange(1, len(data))]
    no_mark = [b for b in range(256) if b != ord("%")]
    if kind == "burst":
        return junk(rng, rng.randrange(2, 41), no_mark) + data
    return data + junk(rng, rng.randrange(1, 7), no_mark)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", required=True)
    p.add_argument("--targets", default="5.000/4.980", help="pairs ch0/ch1, comma separated")
    p.add_argument("--interval", type=float, default=0.5)
    p.add_argument("--count", type=int, default=-1)
    p.add_argument("--junk", default="")
    p.add_argument("--split", action="store_true")
    p.add_argument("--wait-trigger", action="store_true")
    p.add_argument("--faults", type=float, default=0.0, help="chance that a frame is damaged")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--record", help="file that receives every byte sent, as sent")
    opts = p.parse_args()

    if opts.faults and opts.junk:
        p.error("--faults and --junk: the frame after a damaged one goes out with nothing in front")
    pairs = [tuple(float(v) for v in pair.split("/")) for pair in opts.targets.split(",")]
    # Four characters hold d.ddd: anything else would not be a frame the AGC sends.
    if any(len(pair) != 2 or not all(0 <= v < 9.9995 for v in pair) for pair in pairs):
        p.error("--targets: pairs ch0/ch1 of 0.000 .. 9.999 mm")
    ptylink.stop_on_sigterm()
    rng = random.Random(opts.seed)
    record = open(opts.record, "ab", buffering=0) if opts.record else None
    link = ptylink.PtyLink(opts.port)
    ptylink.announce(link)
    if opts.wait_trigger:
        select.select([link.master], [], [])
        os.read(link.master, 256)
    sent = 0
    damaged = False
    while opts.count < 0 or sent < opts.count:
        data = opts.junk.encode("latin-1") + frame(*pairs[sent % len(pairs)])
        last = opts.count >= 0 and sent == opts.count - 1
        if not damaged and not last and rng.random() < opts.faults:
            data = damage(data, rng.choice(FAULTS), rng)
            damaged = True
        else:
            damaged = False
        if record:
            record.write(data)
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
