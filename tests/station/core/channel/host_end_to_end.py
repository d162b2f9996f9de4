#!/usr/bin/env python3
"""The channel host against a simulated probe and a display receiver over pty-backed
COM ports: channel 0 reads a constant voltage whose calibrated thickness is known,
and the LED screens must receive that thickness for channel 0 and 0.000 for channel
1 (which has no task).

    host_end_to_end.py --host channel_host.exe --schema schema.sql --devices tools/devices --wine wine
"""

import argparse
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

PROBE_PORT = "COM31"
DISPLAY_PORT = "COM32"
# Half a micrometre above 1.000 mm, so the reading's quantisation cannot change the
# digits the screens show.
THICKNESS = 1.0005
# The screens get five messages a second per channel and the filters settle in about half a
# second; a busy PC sends fewer, so the host runs until the screens have shown what the test
# waits for, at most this long.
LONGEST_RUN_S = 150


def read_record(path):
    """The display messages recorded so far: channel 0's and channel 1's values, and strays."""
    try:
        with open(path) as f:
            lines = [line.split() for line in f if line.strip()]
    except FileNotFoundError:
        lines = []
    channel0 = [l[3] for l in lines if l[0] == "a0" and len(l) > 3]
    channel1 = [l[3] for l in lines if l[0] == "a1" and len(l) > 3]
    strays = [l for l in lines if l[0] == "stray"]
    return channel0, channel1, strays


def settled(channel0, channel1):
    return len(channel0) >= 15 and len(channel1) >= 15 and channel0[-10:] == ["1.000"] * 10


def build_database(path, schema):
    db = sqlite3.connect(path)
    with open(schema, encoding="utf-8") as f:
        db.executescript(f.read())
    db.execute("insert into vrx_probe (cp_id, cp_name, cp_type, cp_com, cp_zero_threshold, cp_zero_period)"
               " values (1, 'p', 0, ?, 0, 1)", ("%s,115200" % PROBE_PORT,))
    db.execute("insert into vrx_task (ct_channel, ct_cp_id, ct_cm_id, ct_dream_distance, ct_reality_distance)"
               " values (0, 1, -1, 1.0, 1.0)")
    db.execute("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_zero, cc_zero_offset, cc_times, cc_mf)"
               " values (1, 0, -1, 10.0, 0.0, 20, 1.0)")
    db.executemany("insert into vrx_calibration_test (cct_cc_id, cct_distance, cct_voltage) values (1, ?, ?)",
                   [(0.0, 10.0), (2.0, 5.0)])
    db.execute("insert into vrx_disp (cd_name, cd_status, cd_desc, cd_refresh, cd_com, cd_channel1, cd_channel2)"
               " values ('d', 0, '', 1, ?, 0, 1)", ("%s,9600" % DISPLAY_PORT,))
    db.commit()
    db.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", required=True)
    p.add_argument("--schema", required=True)
    p.add_argument("--devices", required=True)
    p.add_argument("--wine", default="wine")
    opts = p.parse_args()

    work = tempfile.mkdtemp(prefix="vorna-channel-host-")
    try:
        # The host reads config.mdb and config.ini next to itself: give it its own.
        host = os.path.join(work, "channel_host.exe")
        shutil.copy(opts.host, host)
        build_database(os.path.join(work, "config.mdb"), opts.schema)
        with open(os.path.join(work, "config.ini"), "w") as f:
            f.write("[SYSTEM]\r\nRecording=0\r\nXRayUseFit=0\r\n")
        volts = 10.0 * 2 ** (-THICKNESS / 2.0)  # on the line through (0 mm, 10 V), (2 mm, 5 V)
        record = os.path.join(work, "disp.txt")
        quit_file = os.path.join(work, "quit")
        sys.path.insert(0, opts.devices)
        import ptylink
        command = [sys.executable, os.path.join(opts.devices, "run_with_devices.py"),
                   # A constant reading passes the check at every byte position: the line
                   # must never hold half a frame when the host opens and purges the port.
                   "--device", "probe.py --port %s --profile const:%.6f --rate 1000 --max-backlog 3000"
                   % (PROBE_PORT, volts),
                   "--device", "display.py --port %s --record %s" % (DISPLAY_PORT, record),
                   "--", opts.wine, host, "--channels", "2", "--quit-after", str(LONGEST_RUN_S),
                   "--quit-when", ptylink.windows_path(quit_file)]
        host_run = subprocess.Popen(command)
        while host_run.poll() is None:
            if not os.path.exists(quit_file) and settled(*read_record(record)[:2]):
                open(quit_file, "w").close()
            time.sleep(0.2)
        if host_run.returncode != 0:
            print("the host ended with %d" % host_run.returncode)
            return 1
        channel0, channel1, strays = read_record(record)
        print("channel 0:", channel0[-5:], "channel 1:", channel1[-5:], "stray:", len(strays))
        failures = []
        if len(channel0) < 15 or len(channel1) < 15:
            failures.append("too few display messages: %d and %d" % (len(channel0), len(channel1)))
        if channel0[-10:] != ["1.000"] * 10:
            failures.append("channel 0 shows %s, not 1.000" % channel0[-10:])
        if any(value != "0.000" for value in channel1):
            failures.append("channel 1 without a task shows %s" % sorted(set(channel1)))
        if strays:
            failures.append("bytes outside messages: %s" % strays[:5])
        for failure in failures:
            print("FAILED:", failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
