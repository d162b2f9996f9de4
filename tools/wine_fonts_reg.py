#!/usr/bin/env python3
"""Prints a .reg file (UTF-16LE, as regedit wants it) that makes the faces the
station's dialogs name render Chinese text with the CJK font that setup installs.
Micro Hei rather than Zen Hei: Zen Hei's embedded 12-pixel bitmaps have an empty '-',
which loses the minus sign of small labels."""
import sys

CJK = "WenQuanYi Micro Hei"
CJK_FILE = "wqy-microhei.ttc"
SUBSTITUTES = ["MS Shell Dlg", "MS Shell Dlg 2", "宋体", "SimSun", "新宋体", "NSimSun",
               "微软雅黑", "Microsoft YaHei", "黑体", "SimHei"]
LINKED = ["Tahoma", "Segoe UI", "Arial", "Microsoft Sans Serif", "Courier New"]

lines = ["Windows Registry Editor Version 5.00", ""]
lines.append(r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]")
lines += [f'"{face}"="{CJK}"' for face in SUBSTITUTES]
lines.append("")
# Latin faces keep their own glyphs and fall back to the CJK font for Chinese.
lines.append(r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]")
value = CJK_FILE + "," + CJK
hexed = ",".join(f"{b:02x}" for b in (value + "\0\0").encode("utf-16le"))
lines += [f'"{face}"=hex(7):{hexed}' for face in LINKED]
lines.append("")
sys.stdout.buffer.write(b"\xff\xfe" + "\r\n".join(lines).encode("utf-16le"))
