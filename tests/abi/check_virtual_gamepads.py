#!/usr/bin/env python3
"""Checks the built JorvelVirtualGamepads.dll and its import libraries.

The DLL: a PE DLL of the expected architecture (machine and optional header
magic) whose export directory is named JorvelVirtualGamepads.dll and holds
exactly the .def file's names, undecorated: DirectInput8Create and the functions of the header's
JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST, which are its declarations in order; whose
import table names system DLLs only; whose PE image version and version
resource carry the project's version; and which, stripped, stays within its
size budget.

The import libraries: every function of the list, and no DirectInput8Create
under any decoration (the .def marks it PRIVATE), so that a host linking
dinput8 as well gets the platform's whatever the link order."""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pe import (ARCHITECTURES, Image, check_dll, check_imports, check_names, def_exports,  # noqa: E402
                      header_names, list_macro, report)

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll"}
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def version_string(data, key):
    """The value of a StringFileInfo entry of the version resource, or None."""
    encoded = (key + "\0").encode("utf-16-le")
    at = data.find(encoded)
    if at < 0:
        return None
    value = at + len(encoded)
    value += -value % 4  # the value starts on a 32-bit boundary
    end = value
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[value:end].decode("utf-16-le")


def defined_symbols(nm, library):
    output = subprocess.run([nm, "--defined-only", library], check=True, capture_output=True, text=True).stdout
    return {line.split()[-1] for line in output.splitlines() if len(line.split()) >= 2}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--def", dest="def_file", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--machine", choices=sorted(ARCHITECTURES), default="i386")
    parser.add_argument("--version", required=True, help="the project version, major.minor.patch")
    parser.add_argument("--import-library", action="append", default=[], help="an import library of the DLL")
    parser.add_argument("--nm", required=True, help="an nm that reads the import libraries")
    parser.add_argument("--strip", required=True, help="the toolchain's strip")
    parser.add_argument("--max-stripped-size", type=int, required=True)
    args = parser.parse_args()

    data = open(args.dll, "rb").read()
    image = Image(data)
    problems = []
    check_dll(image, args.machine, problems)

    # Exports: the header's list, its declarations, the .def file and the DLL agree.
    dll_name, exports = image.exports()
    if dll_name != "JorvelVirtualGamepads.dll":
        problems.append(f"export directory names {dll_name!r}")
    text = open(args.header, encoding="ascii").read()
    declared = header_names(text, "JORVEL_VIRTUAL_GAMEPADS_CALL", "JorvelVirtualGamepads_")
    listed = list_macro(text, "JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST")
    if not declared:
        problems.append("the header declares no function")
    if listed != declared:
        problems.append(f"JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST {listed} differs from the declarations {declared}")
    for name in declared:
        if not re.search(rf"typedef \w+\(JORVEL_VIRTUAL_GAMEPADS_CALL\* PFN_{name}\)", text):
            problems.append(f"no PFN_{name}")
    expected = sorted(["DirectInput8Create"] + declared)
    check_names(exports, expected, "exports differ from the header", problems)
    entries = def_exports(args.def_file)
    if sorted(name for name, _, _ in entries) != expected:
        problems.append("the .def file and the header list different names")
    private = sorted(name for name, _, keywords in entries if "PRIVATE" in keywords)
    if private != ["DirectInput8Create"]:
        problems.append(f"the .def file keeps {private} out of the import libraries, not DirectInput8Create alone")

    # Import libraries: the functions, and no DirectInput8Create to shadow dinput8's.
    for library in args.import_library:
        symbols = defined_symbols(args.nm, library)
        shadowing = sorted(s for s in symbols if "DirectInput8Create" in s)
        if shadowing:
            problems.append(f"{os.path.basename(library)} defines {shadowing}")
        missing = [name for name in declared if not any(s in symbols for s in (name, "_" + name))]
        if missing:
            problems.append(f"{os.path.basename(library)} lacks {missing}")

    imports = check_imports(image, SYSTEM_DLLS, problems)

    # The one project version: PE image version and version resource.
    major, minor, patch = (int(part) for part in args.version.split("."))
    image_version = image.image_version
    if image_version != (major, minor):
        problems.append(f"PE image version is {image_version[0]}.{image_version[1]}, not {major}.{minor}")
    fixed = data.find(FIXED_FILE_INFO)
    if fixed < 0:
        problems.append("no version resource")
    else:
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, fixed + 8)
        wanted = ((major << 16) | minor, patch << 16)
        if (file_ms, file_ls) != wanted or (product_ms, product_ls) != wanted:
            problems.append(f"version resource numbers {file_ms:#x}.{file_ls:#x}, not {args.version}")
        for key, value in (("FileVersion", args.version), ("ProductVersion", args.version),
                           ("OriginalFilename", "JorvelVirtualGamepads.dll"),
                           ("InternalName", "JorvelVirtualGamepads")):
            found = version_string(data, key)
            if found != value:
                problems.append(f"version resource {key} is {found!r}, not {value!r}")

    # Size: what it weighs stripped.
    with tempfile.TemporaryDirectory() as scratch:
        stripped = os.path.join(scratch, "stripped.dll")
        shutil.copyfile(args.dll, stripped)
        subprocess.run([args.strip, stripped], check=True)
        size = os.path.getsize(stripped)
    if size > args.max_stripped_size:
        problems.append(f"stripped, it weighs {size} bytes, above {args.max_stripped_size}")

    return report(f"{args.dll}: {image.describe()} DLL {dll_name!r}, exports {sorted(exports)}, imports {imports}, "
                  f"image version {image_version[0]}.{image_version[1]}, {size} bytes stripped", problems)


if __name__ == "__main__":
    sys.exit(main())
