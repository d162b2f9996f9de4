#!/usr/bin/env python3
"""Checks the import table of the station: KD2041.dll is imported by ordinal alone,
1 (close), 2 (open) and 5 (analog output), no name. Usage: check_card_imports.py OBJDUMP EXE"""
import re
import subprocess
import sys

objdump, exe = sys.argv[1:3]
text = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True).stdout

block = re.split(r"\n\s*DLL Name: ", text)
card = [b for b in block[1:] if b.split("\n", 1)[0].strip().lower() == "kd2041.dll"]
if not card:
    sys.exit(f"{exe}: KD2041.dll is not in the import table")
ordinals, names = set(), []
for line in card[0].split("\n")[2:]:
    if not line.strip():
        break
    m = re.match(r"\s*[0-9a-fA-F]+\s+(\d+)\s*(.*)$", line)
    if not m:
        continue
    member = m.group(2).strip()
    if member and member != "<none>":
        names.append(member)
    else:
        ordinals.add(int(m.group(1)))
problems = []
if names:
    problems.append(f"imported by name: {names}")
if ordinals != {1, 2, 5}:
    problems.append(f"ordinals {sorted(ordinals)}, expected [1, 2, 5]")
if problems:
    sys.exit(f"{exe}: " + "; ".join(problems))
print(f"{exe}: KD2041.dll imported by ordinals 1, 2 and 5")
