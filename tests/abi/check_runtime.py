#!/usr/bin/env python3
"""Checks that an unstripped DLL carries none of the C++ runtime's exception
machinery or standard-library classes: no unwinder, no personality routine,
no throw or catch support, no std:: class members, no floating-point printf.
The library's code throws nothing and allocates without throwing, so any of
these is dead weight that a change of flags or a stray standard container
pulled in."""
import argparse
import re
import subprocess
import sys

FORBIDDEN = [
    (re.compile(r"_Unwind_"), "the unwinder"),
    (re.compile(r"__gxx_personality"), "the C++ personality routine"),
    (re.compile(r"__cxa_(throw|begin_catch|allocate_exception|rethrow)"), "throw and catch support"),
    (re.compile(r"^_{0,2}ZNSt"), "members of std:: classes"),
    (re.compile(r"^_{0,2}ZSt(9terminate|20__throw|17__throw|19__throw|24__throw)"), "std::terminate or a throwing helper"),
    (re.compile(r"gdtoa|__pformat"), "the floating-point printf"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--nm", required=True, help="the toolchain's nm")
    parser.add_argument("dll")
    args = parser.parse_args()
    listing = subprocess.run([args.nm, args.dll], check=True, capture_output=True, text=True).stdout
    symbols = {line.split()[-1] for line in listing.splitlines() if line.split()}
    if not symbols:
        print(f"FAIL: {args.dll} has no symbol table (check the unstripped build)")
        return 1
    problems = []
    for pattern, what in FORBIDDEN:
        found = sorted(s for s in symbols if pattern.search(s))
        if found:
            problems.append(f"{what}: {', '.join(found[:5])}{' ...' if len(found) > 5 else ''}")
    for problem in problems:
        print(f"FAIL: {args.dll} carries {problem}")
    if not problems:
        print(f"PASS: {args.dll} carries no exception machinery or std:: classes ({len(symbols)} symbols)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
