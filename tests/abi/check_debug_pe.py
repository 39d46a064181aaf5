#!/usr/bin/env python3
"""Checks the built debug JorvelApi.dll: a PE DLL of the architecture
--machine asks for, whose export directory is named JorvelApi.dll, as the
release DLL's is, and holds exactly the release DLL's exports (the header's
JORVEL_EXPORT_LIST) and the debug functions of JorvelApiDebug.h's
JORVEL_DEBUG_EXPORT_LIST; whose generated .def says the same, each public
name bound to its wrapper; and whose import table names system DLLs only."""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pe import (ARCHITECTURES, Image, check_dll, check_imports, check_names, def_exports,  # noqa: E402
                      list_macro, report)

# USER32 for IsWindow, which the window checks ask.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--machine", choices=sorted(ARCHITECTURES), required=True)
    parser.add_argument("--def", dest="def_file", required=True, help="the debug DLL's generated .def")
    parser.add_argument("--header", required=True, help="JorvelApi.h")
    parser.add_argument("--debug-header", required=True, help="JorvelApiDebug.h")
    args = parser.parse_args()

    image = Image(open(args.dll, "rb").read())
    problems = []
    check_dll(image, args.machine, problems)

    dll_name, exports = image.exports()
    if dll_name != "JorvelApi.dll":
        problems.append(f"export directory names {dll_name!r}, not the release DLL's 'JorvelApi.dll'")
    release = list_macro(open(args.header, encoding="ascii").read(), "JORVEL_EXPORT_LIST") or []
    debug = list_macro(open(args.debug_header, encoding="ascii").read(), "JORVEL_DEBUG_EXPORT_LIST") or []
    if len(release) != 54:
        problems.append(f"JORVEL_EXPORT_LIST has {len(release)} names")
    if not debug:
        problems.append("JorvelApiDebug.h has no JORVEL_DEBUG_EXPORT_LIST")
    expected = sorted(release + debug)
    check_names(exports, expected, "exports differ from the two lists", problems)

    entries = def_exports(args.def_file)
    if sorted(name for name, _, _ in entries) != expected:
        problems.append("the generated .def lists other names than the two lists")
    for name, internal, _ in entries:
        wanted = name if name in debug else "JorvelDebug_" + name[len("Jorvel_"):]
        if internal != wanted:
            problems.append(f"the .def binds {name} to {internal}, not {wanted}")

    imports = check_imports(image, SYSTEM_DLLS, problems)
    return report(f"{args.dll}: {image.describe()} DLL {dll_name!r}, {len(exports)} exports "
                  f"({len(release)} + {len(debug)} debug), imports {imports}", problems)


if __name__ == "__main__":
    sys.exit(main())
