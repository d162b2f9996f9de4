#!/usr/bin/env python3
"""Writes the resources of the customization pages' tests:

  310    a document type: menu (File: New 200, Exit 202; Edit: Copy 203), accelerators
         (Ctrl+C -> 203) and its document string (file-new name "Strip profile")
  320    a context menu (Cut 210, Paste 211)
  330    the Tools page's arguments macros (File path 400, Directory 401)
  strings 200, 201, 203 (prompt and tip), 400 "$(FilePath)", 401 "$(Dir)"
"""
import os
import sys

RC = r'''#pragma code_page(65001)
#include <windows.h>

310 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New", 200
        MENUITEM "E&xit", 202
    END
    POPUP "&Edit"
    BEGIN
        MENUITEM "&Copy", 203
    END
END

310 ACCELERATORS
BEGIN
    "C", 203, VIRTKEY, CONTROL
END

320 MENU
BEGIN
    POPUP "Strip"
    BEGIN
        MENUITEM "Cu&t", 210
        MENUITEM "&Paste", 211
    END
END

330 MENU
BEGIN
    POPUP "Macros"
    BEGIN
        MENUITEM "File path", 400
        MENUITEM "Directory", 401
    END
END

STRINGTABLE
BEGIN
    200 "Create a new document\nNew"
    201 "Open a document\nOpen"
    203 "Copy the selection\nCopy"
    310 "\nStrip\nStrip profile\n\n\nVorna.Strip\nStrip profile document"
    400 "$(FilePath)"
    401 "$(Dir)"
END
'''


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, 'test_customize_pages.rc'), 'w', encoding='utf-8') as f:
        f.write(RC)


if __name__ == '__main__':
    main()
