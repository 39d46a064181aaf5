#!/usr/bin/env python3
"""Checks a built JorvelApi.dll: a PE32 i386 or PE32+ AMD64 DLL, as --machine
asks, whose export directory is named JorvelApi.dll and holds exactly the .def
file's names, undecorated, all declared in the public header, and whose import
table names system DLLs only.

The header's JORVEL_EXPORT_LIST is the one list of exports: its declarations
(in the same order), the .def file, the DLL and every count the README gives
must agree with it."""
import argparse
import os
import re
import struct
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from jorvel_header import list_macro  # noqa: E402

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll"}
IMAGE_FILE_DLL = 0x2000
# Per architecture: the machine field, the optional header's magic and where
# its data directories start in it.
ARCHITECTURES = {
    "i386": ("PE32", 0x14C, 0x10B, 96),
    "amd64": ("PE32+", 0x8664, 0x20B, 112),
}


class Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no DOS header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (self.machine, sections, _, _, _, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        # Major and minor image version: at the same place in PE32 and PE32+.
        self.image_version = struct.unpack_from("<HH", data, optional + 44)
        layouts = {magic: start for _, _, magic, start in ARCHITECTURES.values()}
        if self.magic not in layouts:
            raise ValueError(f"unknown optional header magic {self.magic:#x}")
        directories = optional + layouts[self.magic]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, vsize, vaddr, rsize, rptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((vaddr, max(vsize, rsize), rptr))

    @property
    def architecture(self):
        """The ARCHITECTURES key whose machine and magic the image has, or None."""
        return next((name for name, (_, machine, magic, _) in ARCHITECTURES.items()
                     if (machine, magic) == (self.machine, self.magic)), None)

    def describe(self):
        """'PE32 i386', 'PE32+ amd64', or the machine and magic it has instead."""
        name = self.architecture
        return f"{ARCHITECTURES[name][0]} {name}" if name else f"machine {self.machine:#x} magic {self.magic:#x}"

    def offset(self, rva):
        for vaddr, size, rptr in self.sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + rptr
        raise ValueError(f"RVA {rva:#x} outside every section")

    def u32(self, rva):
        return struct.unpack_from("<I", self.data, self.offset(rva))[0]

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def exports(self):
        rva, size = self.directories[0]
        if size == 0:
            return None, []
        base = self.offset(rva)
        name_rva, = struct.unpack_from("<I", self.data, base + 12)
        count, = struct.unpack_from("<I", self.data, base + 24)
        names_rva, = struct.unpack_from("<I", self.data, base + 32)
        return self.string(name_rva), [self.string(self.u32(names_rva + 4 * i)) for i in range(count)]

    def imports(self):
        rva, size = self.directories[1]
        found = []
        while size:
            name_rva = self.u32(rva + 12)
            if name_rva == 0:
                break
            found.append(self.string(name_rva))
            rva += 20
        return found


def def_exports(path):
    """The EXPORTS of a .def file as (name, internal name, keywords): "A = B"
    binds A to B, and "A PRIVATE" is ("A", "A", {"PRIVATE"})."""
    entries, in_exports = [], False
    for line in open(path, encoding="ascii"):
        line = line.split(";", 1)[0].strip()
        if not line:
            continue
        if line == "EXPORTS":
            in_exports = True
        elif in_exports:
            name, _, internal = line.partition("=")
            words = (internal or name).split()
            entries.append((name.split()[0], words[0], set(words[1:])))
    return entries


def header_names(text, call="JORVEL_CALL", prefix="Jorvel_"):
    """The functions a header declares with its calling-convention macro, in order."""
    return re.findall(rf"{call}\s+({prefix}\w+)\s*\(", text)


def readme_counts(path):
    """Every "<n> flat C functions", "<n> exports", "<n> undecorated names" and
    "<n> exported functions" the README states."""
    text = open(path, encoding="utf-8").read()
    pattern = r"\b(\d+)\s+(?:flat C functions|exports|undecorated names|exported functions)\b"
    return [int(n) for n in re.findall(pattern, text)]


def first_difference(ours, theirs):
    """"position k: 'a' against 'b'" for the first place two lists differ."""
    for k, (a, b) in enumerate(zip(ours, theirs)):
        if a != b:
            return f"position {k}: {a!r} against {b!r}"
    k = min(len(ours), len(theirs))
    return f"position {k}: {len(ours)} names against {len(theirs)}"


def check_dll(image, architecture, problems):
    """Problems when the image is not a DLL of that architecture (a key of ARCHITECTURES)."""
    kind, machine, magic, _ = ARCHITECTURES[architecture]
    if image.machine != machine:
        problems.append(f"machine is {image.machine:#x}, not {architecture} ({machine:#x})")
    if image.magic != magic:
        problems.append(f"optional header magic is {image.magic:#x}, not {kind}")
    if not image.characteristics & IMAGE_FILE_DLL:
        problems.append("not marked as a DLL")


def check_names(found, expected, what, problems):
    """A problem "<what>: extra [...], missing [...]" when the two hold other names."""
    if sorted(found) != sorted(expected):
        problems.append(f"{what}: extra {sorted(set(found) - set(expected))}, "
                        f"missing {sorted(set(expected) - set(found))}")


def check_imports(image, system_dlls, problems):
    """The image's imported DLLs; a problem when any is not a system one."""
    imports = image.imports()
    foreign = [name for name in imports if name.lower() not in system_dlls]
    if foreign:
        problems.append(f"imports non-system DLLs: {foreign}")
    return imports


def report(summary, problems):
    """Prints the summary and every problem; the exit status."""
    print(summary)
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dll", required=True)
    parser.add_argument("--machine", choices=sorted(ARCHITECTURES), required=True,
                        help="the architecture the DLL must be built for")
    parser.add_argument("--def", dest="def_file", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--complete", action="store_true",
                        help="the DLL must export every function the header declares")
    parser.add_argument("--readme", help="the README, whose counts of exports must match the list")
    args = parser.parse_args()

    image = Image(open(args.dll, "rb").read())
    problems = []
    check_dll(image, args.machine, problems)

    dll_name, exports = image.exports()
    if dll_name != "JorvelApi.dll":
        problems.append(f"export directory names {dll_name!r}")
    header = open(args.header, encoding="ascii").read()
    declared = header_names(header)
    listed = [name for name, _, _ in def_exports(args.def_file)]
    for name in exports:
        if not re.fullmatch(r"Jorvel_[A-Za-z]+_[A-Za-z]+", name):
            problems.append(f"decorated or foreign export {name!r}")
    check_names(exports, listed, "exports differ from the .def file", problems)
    undeclared = sorted(set(exports) - set(declared))
    if undeclared:
        problems.append(f"exports the header does not declare: {undeclared}")
    if args.complete and sorted(exports) != sorted(declared):
        problems.append(f"declared but not exported: {sorted(set(declared) - set(exports))}")

    listed_once = list_macro(header, "JORVEL_EXPORT_LIST")
    if listed_once is None:
        problems.append("the header has no JORVEL_EXPORT_LIST")
        listed_once = []
    duplicates = sorted({name for name in listed_once if listed_once.count(name) > 1})
    if duplicates:
        problems.append(f"JORVEL_EXPORT_LIST names some exports twice: {duplicates}")
    if listed_once != declared:
        problems.append(f"JORVEL_EXPORT_LIST differs from the declarations: first difference at "
                        f"{first_difference(listed_once, declared)}")
    if listed_once != listed:
        problems.append(f"JORVEL_EXPORT_LIST differs from the .def file: first difference at "
                        f"{first_difference(listed_once, listed)}")
    check_names(exports, listed_once, "the DLL's exports differ from JORVEL_EXPORT_LIST", problems)
    if args.readme:
        counts = readme_counts(args.readme)
        if not counts:
            problems.append("the README states no count of exports")
        wrong = sorted({n for n in counts if n != len(listed_once)})
        if wrong:
            problems.append(f"the README counts {wrong} exports; JORVEL_EXPORT_LIST has {len(listed_once)}")

    imports = check_imports(image, SYSTEM_DLLS, problems)
    return report(f"{args.dll}: {image.describe()} DLL {dll_name!r}, {len(exports)} exports, imports {imports}",
                  problems)


if __name__ == "__main__":
    sys.exit(main())
