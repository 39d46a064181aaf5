#!/usr/bin/env python3
"""Checks the built JorvelVirtualGamepads.dll: a PE DLL of the expected
machine whose export directory is named JorvelVirtualGamepads.dll and holds
exactly the .def file's names, undecorated: DirectInput8Create and the
JorvelVirtualGamepads_ functions the header declares, all of them; and whose
import table names system DLLs only."""
import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pe import IMAGE_FILE_DLL, Image, check_imports, def_names, report  # noqa: E402

MACHINES = {"i386": 0x14C, "amd64": 0x8664}
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--def", dest="def_file", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--machine", choices=sorted(MACHINES), default="i386")
    args = parser.parse_args()

    image = Image(open(args.dll, "rb").read())
    problems = []
    if image.machine != MACHINES[args.machine]:
        problems.append(f"machine is {image.machine:#x}, not {args.machine}")
    if not image.characteristics & IMAGE_FILE_DLL:
        problems.append("not marked as a DLL")

    dll_name, exports = image.exports()
    if dll_name != "JorvelVirtualGamepads.dll":
        problems.append(f"export directory names {dll_name!r}")
    text = open(args.header, encoding="ascii").read()
    declared = re.findall(r"JORVEL_VIRTUAL_GAMEPADS_CALL\s+(JorvelVirtualGamepads_\w+)\s*\(", text)
    if not declared:
        problems.append("the header declares no function")
    expected = sorted(["DirectInput8Create"] + declared)
    if sorted(exports) != expected:
        problems.append(f"exports differ from the header: extra {sorted(set(exports) - set(expected))}, "
                        f"missing {sorted(set(expected) - set(exports))}")
    if sorted(def_names(args.def_file)) != expected:
        problems.append("the .def file and the header list different names")

    imports = check_imports(image, SYSTEM_DLLS, problems)

    return report(f"{args.dll}: {args.machine} DLL {dll_name!r}, exports {sorted(exports)}, imports {imports}",
                  problems)


if __name__ == "__main__":
    sys.exit(main())
