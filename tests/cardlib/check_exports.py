#!/usr/bin/env python3
"""Checks the export table of a built card library: the five operations under the
model's names at ordinals 1, 2, 5, 21 and 22, nothing else, and an ordinal base of 1
with 22 slots. Usage: check_exports.py OBJDUMP DLL PREFIX"""
import re
import subprocess
import sys

objdump, dll, prefix = sys.argv[1:4]
text = subprocess.run([objdump, "-p", dll], check=True, capture_output=True, text=True).stdout

expected = {f"{prefix}_CloseDevice": 1, f"{prefix}_OpenDevice": 2, f"{prefix}_DA": 5,
            f"{prefix}_inb": 21, f"{prefix}_outb": 22}

section = text.split("[Ordinal/Name Pointer] Table", 1)
if len(section) != 2:
    sys.exit(f"{dll}: no export name table")
names = {}
for line in section[1].splitlines():
    m = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)\s*$", line)
    if m:
        names[m.group(2)] = int(m.group(1)) + 1  # indices count from the ordinal base 1
    elif names and not line.strip():
        break

base = re.search(r"Ordinal Base\s+(\d+)", text)
slots = re.search(r"Export Address Table\s+([0-9a-fA-F]+)", text)
problems = []
if names != expected:
    problems.append(f"exports {sorted(names.items(), key=lambda kv: kv[1])}, expected {sorted(expected.items(), key=lambda kv: kv[1])}")
if not base or base.group(1) != "1":
    problems.append("ordinal base is not 1")
if not slots or int(slots.group(1), 16) != 22:
    problems.append(f"export address table has {slots.group(1) if slots else '?'} slots, expected 22 (0x16)")
if problems:
    sys.exit(f"{dll}: " + "; ".join(problems))
print(f"{dll}: exports and ordinals as expected")
