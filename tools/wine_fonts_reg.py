#!/usr/bin/env python3
"""Prints a .reg file (UTF-16LE, as regedit wants it) that makes the faces the
station names render every character its screens use: Chinese labels, digits, '-',
'℃', 'mm', '±'.
The Song faces (宋体/SimSun: the measuring screens' tiles and chart) get AR PL UMing,
a Song face that draws all of them at every size and keeps to the narrow widths the
tiles ask for. (Zen Hei draws them too but comes out wider than asked: the zero
tile's "0.0000mm" lost its unit to the ellipsis. Noto Sans CJK squeezes its glyphs
to the asked width until they cannot be read.) The sans faces of the dialogs keep
WenQuanYi Micro Hei. Neither WenQuanYi face draws everything under Wine:
Micro Hei maps '℃' to a glyph that draws nothing (the temperature tile lost its
unit), Zen Hei's embedded 12-pixel bitmaps have an empty '-' (small labels lost
their minus sign)."""
import sys

SONG = "AR PL UMing CN"
SANS = "WenQuanYi Micro Hei"
CJK_FILE = "wqy-microhei.ttc"
SUBSTITUTES = [("MS Shell Dlg", SANS), ("MS Shell Dlg 2", SANS),
               ("宋体", SONG), ("SimSun", SONG), ("新宋体", SONG), ("NSimSun", SONG),
               ("微软雅黑", SANS), ("Microsoft YaHei", SANS), ("黑体", SANS), ("SimHei", SANS)]
LINKED = ["Tahoma", "Segoe UI", "Arial", "Microsoft Sans Serif", "Courier New"]

lines = ["Windows Registry Editor Version 5.00", ""]
lines.append(r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]")
lines += [f'"{face}"="{font}"' for face, font in SUBSTITUTES]
lines.append("")
# Latin faces keep their own glyphs and fall back to the CJK font for Chinese.
lines.append(r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]")
value = CJK_FILE + "," + SANS
hexed = ",".join(f"{b:02x}" for b in (value + "\0\0").encode("utf-16le"))
lines += [f'"{face}"=hex(7):{hexed}' for face in LINKED]
lines.append("")
sys.stdout.buffer.write(b"\xff\xfe" + "\r\n".join(lines).encode("utf-16le"))
