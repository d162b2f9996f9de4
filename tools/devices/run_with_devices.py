#!/usr/bin/env python3
"""Starts device simulators on pty-backed COM ports, runs a program, stops them.

    run_with_devices.py --device "probe.py --port COM21 --wait-trigger" \
                        --device "display.py --port COM25 --record {dir}/disp.txt" \
                        --env VORNA_PROBE_PORT=COM21 -- wine test.exe --gtest_filter=Probe*

Each --device is a simulator of this folder with its arguments; {dir} becomes a
fresh scratch folder, also given to the program as VORNA_DEVICE_DIR (Unix path)
and VORNA_DEVICE_DIR_WIN (the same folder as Wine sees it, on Z:). The program
starts once every simulator has linked its port; the exit code is the program's.
"""

import argparse
import os
import select
import shlex
import shutil
import subprocess
import sys
import tempfile

import ptylink

HERE = os.path.dirname(os.path.abspath(__file__))


def start_device(command_line, scratch):
    words = shlex.split(command_line.replace("{dir}", scratch))
    script = words[0] if os.path.isabs(words[0]) else os.path.join(HERE, words[0])
    proc = subprocess.Popen([sys.executable, script] + words[1:], stdout=subprocess.PIPE,
                            text=True)
    ready, _, _ = select.select([proc.stdout], [], [], 15)
    line = proc.stdout.readline() if ready else ""
    if not line.startswith("READY"):
        proc.kill()
        raise RuntimeError("device did not start: %s (%r)" % (command_line, line))
    proc.command_line = command_line
    return proc


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--device", action="append", default=[])
    p.add_argument("--env", action="append", default=[], help="NAME=VALUE for the program")
    p.add_argument("command", nargs=argparse.REMAINDER)
    opts = p.parse_args()
    command = opts.command[1:] if opts.command[:1] == ["--"] else opts.command
    if not command:
        p.error("no program to run")

    scratch = tempfile.mkdtemp(prefix="vorna-devices-")
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", ptylink.wine_prefix())
    env["VORNA_DEVICE_DIR"] = scratch
    env["VORNA_DEVICE_DIR_WIN"] = ptylink.windows_path(scratch)
    for item in opts.env:
        name, _, value = item.partition("=")
        env[name] = value.replace("{dir}", scratch)

    devices = []
    try:
        for command_line in opts.device:
            devices.append(start_device(command_line, scratch))
        return subprocess.call(command, env=env)
    finally:
        # A device that is gone before the program ended explains failures that
        # would otherwise look like the station's.
        for proc in devices:
            if proc.poll() is not None:
                sys.stderr.write("device ended early (exit %s): %s\n" % (proc.returncode, proc.command_line))
        for proc in devices:
            proc.terminate()
        for proc in devices:
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
        if os.environ.get("VORNA_KEEP_DEVICE_DIR"):
            print("device records kept in", scratch)
        else:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
