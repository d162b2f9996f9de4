#!/usr/bin/env python3
"""Measuring probe: streams 3-byte frames (high, low, high XOR low) of a voltage
profile at a given rate. The reading is volts * 32768 / 10 (0 .. 19.9997 V).

    probe.py --port COM21 --profile const:2.5 --rate 125
    probe.py --port COM21 --profile ramp:1:9:10 --noise 0.01 --drop 0.01 --badcheck 0.01
    probe.py --port COM21 --profile file:volts.txt --wait-trigger --count 500

--wait-trigger holds the stream back until the station sends any byte (a real
probe never listens; tests use it to start at a known moment). --count ends the
stream after so many frames; the line then stays quiet, or with --then carries
what a broken probe or line sends from then on, at the same pace: "garbage" (bytes
that never line up into a frame) or "badcheck" (the frames, each with one bit of its
check byte wrong), "exit": the program ends at once as if killed, leaving its
link behind, and the station's side of the line is hung up; or "hangup:S": the line
hangs up and its link is gone for S seconds (a cable pulled, a converter reset),
then the probe is back on a new line under the same name and streams again. --record keeps a copy of
every byte sent, faults included, so a test can decode the same stream itself.
--max-backlog B drops whole frames while the line holds B or more bytes the station
has not read (a station not yet listening, or stalled): without it the stream waits
for room, and a station that opens the port and purges it can cut a frame in two.
A frame dropped so is neither sent nor recorded.
"""

import argparse
import fcntl
import math
import os
import random
import select
import struct
import termios
import time

import ptylink


def parse_profile(text):
    kind, _, rest = text.partition(":")
    args = rest.split(":") if rest else []
    if kind == "const":
        v = float(args[0])
        return lambda i, t: v
    if kind == "ramp":
        v0, v1, seconds = float(args[0]), float(args[1]), float(args[2])
        return lambda i, t: v0 + (v1 - v0) * ((t % seconds) / seconds)
    if kind == "sine":
        mean, amp, period = float(args[0]), float(args[1]), float(args[2])
        return lambda i, t: mean + amp * math.sin(2 * math.pi * t / period)
    if kind == "file":
        with open(rest) as f:
            values = [float(line) for line in f if line.strip()]
        return lambda i, t: values[i % len(values)]
    raise ValueError("unknown profile %r" % text)


def frame_of(volts):
    reading = max(0, min(0xFFFF, int(round(volts * 32768 / 10))))
    hi, lo = reading >> 8, reading & 0xFF
    return bytes([hi, lo, hi ^ lo])


def damage(frame, rng, opts):
    """Applies the configured line faults to one frame."""
    out = bytearray(frame)
    if rng.random() < opts.badcheck:
        out[2] ^= 1 << rng.randrange(8)
    if rng.random() < opts.drop:
        del out[rng.randrange(3)]
    if rng.random() < opts.noise:
        out[0:0] = bytes([rng.randrange(256)])
    return bytes(out)


def garbage(rng):
    """Three bytes that fail the check wherever a frame is looked for: data bytes
    from 0x20 and 0x40, checks 0x55."""
    return bytes([rng.choice((0x20, 0x40)), rng.choice((0x20, 0x40)), 0x55])


def bad_check(frame, rng):
    out = bytearray(frame)
    out[2] ^= 1 << rng.randrange(8)
    return bytes(out)


def unread_bytes(link):
    """Bytes waiting on the station's side of the line."""
    return struct.unpack("i", fcntl.ioctl(link.slave, termios.FIONREAD, b"\0\0\0\0"))[0]


def parse_then(text):
    kind, _, seconds = text.partition(":")
    if kind == "hangup" and seconds:
        return kind, float(seconds)
    if kind in ("silent", "garbage", "badcheck", "exit") and not seconds:
        return kind, 0.0
    raise argparse.ArgumentTypeError("unknown fault %r" % text)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", required=True, help="COM name to link, e.g. COM21")
    p.add_argument("--profile", default="const:2.5")
    p.add_argument("--rate", type=float, default=125.0, help="frames per second")
    p.add_argument("--count", type=int, default=-1, help="frames to send (-1: no end)")
    p.add_argument("--noise", type=float, default=0.0, help="chance of a junk byte before a frame")
    p.add_argument("--drop", type=float, default=0.0, help="chance of losing one byte of a frame")
    p.add_argument("--badcheck", type=float, default=0.0, help="chance of a wrong check byte")
    p.add_argument("--then", type=parse_then, default=("silent", 0.0),
                   help="what follows the --count frames: silent, garbage, badcheck, exit or hangup:S")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--wait-trigger", action="store_true")
    p.add_argument("--record", help="file that receives every byte sent, as sent")
    p.add_argument("--max-backlog", type=int, default=0,
                   help="drop whole frames while the station has this many bytes unread (0: wait)")
    opts = p.parse_args()

    ptylink.stop_on_sigterm()
    profile = parse_profile(opts.profile)
    record = open(opts.record, "ab", buffering=0) if opts.record else None
    rng = random.Random(opts.seed)
    link = ptylink.PtyLink(opts.port)
    ptylink.announce(link)

    if opts.wait_trigger:
        while True:
            r, _, _ = select.select([link.master], [], [])
            if os.read(link.master, 256):
                break
    start = time.monotonic()
    sent = 0
    period = 1.0 / opts.rate if opts.rate > 0 else 0.0
    then, gap = opts.then
    while opts.count < 0 or sent < opts.count or then in ("garbage", "badcheck", "hangup"):
        t = sent * period
        if then == "hangup" and sent == opts.count:
            link.close()
            time.sleep(gap)
            link = ptylink.PtyLink(opts.port)
            start = time.monotonic() - t
        if opts.count < 0 or sent < opts.count or then == "hangup":
            data = damage(frame_of(profile(sent, t)), rng, opts)
        elif then == "garbage":
            data = garbage(rng)
        else:
            data = bad_check(frame_of(profile(sent, t)), rng)
        if opts.max_backlog <= 0 or unread_bytes(link) < opts.max_backlog:
            if record:
                record.write(data)
            os.write(link.master, data)
        sent += 1
        delay = start + sent * period - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        # Drain what the station writes, so its writes never block.
        while select.select([link.master], [], [], 0)[0]:
            os.read(link.master, 256)
    if then == "exit":
        os._exit(0)
    while True:
        select.select([link.master], [], [])
        os.read(link.master, 256)


if __name__ == "__main__":
    main()
