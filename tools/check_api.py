#!/usr/bin/env python3
"""Keeps api/JorvelApi.json and include/JorvelApi.h in agreement.

    check_api.py --json api/JorvelApi.json --header include/JorvelApi.h
                 [--version X.Y.Z] [--c-checks out.c]

Compares the two (exports in the order of JORVEL_EXPORT_LIST, parameter names
and C types, result types, null-handle results, records with their fields,
types, sizes and offsets as the header's own checks state them, handles,
typedefs, constants, enum values and every doc string), checks the JSON on
its own (field offsets follow from the types with 1-byte packing, counts name
parameters, every type is known), and with --c-checks writes a C11 file of
static assertions that the compilers of both architectures build: sizeof and
offsetof of every field, each field's type, each export's exact function type
with its calling convention, and the constants. Exit status 1 on any
difference."""
import argparse
import json
import math
import os
import re
import sys

sys.dont_write_bytecode = True  # the build runs this from the source tree: nothing written there
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jorvel_header  # noqa: E402

ARCHES = ("x86", "x86-64")
# How the C checks spell each calling convention the JSON may name; the
# compiler tells cdecl and stdcall function types apart.
CONVENTIONS = {"cdecl": "__attribute__((cdecl))", "stdcall": "__attribute__((stdcall))", "win64": ""}


class Api:
    """The JSON with lookups by name and the sizes of its types."""

    def __init__(self, data):
        self.data = data
        self.scalars = {s["name"]: s for s in data["scalar_types"]}
        self.typedefs = {t["name"]: t for t in data["typedefs"]}
        self.handles = {h["name"]: h for h in data["handles"]}
        self.records = {r["name"]: r for r in data["records"]}
        self.enums = {e["name"]: e for e in data["enums"]}
        self.functions = {f["name"]: f for f in data["functions"]}

    def size(self, type_name, arch):
        """Bytes of a C type spelled as the JSON spells it, on one architecture."""
        if type_name.endswith("*") or type_name in self.handles:
            return 4 if arch == "x86" else 8
        if type_name in self.typedefs:
            return self.size(self.typedefs[type_name]["type"], arch)
        if type_name in self.scalars:
            size = self.scalars[type_name]["size"]
            return size[arch] if isinstance(size, dict) else size
        if type_name in self.records:
            return self.records[type_name]["size"][arch]
        raise KeyError(f"unknown type {type_name!r}")

    def known(self, type_name):
        base = type_name.replace("const ", "").rstrip("*")
        return (base in self.scalars or base in self.typedefs or base in self.handles or base in self.records
                or type_name in self.scalars)


def field_dims(field):
    """A field's array dimensions: [] for a single value, [n] or [n, m] for arrays."""
    count = field.get("count")
    if count is None:
        return []
    return count if isinstance(count, list) else [count]


def field_count(field):
    """How many elements a field holds."""
    return math.prod(field_dims(field))


