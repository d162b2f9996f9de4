#!/usr/bin/env python3
"""X-ray generator: answers VMON, IMON, TMON and STAT, accepts VREF, IREF and ENBL.

Frames: STX, four command letters, optional argument, ';', checksum, CR LF; the
checksum is ((5 - sum of letters and argument) AND 0x3F) OR 0x40. Replies use the
same layout: a value reply is STX d d d d ';' c CR LF (9 bytes), a status reply
STX '1'|'0' ';' c CR LF (6 bytes). A frame with a wrong checksum gets no reply.

    xray.py --port COM23 --kv 35.1 --ua 60 --tmon 25 --record /tmp/xray.txt
    xray.py --port COM23 --mode split      (every reply in two writes)
    xray.py --port COM23 --mode late --delay 0.5
    xray.py --port COM23 --mode garbled    (every third reply has letters for digits)
    xray.py --port COM23 --mode silent
    xray.py --port COM23 --mode junk --faults 0.5 --seed 3

--mode junk damages each reply with chance --faults, drawn from --seed: one byte
lost, the reply cut short, a burst of junk bytes before it, or junk bytes inside
it (an over-long reply).

VREF sets the voltage that VMON reports (argument = kV * 10), IREF the current,
ENBL the tube state that STAT reports. --record writes one line per command
received: the command, its argument and "ok" or "bad-checksum".
"""

import argparse
import os
import random
import select
import threading
import time

import ptylink

STX, CR, LF = 0x02, 0x0D, 0x0A


def checksum(payload):
    return ((5 - sum(payload)) & 0x3F) | 0x40


def frame(payload):
    return bytes([STX]) + payload + b";" + bytes([checksum(payload)]) + b"\r\n"


def damage(reply, rng):
    """The reply after one fault of a noisy line."""
    kind = rng.choice(("drop", "cut", "burst", "long"))
    junk = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 21)))
    if kind == "drop":
        at = rng.randrange(len(reply))
        return reply[:at] + reply[at + 1:]
    if kind == "cut":
        return reply[:rng.randrange(1, len(reply))]
    if kind == "burst":
        return junk + reply
    at = rng.randrange(1, len(reply))
    return reply[:at] + junk + reply[at:]


class Generator:
    def __init__(self, opts):
        self.opts = opts
        self.kv10 = int(round(opts.kv * 10))
        self.ua = opts.ua
        self.tmon = opts.tmon
        self.on = opts.on
        self.replies = 0
        self.rng = random.Random(opts.seed)
        self.record = open(opts.record, "a", buffering=1) if opts.record else None

    def log(self, text):
        if self.record:
            self.record.write(text + "\n")

    def handle(self, raw):
        """raw: the bytes between STX and LF inclusive. Returns the reply or None."""
        body = raw[1:-2]  # without STX and CR LF
        if len(body) < 6 or body[-2:-1] != b";":
            self.log("malformed %s" % raw.hex())
            return None
        payload, check = body[:-2], body[-1]
        command, argument = payload[:4].decode("latin-1"), payload[4:].decode("latin-1").strip()
        good = checksum(payload) == check
        self.log("%s %s %s" % (command, argument or "-", "ok" if good else "bad-checksum"))
        if not good:
            return None
        if command == "VMON":
            return frame(b"%04d" % (self.kv10 % 10000))
        if command == "IMON":
            return frame(b"%04d" % (self.ua % 10000))
        if command == "TMON":
            return frame(b"%04d" % (self.tmon % 10000))
        if command == "STAT":
            return frame(b"1" if self.on else b"0")
        if command == "VREF" and argument.isdigit():
            self.kv10 = int(argument)
        elif command == "IREF" and argument.isdigit():
            self.ua = int(argument)
        elif command == "ENBL" and argument in ("0", "1"):
            self.on = argument == "1"
        return None

    def send(self, fd, reply):
        mode = self.opts.mode
        self.replies += 1
        if mode == "silent":
            return
        if mode == "garbled" and self.replies % 3 == 0:
            reply = reply[:1] + b"x?" + reply[3:]
        if mode == "junk" and self.rng.random() < self.opts.faults:
            reply = damage(reply, self.rng)
        if mode == "late":
            threading.Timer(self.opts.delay, os.write, (fd, reply)).start()
        elif mode == "split":
            cut = 3
            os.write(fd, reply[:cut])
            time.sleep(self.opts.delay)
            os.write(fd, reply[cut:])
        else:
            os.write(fd, reply)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", required=True)
    p.add_argument("--kv", type=float, default=35.1, help="tube voltage VMON reports")
    p.add_argument("--ua", type=int, default=60, help="tube current IMON reports")
    p.add_argument("--tmon", type=int, default=25, help="four digits TMON reports")
    p.add_argument("--on", action="store_true", help="tube on at start")
    p.add_argument("--mode", choices=["normal", "split", "late", "garbled", "silent", "junk"], default="normal")
    p.add_argument("--delay", type=float, default=0.1, help="seconds: late reply, split gap")
    p.add_argument("--faults", type=float, default=0.3, help="junk mode: chance that a reply is damaged")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--record")
    opts = p.parse_args()

    ptylink.stop_on_sigterm()
    gen = Generator(opts)
    link = ptylink.PtyLink(opts.port)
    ptylink.announce(link)
    pending = bytearray()
    while True:
        select.select([link.master], [], [])
        pending += os.read(link.master, 256)
        while True:
            start = pending.find(bytes([STX]))
            if start < 0:
                pending.clear()
                break
            end = pending.find(bytes([LF]), start)
            if end < 0:
                del pending[:start]
                break
            raw = bytes(pending[start:end + 1])
            del pending[:end + 1]
            reply = gen.handle(raw)
            if reply:
                gen.send(link.master, reply)


if __name__ == "__main__":
    main()
