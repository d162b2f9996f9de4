"""A pseudo-terminal that a Wine program sees as a COM port.

The slave side is linked as $WINEPREFIX/dosdevices/comN, so `\\\\.\\COMN` opens
it; the device simulator talks on the master side. A pty carries no parity and
no baud rate: only the bytes cross.

A small keeper process in its own session takes the slave as its controlling
terminal first. Otherwise the wineserver (a session leader without a terminal)
would acquire it when the station opens the port, and get a SIGHUP when the
simulator goes away.
"""

import atexit
import os
import signal
import subprocess
import sys
import tty

_KEEPER = r"""
import os, signal, sys
signal.signal(signal.SIGHUP, signal.SIG_IGN)
fd = os.open(sys.argv[1], os.O_RDWR)
sys.stdout.write("held\n"); sys.stdout.flush()
sys.stdin.read()
"""


def wine_prefix():
    prefix = os.environ.get("WINEPREFIX")
    if prefix:
        return prefix
    home = os.environ.get("VORNA_HOME", os.path.expanduser("~/.local/share/vorna"))
    return os.path.join(home, "wineprefix")


def dosdevice_path(port):
    """COM21 -> <prefix>/dosdevices/com21"""
    name = port.lower()
    if not name.startswith("com") or not name[3:].isdigit():
        raise ValueError("port must look like COM21: %r" % port)
    return os.path.join(wine_prefix(), "dosdevices", name)


def windows_path(unix_path):
    """Wine maps drive Z: to the Unix root."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class PtyLink:
    """Owns the pty pair, the keeper and the comN link; close() undoes all three."""

    def __init__(self, port):
        self.port = port.upper()
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.slave_name = os.ttyname(self.slave)
        self._keeper = subprocess.Popen(
            [sys.executable, "-c", _KEEPER, self.slave_name],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, start_new_session=True)
        self._keeper.stdout.readline()
        self.link = dosdevice_path(self.port)
        os.makedirs(os.path.dirname(self.link), exist_ok=True)
        if os.path.islink(self.link):
            os.unlink(self.link)
        os.symlink(self.slave_name, self.link)
        self._closed = False
        atexit.register(self.close)

    def close(self):
        if self._closed:
            return
        self._closed = True
        try:
            if os.path.islink(self.link) and os.readlink(self.link) == self.slave_name:
                os.unlink(self.link)
        except OSError:
            pass
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass
        try:
            self._keeper.stdin.close()
            self._keeper.wait(timeout=5)
        except Exception:
            self._keeper.kill()


def announce(link):
    """The harness waits for this line before it starts the program under test."""
    sys.stdout.write("READY %s %s\n" % (link.port, link.slave_name))
    sys.stdout.flush()


def stop_on_sigterm():
    def handler(signum, frame):
        raise SystemExit(0)
    signal.signal(signal.SIGTERM, handler)
    signal.signal(signal.SIGINT, handler)