def check_self(api, problems):
    """What the JSON must say on its own."""
    data = api.data
    if data["abi"]["packing"] != 1:
        problems.append("abi.packing is not 1")
    if [a["name"] for a in data["abi"]["architectures"]] != list(ARCHES):
        problems.append(f"abi.architectures must be {list(ARCHES)}")
    for record in data["records"]:
        for arch in ARCHES:
            offset = 0
            for field in record["fields"]:
                if not api.known(field["type"]):
                    problems.append(f"{record['name']}.{field['name']}: unknown type {field['type']!r}")
                    break
                if field["offset"][arch] != offset:
                    problems.append(f"{record['name']}.{field['name']}: offset {field['offset'][arch]} on {arch}, "
                                    f"but the fields before it end at {offset} with 1-byte packing")
                offset = field["offset"][arch] + api.size(field["type"], arch) * field_count(field)
            if record["size"][arch] != offset:
                problems.append(f"{record['name']}: size {record['size'][arch]} on {arch}, its fields end at {offset}")
    kinds = {k["name"] for k in data["result_kinds"]}
    for function in data["functions"]:
        name = function["name"]
        if function["result"]["kind"] not in kinds:
            problems.append(f"{name}: unknown result kind {function['result']['kind']!r}")
        names = [p["name"] for p in function["params"]]
        for param in function["params"]:
            if not api.known(param["type"]):
                problems.append(f"{name}.{param['name']}: unknown type {param['type']!r}")
            pointer = param.get("pointer")
            if param["type"].endswith("*") != (pointer is not None):
                problems.append(f"{name}.{param['name']}: a pointer needs a pointer entry, and only a pointer")
            if pointer:
                if "null" not in param:
                    problems.append(f"{name}.{param['name']}: a pointer parameter says what null means")
                if pointer["direction"] not in ("in", "out", "inout"):
                    problems.append(f"{name}.{param['name']}: direction {pointer['direction']!r}")
                if pointer["shape"] not in ("record", "array", "bytes"):
                    problems.append(f"{name}.{param['name']}: shape {pointer['shape']!r}")
                if (pointer["shape"] != "record") != ("count" in pointer):
                    problems.append(f"{name}.{param['name']}: arrays and bytes have a count, records none")
                for word in re.findall(r"[A-Za-z_]\w*", pointer.get("count", "")):
                    if word not in names:
                        problems.append(f"{name}.{param['name']}: count names {word!r}, not a parameter")
                if re.search(r"[^\w\s*+()]", pointer.get("count", "")):
                    problems.append(f"{name}.{param['name']}: a count is names, numbers, +, * and ()")
    for handle in data["handles"]:
        for key in ("new", "delete", "platform_objects_created_by"):
            if handle[key] not in api.functions:
                problems.append(f"{handle['name']}.{key}: no export {handle[key]!r}")
        for kept in handle["keeps"]:
            function = api.functions.get(kept["function"])
            params = {p["name"]: p for p in function["params"]} if function else {}
            if kept["parameter"] not in params or params[kept["parameter"]]["type"] != kept["handle"] \
                    or not params[kept["parameter"]].get("kept"):
                problems.append(f"{handle['name']}: keeps {kept['handle']} through {kept['function']}"
                                f"({kept['parameter']}), which that parameter does not say")
    for function in data["functions"]:
        for param in function["params"]:
            if param.get("kept") and not any(k["function"] == function["name"] and k["parameter"] == param["name"]
                                             for h in data["handles"] for k in h["keeps"]):
                problems.append(f"{function['name']}.{param['name']}: kept, but no handle lists it")


def differ(what, ours, theirs, problems):
    if ours != theirs:
        problems.append(f"{what}: the JSON has {ours!r}, the header {theirs!r}")


def check_header(api, header, problems):
    data = api.data
    names = [f["name"] for f in data["functions"]]
    if header["export_list"] != names:
        problems.append("the JSON's functions are not JORVEL_EXPORT_LIST in its order")
    declared = {f["name"]: f for f in header["functions"]}
    for function in data["functions"]:
        name = function["name"]
        theirs = declared.get(name)
        if theirs is None:
            problems.append(f"{name}: not declared in the header")
            continue
        differ(f"{name} result type", function["result"]["type"], theirs["result"], problems)
        differ(f"{name} parameters", [(p["name"], p["type"]) for p in function["params"]],
               [(p["name"], p["type"]) for p in theirs["params"]], problems)
        differ(f"{name} doc", function["doc"], theirs["doc"], problems)
        expected = {"Class": function["class"], "Operation": function["operation"]}
        if name != f"Jorvel_{expected['Class']}_{expected['Operation']}":
            problems.append(f"{name}: class and operation do not spell its name")
        null = function["result"].get("null_handle")
        match = re.search(r"Null handle: (JORVEL_E_FAIL|0|nothing)", theirs["doc"])
        stated = {"JORVEL_E_FAIL": header["constants"]["JORVEL_E_FAIL"], "0": 0, "nothing": None}.get(
            match.group(1) if match else "", "missing")
        if function["result"]["kind"] != "handle":
            differ(f"{name} null-handle result", null, stated, problems)

    records = {r["name"]: r for r in header["records"]}
    differ("records", [r["name"] for r in data["records"]], [r["name"] for r in header["records"]], problems)
    for record in data["records"]:
        theirs = records.get(record["name"])
        if theirs is None:
            continue
        differ(f"{record['name']} doc", record["doc"], theirs["doc"], problems)
        differ(f"{record['name']} fields",
               [(f["name"], f["type"], field_dims(f), f.get("doc", "")) for f in record["fields"]],
               [(f["name"], f["type"], f["dims"], f["doc"]) for f in theirs["fields"]], problems)
        differ(f"{record['name']} size", record["size"], header["sizes"].get(record["name"]), problems)
        differ(f"{record['name']} offsets", {f["name"]: f["offset"] for f in record["fields"]},
               header["offsets"].get(record["name"]), problems)

    differ("handles", list(api.handles), header["handles"], problems)
    differ("typedefs", {t["name"]: t["type"] for t in data["typedefs"]}, header["typedefs"], problems)
    differ("constants", {c["name"]: c["value"] for c in data["constants"]}, header["constants"], problems)
    theirs = {e["name"]: e for e in header["enums"]}
    differ("enums", list(api.enums), list(theirs), problems)
    for enum in data["enums"]:
        if enum["name"] in theirs:
            differ(f"{enum['name']} doc", enum["doc"], theirs[enum["name"]]["doc"], problems)
            differ(f"{enum['name']} values", [(v["name"], v["value"], v["doc"]) for v in enum["values"]],
                   [(v["name"], v["value"], v["doc"]) for v in theirs[enum["name"]]["values"]], problems)


