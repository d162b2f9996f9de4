#!/usr/bin/env python3
"""LED display receiver: decodes the station's messages, an address byte
(0xA0 + code, sent with mark parity) and two BCD data bytes (space parity):
integer part and tenths, hundredths and thousandths.

    display.py --port COM25 --record /tmp/disp.txt

A pty carries no parity, so an address is recognised by its value: BCD data
bytes never reach 0xA0. --record writes one line per message:
"<address hex> <data hex> <data hex> <thickness>", the thickness "invalid" when a
digit is not decimal; bytes that fit no message are written as "stray <hex>".
"""

import argparse
import os
import select

import ptylink


def decode(d1, d2):
    digits = [d1 >> 4, d1 & 0xF, d2 >> 4, d2 & 0xF]
    if any(d > 9 for d in digits):
        return "invalid"
    return "%d.%d%d%d" % tuple(digits)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--port", required=True)
    p.add_argument("--record")
    opts = p.parse_args()

    ptylink.stop_on_sigterm()
    record = open(opts.record, "a", buffering=1) if opts.record else None
    link = ptylink.PtyLink(opts.port)
    ptylink.announce(link)
    message = []
    while True:
        select.select([link.master], [], [])
        for b in os.read(link.master, 256):
            if b >= 0xA0:
                if message and record:
                    record.write("stray %s\n" % bytes(message).hex())
                message = [b]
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
