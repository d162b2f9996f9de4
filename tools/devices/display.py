#!/usr/bin/env python3
"""LED display receiver: decodes the station's messages, an address byte
(0xA0 + code, sent with mark parity) and two BCD data bytes (space parity):
integer part and tenths, hundredths and thousandths.

    display.py --port COM25 --record /tmp/disp.txt

A pty carries no parity, so an address is recognised by its value (0xA0 and
above) where a message starts; the two bytes after an address are data whatever
their value, since 10 mm and more put the integer part's low 4 bits (10..15) in the
first nibble. --record writes one line per message:
"<address hex> <data hex> <data hex> <thickness>", the integer nibble read as 0..15,
the thickness "invalid" when a decimal digit is not decimal; bytes that fit no
message are written as "stray <hex>".

--chatter S: the screens talk back, which they never should (a miswired line, a
screen echoing): bursts of random bytes from seed S go to the station all the time.
"""

import argparse
import os
import random
import select
import time

import ptylink


MESSAGE_GAP = 0.5


def decode(d1, d2):
    digits = [d1 >> 4, d1 & 0xF, d2 >> 4, d2 & 0xF]
    if any(d > 9 for d in digits[1:]):
        return "invalid"
    return "%d.%d%d%d" % tuple(digits)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", required=True)
    p.add_argument("--record")
    p.add_argument("--chatter", type=int, help="seed of the junk sent back to the station")
    opts = p.parse_args()

    ptylink.stop_on_sigterm()
    record = open(opts.record, "a", buffering=1) if opts.record else None
    link = ptylink.PtyLink(opts.port)
    ptylink.announce(link)
    message = []
    started = 0.0
    rng = random.Random(opts.chatter) if opts.chatter is not None else None
    if rng:
        os.set_blocking(link.master, False)
    while True:
        readable, _, _ = select.select([link.master], [], [], 0.02 if rng else None)
        if rng:
            burst = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 65)))
            try:
                os.write(link.master, burst)
            except BlockingIOError:
                pass  # nobody reads the line (the port is closed): the junk is lost
        if not readable:
            continue
        now = time.monotonic()
        for b in os.read(link.master, 256):
            # The data follow their address within the station's 20 ms gap; an
            # address left without them this long was a broken message.
            if message and now - started > MESSAGE_GAP:
                if record:
                    record.write("stray %s\n" % bytes(message).hex())
                message = []
            if b >= 0xA0 and not message:
                message = [b]
                started = now
                continue
            if not message:
                if record:
                    record.write("stray %02x\n" % b)
                continue
            message.append(b)
            if len(message) == 3:
                line = "%02x %02x %02x %s" % (message[0], message[1], message[2], decode(message[1], message[2]))
                if record:
                    record.write(line + "\n")
                else:
                    print(line, flush=True)
                message = []


if __name__ == "__main__":
    main()