def c_checks(api):
    """A C11 translation unit whose static assertions restate the JSON to the compiler."""
    conventions = {a["name"]: a["calling_convention"] for a in api.data["abi"]["architectures"]}
    out = ["/* Written by tools/check_api.py from api/JorvelApi.json: the compiler checks",
           " * every figure and type the JSON states. Do not edit. */",
           "#include <stddef.h>", "#include <stdint.h>", '#include "JorvelApi.h"', "",
           "#define JORVEL_JSON_LAYOUT(x86, x64) (sizeof(void*) == 8 ? (x64) : (x86))",
           "#if defined(__i386__)",
           f"#define JORVEL_JSON_CALL {CONVENTIONS[conventions['x86']]}",
           "#else",
           f"#define JORVEL_JSON_CALL {CONVENTIONS[conventions['x86-64']]}",
           "#endif",
           "#define JORVEL_JSON_IS(expression, type) _Generic((expression), type: 1, default: 0)", ""]
    n = 0

    def check(condition, message):
        nonlocal n
        n += 1
        out.append(f'_Static_assert({condition}, "{message}");')

    for record in api.data["records"]:
        name = record["name"]
        size = record["size"]
        check(f"sizeof({name}) == JORVEL_JSON_LAYOUT({size['x86']}, {size['x86-64']})", f"{name}: size")
        for field in record["fields"]:
            offset = field["offset"]
            check(f"offsetof({name}, {field['name']}) == JORVEL_JSON_LAYOUT({offset['x86']}, {offset['x86-64']})",
                  f"{name}.{field['name']}: offset")
            element = f"(({name}*)0)->{field['name']}" + "".join("[0]" for _ in field_dims(field))
            check(f"JORVEL_JSON_IS({element}, {field['type']})", f"{name}.{field['name']}: type {field['type']}")
            check(f"sizeof((({name}*)0)->{field['name']}) == {field_count(field)} * sizeof({field['type']})",
                  f"{name}.{field['name']}: element count")
    for function in api.data["functions"]:
        params = ", ".join(p["type"] for p in function["params"]) or "void"
        pointer = f"{function['result']['type']} (JORVEL_JSON_CALL*)({params})"
        check(f"JORVEL_JSON_IS(&{function['name']}, {pointer})", f"{function['name']}: type")
        check(f"JORVEL_JSON_IS((PFN_{function['name']})0, {pointer})", f"PFN_{function['name']}: type")
    for constant in api.data["constants"]:
        value = constant["value"]
        literal = f"({value + 1} - 1)" if value < 0 else f"{value}"
        check(f"{constant['name']} == {literal}", f"{constant['name']}: value")
    for enum in api.data["enums"]:
        for value in enum["values"]:
            check(f"{value['name']} == {value['value']}", f"{value['name']}: value")
    out.append("")
    out.append(f"/* {n} checks */")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--json", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--version", help="the project's version, which the JSON must state")
    parser.add_argument("--c-checks", help="write the C11 file of static assertions here")
    args = parser.parse_args()

    api = Api(json.load(open(args.json, encoding="utf-8")))
    header = jorvel_header.read(args.header)
    problems = []
    check_self(api, problems)
    check_header(api, header, problems)
    if args.version and api.data["version"] != args.version:
        problems.append(f"the JSON states version {api.data['version']}, the project is {args.version}")
    if args.c_checks and not problems:
        with open(args.c_checks, "w", encoding="ascii") as f:
            f.write(c_checks(api))
    print(f"{args.json}: {len(api.functions)} functions, {len(api.records)} records, "
          f"{len(api.handles)} handles against {args.header}")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
