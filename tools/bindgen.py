#!/usr/bin/env python3
"""Writes the language bindings under bindings/ from api/JorvelApi.json.

    bindgen.py [--json api/JorvelApi.json] [--out bindings]   write them
    bindgen.py --check                                       fail when a committed file is stale

Every file it writes starts with a line saying so; the READMEs and examples
beside them are written by hand."""
import argparse
import difflib
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_api import field_count, field_dims  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOTICE = "Written by tools/bindgen.py from api/JorvelApi.json; do not edit."


# ---- The interface, classified once for every language -------------------

class Param:
    def __init__(self, api, data):
        self.data = data
        self.name = data["name"]
        self.type = data["type"]
        self.role = data.get("role")
        self.pointer = data.get("pointer")
        self.null = data.get("null", {})
        self.kept = data.get("kept", False)
        self.values = data.get("values")
        if self.role in ("self", "handle"):
            self.kind = "handle"
        elif self.pointer:
            target = self.pointer["to"]
            self.kind = {"record": "record", "array": "array", "bytes": "bytes"}[self.pointer["shape"]]
            self.target = target
        elif self.type in api.platform_handles:
            self.kind = "platform"
        else:
            self.kind = "scalar"
        self.scalar = api.scalar_of(self.type) if self.kind == "scalar" else None

    @property
    def accepts_null(self):
        return bool(self.null.get("accepted"))

    @property
    def direction(self):
        return self.pointer["direction"] if self.pointer else "in"

    @property
    def count(self):
        return self.pointer.get("count") if self.pointer else None


class Function:
    def __init__(self, api, data):
        self.data = data
        self.name = data["name"]
        self.cls = data["class"]
        self.operation = data["operation"]
        self.doc = data["doc"]
        self.params = [Param(api, p) for p in data["params"]]
        self.result = data["result"]
        self.kind = self.result["kind"]
        self.result_type = self.result["type"]
        self.is_new = self.operation == "New"
        self.is_delete = self.operation == "Delete"

    @property
    def args(self):
        """The parameters after the handle the call is made on."""
        return self.params[1:] if self.params and self.params[0].role == "self" else self.params

    def length_params(self):
        """Parameters that are exactly the length of a bytes parameter, which a
        binding with slices derives from the slice."""
        return {p.count: p for p in self.params if p.kind == "bytes" and re.fullmatch(r"\w+", p.count)}


class Api:
    def __init__(self, data):
        self.data = data
        self.platform_handles = {t["name"] for t in data["typedefs"] if t["type"] == "void*"}
        self.typedefs = {t["name"]: t for t in data["typedefs"]}
        self.records = data["records"]
        self.record_names = {r["name"] for r in data["records"]}
        self.handles = data["handles"]
        self.handle_names = {h["name"] for h in data["handles"]}
        self.functions = [Function(self, f) for f in data["functions"]]
        self.enums = data["enums"]
        self.enum_names = {e["name"] for e in data["enums"]}
        self.scalar_sizes = {s["name"]: s["size"] for s in data["scalar_types"]}
        self.constants = data["constants"]

    def named(self, type_name):
        """A type each binding declares under a name of its own: a record, handle or typedef."""
        return type_name in self.record_names or type_name in self.handle_names or type_name in self.typedefs

    def scalar_of(self, type_name):
        while type_name in self.typedefs and self.typedefs[type_name]["type"] != "void*":
            type_name = self.typedefs[type_name]["type"]
        return type_name

    def class_functions(self, cls):
        return [f for f in self.functions if f.cls == cls]

    def handle_of(self, cls):
        return next(h for h in self.handles if h["class"] == cls)


def short(name):
    """JorvelTextureCaps -> TextureCaps."""
    return name[len("Jorvel"):] if name.startswith("Jorvel") else name


def snake(name):
    """backBufferWidth -> back_buffer_width; direct3D9 -> direct3d9."""
    return re.sub(r"(?<=[a-z])(?=[A-Z])", "_", name).lower()


def pascal_case(name):
    return name[0].upper() + name[1:]


def layout_expression(size, pointer_word):
    """A figure that is a + 4b on x86 and a + 8b on x86-64, as an expression in
    the pointer size."""
    grow = (size["x86-64"] - size["x86"]) // 4
    base = size["x86"] - 4 * grow
    if grow == 0:
        return str(base)
    scaled = f"{grow}*{pointer_word}" if grow > 1 else pointer_word
    return scaled if base == 0 else f"{base} + {scaled}"


def count_expression(expression, rename):
    return re.sub(r"[A-Za-z_]\w*", lambda m: rename(m.group(0)), expression)


def wrap(text, width, prefix):
    words, lines, line = text.split(), [], ""
    for word in words:
        if line and len(prefix) + len(line) + 1 + len(word) > width:
            lines.append(prefix + line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    if line:
        lines.append(prefix + line)
    return lines


# ---- C# ------------------------------------------------------------------

CS_SCALARS = {"uint8_t": "byte", "uint16_t": "ushort", "uint32_t": "uint", "int32_t": "int", "float": "float",
              "char": "byte", "void*": "IntPtr"}
CS_KEYWORDS = {"in", "out", "ref", "params", "object", "string", "base", "this", "event", "lock", "fixed"}


def cs_name(name):
    return "@" + name if name in CS_KEYWORDS else name


def cs_field_type(api, type_name):
    if type_name in api.record_names:
        return short(type_name)
    if type_name in api.platform_handles:
        return "IntPtr"
    return CS_SCALARS[api.scalar_of(type_name)]


def cs_result(api, function):
    if function.result_type == "void":
        return "void"
    if function.kind == "handle":
        return "IntPtr"
    return CS_SCALARS[api.scalar_of(function.result_type)]


def cs_native_param(api, p):
    if p.kind in ("handle", "platform"):
        return f"IntPtr {cs_name(p.name)}"
    if p.kind == "scalar":
        return f"{CS_SCALARS[p.scalar]} {cs_name(p.name)}"
    if p.kind == "record":
        if p.accepts_null:
            return f"IntPtr {cs_name(p.name)}"
        if p.direction == "out":
            return f"out {short(p.target)} {cs_name(p.name)}"
        return f"[In] ref {short(p.target)} {cs_name(p.name)}"
    if p.kind == "array":
        return f"[In] {cs_field_type(api, p.target)}[] {cs_name(p.name)}"
    if p.kind == "bytes":
        return f"[In] byte[] {cs_name(p.name)}"
    raise ValueError(p.kind)


def cs_doc(text, indent):
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return [f"{indent}/// <summary>"] + wrap(text, 112, f"{indent}/// ") + [f"{indent}/// </summary>"]


def generate_csharp(api):
    out = [f"// {NOTICE}", "// Records are blittable with Pack = 1 (8-bit booleans are byte, never bool);",
           "// every import is cdecl, which the 32-bit DLL needs and the 64-bit one ignores.",
           "using System;", "using System.Runtime.InteropServices;", "", "namespace Jorvel", "{"]
    out.append("    /// <summary>The library's constants.</summary>")
    out.append("    public static class Constants")
    out.append("    {")
    for c in api.constants:
        cs_type = CS_SCALARS[c["type"]]
        value = f"unchecked((int)0x{c['value'] & 0xFFFFFFFF:08X})" if c["value"] < 0 else str(c["value"])
        out += cs_doc(c["doc"], "        ")
        out.append(f"        public const {cs_type} {c['name'][len('JORVEL_'):]} = {value};")
    out.append("    }")
    for enum in api.enums:
        out.append("")
        out += cs_doc(enum["doc"], "    ")
        out.append(f"    public enum {short(enum['name'])} : byte")
        out.append("    {")
        for v in enum["values"]:
            out += cs_doc(v["doc"], "        ")
            out.append(f"        {v['short']} = {v['value']},")
        out.append("    }")
    for record in api.records:
        out.append("")
        out += cs_doc(record["doc"], "    ")
        unsafe = any(field_dims(f) for f in record["fields"])
        out.append("    [StructLayout(LayoutKind.Sequential, Pack = 1)]")
        out.append(f"    public {'unsafe ' if unsafe else ''}struct {short(record['name'])}")
        out.append("    {")
        for field in record["fields"]:
            if field.get("doc"):
                out += cs_doc(field["doc"], "        ")
            dims = field_dims(field)
            element = cs_field_type(api, field["type"])
            if dims:
                out.append(f"        public fixed {element} {pascal_case(field['name'])}[{field_count(field)}];")
            else:
                out.append(f"        public {element} {pascal_case(field['name'])};")
        out.append("    }")

    out.append("")
    out.append("    /// <summary>The 54 exports as the DLL has them: handles and platform handles are IntPtr.</summary>")
    out.append("    public static class Native")
    out.append("    {")
    out.append('        public const string Library = "JorvelApi";')
    for f in api.functions:
        out.append("")
        out += cs_doc(f.doc, "        ")
        out.append(f'        [DllImport(Library, EntryPoint = "{f.name}", CallingConvention = CallingConvention.Cdecl,'
                   f' ExactSpelling = true)]')
        params = ", ".join(cs_native_param(api, p) for p in f.params)
        out.append(f"        public static extern {cs_result(api, f)} {f.name}({params});")
    out.append("    }")

    for handle in api.handles:
        out.append("")
        out += generate_csharp_class(api, handle)
    out.append("}")
    return "\n".join(out) + "\n"


def generate_csharp_class(api, handle):
    cls = handle["class"]
    functions = api.class_functions(cls)
    new = next(f for f in functions if f.is_new)
    delete = next(f for f in functions if f.is_delete)
    kept = {k["parameter"]: k for k in handle["keeps"]}
    release_kept = [f"if (kept{pascal_case(name)} != null) kept{pascal_case(name)}.DangerousRelease();" for name in kept]
    out = cs_doc(handle["doc"] + " Owns its handle: Dispose (or the finalizer) calls " + delete.name + ".", "    ")
    out.append(f"    public sealed class {cls} : SafeHandle")
    out.append("    {")
    for name in kept:
        out.append(f"        private readonly SafeHandle kept{pascal_case(name)};")
    ctor_params = []
    call_args = []
    for p in new.params:
        other = short(p.type)
        ctor_params.append(f"{other} {cs_name(p.name)}")
        call_args.append(f"Raw({cs_name(p.name)})")
    out += cs_doc(new.doc, "        ")
    out.append(f"        public {cls}({', '.join(ctor_params)}) : base(IntPtr.Zero, true)")
    out.append("        {")
    for p in new.params:
        if p.name in kept:
            out.append(f"            if ({cs_name(p.name)} != null)")
            out.append("            {")
            out.append("                bool added = false;")
            out.append(f"                {cs_name(p.name)}.DangerousAddRef(ref added);")
            out.append(f"                kept{pascal_case(p.name)} = {cs_name(p.name)};")
            out.append("            }")
    out.append(f"            SetHandle(Native.{new.name}({', '.join(call_args)}));")
    out.append("            if (IsInvalid)")
    out.append("            {")
    out += [f"                {line}" for line in release_kept]
    out.append("                throw new OutOfMemoryException();")
    out.append("            }")
    out.append("        }")
    out.append("")
    out.append("        public override bool IsInvalid { get { return handle == IntPtr.Zero; } }")
    out.append("")
    out.append("        protected override bool ReleaseHandle()")
    out.append("        {")
    out.append(f"            Native.{delete.name}(handle);")
    out += [f"            {line}" for line in release_kept]
    out.append("            return true;")
    out.append("        }")
    out.append("")
    out.append("        internal static IntPtr Raw(SafeHandle h) { return h == null ? IntPtr.Zero : h.DangerousGetHandle(); }")
    for f in functions:
        if f.is_new or f.is_delete:
            continue
        out.append("")
        out += generate_csharp_method(api, f)
    out.append("    }")
    return out


def generate_csharp_method(api, f):
    params, args, before, alive = [], [], [], []
    unsafe = False
    for p in f.params:
        name = cs_name(p.name)
        if p.role == "self":
            args.append("handle")
        elif p.kind == "handle":
            params.append(f"{short(p.type)} {name}")
            args.append(f"Raw({name})")
            alive.append(name)
        elif p.kind == "platform":
            params.append(f"IntPtr {name}")
            args.append(name)
        elif p.kind == "scalar":
            if p.values in api.enum_names:
                params.append(f"{short(p.values)} {name}")
                args.append(f"({CS_SCALARS[p.scalar]}){name}")
            else:
                params.append(f"{CS_SCALARS[p.scalar]} {name}")
                args.append(name)
        elif p.kind == "record":
            record = short(p.target)
            if p.accepts_null:
                unsafe = True
                params.append(f"{record}? {name}")
                before.append(f"{record} {p.name}Value = {name}.GetValueOrDefault();")
                args.append(f"{name}.HasValue ? (IntPtr)(&{p.name}Value) : IntPtr.Zero")
            elif p.direction == "out":
                params.append(f"out {record} {name}")
                args.append(f"out {name}")
            else:
                params.append(f"{record} {name}")
                args.append(f"ref {name}")
        elif p.kind == "array":
            params.append(f"{cs_field_type(api, p.target)}[] {name}")
            args.append(name)
        elif p.kind == "bytes":
            params.append(f"byte[] {name}")
            args.append(name)
    result = cs_result(api, f)
    wrapped = result
    convert = "{}"
    if f.kind in ("bool8", "bool32"):
        wrapped, convert = "bool", "{} != 0"
    out = cs_doc(f.doc, "        ")
    out.append(f"        public {'unsafe ' if unsafe else ''}{wrapped} {f.operation}({', '.join(params)})")
    out.append("        {")
    for line in before:
        out.append(f"            {line}")
    call = f"Native.{f.name}({', '.join(args)})"
    if result == "void":
        out.append(f"            {call};")
    else:
        out.append(f"            var returned = {call};")
    out.append("            GC.KeepAlive(this);")
    for name in alive:
        out.append(f"            GC.KeepAlive({name});")
    if result != "void":
        out.append(f"            return {convert.format('returned')};")
    out.append("        }")
    return out


# ---- Free Pascal / Delphi ------------------------------------------------

PAS_SCALARS = {"uint8_t": "Byte", "uint16_t": "Word", "uint32_t": "LongWord", "int32_t": "LongInt", "float": "Single",
               "char": "AnsiChar", "void*": "Pointer"}
PAS_KEYWORDS = {"result", "type", "string", "in", "out", "object", "begin", "end", "record", "set", "file",
                "label", "array", "program", "unit", "var", "const"}
PAS_CONSTREF = "{$IFDEF FPC}constref{$ELSE}const [Ref]{$ENDIF}"


def pas_name(name):
    return name + "_" if name.lower() in PAS_KEYWORDS else name


def pas_type(api, type_name):
    return type_name if api.named(type_name) else PAS_SCALARS[type_name]


def pas_param(api, p):
    name = pas_name(p.name)
    if p.kind in ("handle", "platform"):
        return f"{name}: {p.type}"
    if p.kind == "scalar":
        return f"{name}: {pas_type(api, p.type)}"
    if p.kind == "record":
        if p.accepts_null:
            return f"{name}: P{p.target}"
        if p.direction == "out":
            return f"var {name}: {p.target}"
        return f"{PAS_CONSTREF} {name}: {p.target}"
    if p.kind == "array":
        return f"{name}: {'P' + p.target if p.target in api.record_names else 'P' + PAS_SCALARS[p.target]}"
    if p.kind == "bytes":
        return f"{name}: Pointer"
    raise ValueError(p.kind)


def pas_doc(text, indent):
    return wrap("{ " + text.replace("{", "(").replace("}", ")") + " }", 100, indent)


def generate_pascal(api):
    out = [f"{{ {NOTICE}", "  Records are packed; a C pointer parameter is constref (const [Ref] in Delphi) for a",
           "  record read, var for a record written, and a pointer type where null means something or",
           "  an array is passed. Every routine is cdecl, which the 32-bit DLL needs. }", "unit JorvelApi;", "",
           "{$IFDEF FPC}", "{$MODE OBJFPC}", "{$ENDIF}", "", "interface", "", "const",
           "  JorvelApiLibrary = 'JorvelApi.dll';", ""]
    for c in api.constants:
        out += pas_doc(c["doc"], "  ")
        out.append(f"  {c['name']} = {c['value']};")
    for enum in api.enums:
        out += pas_doc(enum["doc"], "  ")
        for v in enum["values"]:
            out.append(f"  {v['name']} = {v['value']}; {{ {v['doc']} }}")
    out += ["", "type"]
    for t in api.data["typedefs"]:
        out += pas_doc(t["doc"], "  ")
        out.append(f"  {t['name']} = {PAS_SCALARS[t['type']]};")
    for enum in api.enums:
        out.append(f"  {enum['name']} = Byte;")
    for h in api.handles:
        out += pas_doc(h["doc"], "  ")
        out.append(f"  {h['name']} = type Pointer;")
    out.append("  PWord = ^Word;")
    for record in api.records:
        out.append("")
        out += pas_doc(record["doc"], "  ")
        out.append(f"  P{record['name']} = ^{record['name']};")
        out.append(f"  {record['name']} = packed record")
        for field in record["fields"]:
            dims = field_dims(field)
            element = pas_type(api, field["type"])
            if dims:
                element = f"array[{', '.join(f'0..{n - 1}' for n in dims)}] of {element}"
            line = f"    {pas_name(field['name'])}: {element};"
            if field.get("doc"):
                line += f" {{ {field['doc']} }}"
            out.append(line)
        out.append("  end;")
    out.append("")
    for f in api.functions:
        out += pas_doc(f.doc, "")
        params = "; ".join(pas_param(api, p) for p in f.params)
        params = f"({params})" if params else ""
        if f.result_type == "void":
            head = f"procedure {f.name}{params}"
        else:
            result = f.result_type if f.kind == "handle" else pas_type(api, f.result_type)
            head = f"function {f.name}{params}: {result}"
        out.append(f"{head}; cdecl; external JorvelApiLibrary name '{f.name}';")
        out.append("")
    out += ["implementation", "", "{ The layouts the JSON states, checked by the compiler of each architecture. }"]
    for record in api.records:
        out.append(f"{{$IF SizeOf({record['name']}) <> {layout_expression(record['size'], 'SizeOf(Pointer)')}}}"
                   f"{{$ERROR {record['name']} size}}{{$IFEND}}")
    out += ["", "end."]
    return "\n".join(out) + "\n"


# ---- Rust ----------------------------------------------------------------

RS_SCALARS = {"uint8_t": "u8", "uint16_t": "u16", "uint32_t": "u32", "int32_t": "i32", "float": "f32", "char": "i8",
              "void*": "*mut c_void"}
RS_KEYWORDS = {"loop", "type", "move", "ref", "self", "box", "match", "fn", "impl", "mod", "use", "where", "in"}


def rs_name(name):
    name = snake(name)
    return name + "_" if name in RS_KEYWORDS else name


def rs_type(api, type_name):
    return type_name if api.named(type_name) else RS_SCALARS[type_name]


def rs_sys_param(api, p):
    name = p.name + "_" if p.name in RS_KEYWORDS else p.name
    if p.pointer:
        target = "c_void" if p.target == "void" else rs_type(api, p.target)
        return f"{name}: *{'const' if p.pointer['const'] else 'mut'} {target}"
    return f"{name}: {rs_type(api, p.type)}"


def rs_doc(text, indent, marker="///"):
    return wrap(text, 100, f"{indent}{marker} ")


def generate_rust_sys(api):
    out = [f"// {NOTICE}", "//! Raw declarations of JorvelApi.dll: `extern \"C\"` functions (cdecl in the 32-bit DLL,",
           "//! the x64 convention in the 64-bit one) and `#[repr(C, packed)]` records whose sizes",
           "//! are checked at compile time for the target's pointer width.", "//!",
           "//! Fields of packed records are unaligned: copy them (`{ caps.maxWidth }`) instead of",
           "//! taking references to them.",
           "#![no_std]", "#![allow(non_camel_case_types, non_snake_case, non_upper_case_globals, clippy::missing_safety_doc)]",
           "", "pub use core::ffi::c_void;", ""]
    for c in api.constants:
        out += rs_doc(c["doc"], "")
        out.append(f"pub const {c['name']}: {RS_SCALARS[c['type']]} = {c['value']};")
    for enum in api.enums:
        out += rs_doc(enum["doc"], "")
        out.append(f"pub type {enum['name']} = u8;")
        for v in enum["values"]:
            out += rs_doc(v["doc"], "")
            out.append(f"pub const {v['name']}: {enum['name']} = {v['value']};")
    out.append("")
    for t in api.data["typedefs"]:
        out += rs_doc(t["doc"], "")
        out.append(f"pub type {t['name']} = {RS_SCALARS[t['type']]};")
    for h in api.handles:
        out += rs_doc(h["doc"], "")
        out.append("#[repr(C)]")
        out.append(f"pub struct {h['name']}_ {{")
        out.append("    _opaque: [u8; 0],")
        out.append("}")
        out.append(f"pub type {h['name']} = *mut {h['name']}_;")
    for record in api.records:
        out.append("")
        out += rs_doc(record["doc"], "")
        out.append("#[repr(C, packed)]")
        out.append("#[derive(Clone, Copy)]")
        out.append(f"pub struct {record['name']} {{")
        for field in record["fields"]:
            if field.get("doc"):
                out += rs_doc(field["doc"], "    ")
            element = rs_type(api, field["type"])
            for n in reversed(field_dims(field)):
                element = f"[{element}; {n}]"
            out.append(f"    pub {field['name']}: {element},")
        out.append("}")
        out.append(f"impl Default for {record['name']} {{")
        out.append("    fn default() -> Self {")
        out.append("        // All-zero bytes are a valid value of every field.")
        out.append("        unsafe { core::mem::zeroed() }")
        out.append("    }")
        out.append("}")
        out.append(f"const _: () = assert!(core::mem::size_of::<{record['name']}>() == {layout_rs(record['size'])});")
    out += ["", "/// Each record's size and field offsets as the interface states them, for the",
            "/// target's pointer width: (record, size, [(field, offset)]).",
            "pub const LAYOUTS: &[(&str, usize, &[(&str, usize)])] = &["]
    for record in api.records:
        fields = ", ".join(f"(\"{f['name']}\", {layout_rs(f['offset'])})" for f in record["fields"])
        out.append(f"    (\"{record['name']}\", {layout_rs(record['size'])}, &[{fields}]),")
    out.append("];")
    out += ["", "#[link(name = \"JorvelApi\")]", "extern \"C\" {"]
    for f in api.functions:
        out += rs_doc(f.doc, "    ")
        params = ", ".join(rs_sys_param(api, p) for p in f.params)
        result = "" if f.result_type == "void" else f" -> {rs_type(api, f.result_type)}"
        out.append(f"    pub fn {f.name}({params}){result};")
    out.append("}")
    return "\n".join(out) + "\n"


def layout_rs(figure):
    if figure["x86"] == figure["x86-64"]:
        return str(figure["x86"])
    return f"if cfg!(target_pointer_width = \"64\") {{ {figure['x86-64']} }} else {{ {figure['x86']} }}"


def generate_rust_safe(api):
    out = [f"// {NOTICE}", "//! Owning wrappers over `jorvel_api_sys`: one type per class, `Drop` deletes the handle.",
           "//! A `Sound` borrows the `AudioDevice` it was made on, so the device outlives it.",
           "//! Records are the raw crate's; slices are checked against the lengths the",
           "//! interface requires before the call.",
           "#![no_std]", "", "use core::marker::PhantomData;", "use core::ptr::NonNull;", "",
           "pub use jorvel_api_sys as sys;", "pub use jorvel_api_sys::*;", ""]
    for handle in api.handles:
        out += generate_rust_class(api, handle)
    return "\n".join(out) + "\n"


def generate_rust_class(api, handle):
    cls = handle["class"]
    functions = api.class_functions(cls)
    new = next(f for f in functions if f.is_new)
    delete = next(f for f in functions if f.is_delete)
    # In the order of the parameters, so the output is the same on every run.
    kept = [p.name for p in new.params if p.name in {k["parameter"] for k in handle["keeps"]}]
    lifetime = "<'a>" if kept else ""
    out = rs_doc(handle["doc"], "")
    out.append(f"pub struct {cls}{lifetime} {{")
    out.append(f"    raw: NonNull<sys::{handle['name']}_>,")
    for p in new.params:
        if p.name in kept:
            out.append(f"    _{rs_name(p.name)}: PhantomData<&'a {short(p.type)}>,")
    out.append("}")
    out.append("")
    out.append(f"impl{lifetime} {cls}{lifetime} {{")
    out += rs_doc(new.doc + " None when there is no memory.", "    ")
    params, args = [], []
    for p in new.params:
        other = short(p.type)
        life = "'a " if p.name in kept else ""
        if p.accepts_null:
            params.append(f"{rs_name(p.name)}: Option<&{life}{other}>")
            args.append(f"{rs_name(p.name)}.map_or(core::ptr::null_mut(), |h| h.as_raw())")
        else:
            params.append(f"{rs_name(p.name)}: &{life}{other}")
            args.append(f"{rs_name(p.name)}.as_raw()")
    out.append(f"    pub fn new({', '.join(params)}) -> Option<Self> {{")
    fields = "".join(f", _{rs_name(p)}: PhantomData" for p in kept)
    out.append(f"        NonNull::new(unsafe {{ sys::{new.name}({', '.join(args)}) }}).map(|raw| Self {{ raw{fields} }})")
    out.append("    }")
    out.append("")
    out.append("    /// The raw handle, still owned by this value.")
    out.append(f"    pub fn as_raw(&self) -> sys::{handle['name']} {{")
    out.append("        self.raw.as_ptr()")
    out.append("    }")
    for f in functions:
        if f.is_new or f.is_delete:
            continue
        out.append("")
        out += generate_rust_method(api, f)
    out.append("}")
    out.append("")
    out.append(f"impl{lifetime} Drop for {cls}{lifetime} {{")
    out.append("    fn drop(&mut self) {")
    out.append(f"        unsafe {{ sys::{delete.name}(self.raw.as_ptr()) }}")
    out.append("    }")
    out.append("}")
    out.append("")
    return out


def generate_rust_method(api, f):
    lengths = f.length_params()
    params, args, checks = ["&self"], [], []
    for p in f.params:
        name = rs_name(p.name)
        if p.role == "self":
            args.append("self.as_raw()")
        elif p.name in lengths:
            args.append(f"{rs_name(lengths[p.name].name)}.len() as u32")
        elif p.kind == "handle":
            other = short(p.type)
            if p.accepts_null:
                params.append(f"{name}: Option<&{other}>")
                args.append(f"{name}.map_or(core::ptr::null_mut(), |h| h.as_raw())")
            else:
                params.append(f"{name}: &{other}")
                args.append(f"{name}.as_raw()")
        elif p.kind == "platform":
            params.append(f"{name}: sys::{p.type}")
            args.append(name)
        elif p.kind == "scalar":
            params.append(f"{name}: {rs_type(api, p.type)}")
            args.append(name)
        elif p.kind == "record":
            if p.accepts_null:
                params.append(f"{name}: Option<&{p.target}>")
                args.append(f"{name}.map_or(core::ptr::null(), |r| r as *const {p.target})")
            elif p.direction == "out":
                params.append(f"{name}: &mut {p.target}")
                args.append(name)
            else:
                params.append(f"{name}: &{p.target}")
                args.append(name)
        elif p.kind == "array":
            element = rs_type(api, p.target)
            params.append(f"{name}: &[{element}]")
            args.append(f"{name}.as_ptr()")
            needed = count_expression(p.count, lambda w: f"({rs_name(w)} as usize)")
            checks.append(f"assert!({name}.len() >= {needed}, \"{name}: fewer elements than {p.count}\");")
        elif p.kind == "bytes":
            params.append(f"{name}: &[u8]")
            args.append(f"{name}.as_ptr().cast()")
    result = ""
    convert = "{}"
    if f.kind in ("bool8", "bool32"):
        result, convert = " -> bool", "({}) != 0"
    elif f.result_type != "void":
        result = f" -> {rs_type(api, f.result_type)}"
    out = rs_doc(f.doc, "    ")
    out.append(f"    pub fn {snake(f.operation)}({', '.join(params)}){result} {{")
    for check in checks:
        out.append(f"        {check}")
    call = f"unsafe {{ sys::{f.name}({', '.join(args)}) }}"
    out.append(f"        {convert.format(call)}")
    out.append("    }")
    return out


# ---- Go ------------------------------------------------------------------

GO_SCALARS = {"uint8_t": "uint8", "uint16_t": "uint16", "uint32_t": "uint32", "int32_t": "int32", "float": "float32",
              "char": "byte", "void*": "uintptr"}
GO_RESULT = {"uint8_t": "uint8(r)", "uint16_t": "uint16(r)", "uint32_t": "uint32(r)", "int32_t": "int32(uint32(r))"}


def go_doc(text, indent=""):
    return wrap(text, 100, f"{indent}// ")


def go_type(api, type_name):
    return short(type_name) if api.named(type_name) else GO_SCALARS[type_name]


def go_accessors(api, record):
    name = short(record["name"])
    out = []
    for field in record["fields"]:
        offset = layout_expression(field["offset"], "ptrSize")
        method = pascal_case(field["name"])
        dims = field_dims(field)
        ftype = field["type"]
        doc = field.get("doc", "")
        scalar = api.scalar_of(ftype) if ftype not in api.record_names else None
        if ftype in api.record_names:
            size = next(r for r in api.records if r["name"] == ftype)["size"]["x86"]
            out += go_doc(f"{method} is the {short(ftype)} at offset {offset}." + (f" {doc}" if doc else ""))
            out.append(f"func (r *{name}) {method}() *{short(ftype)} {{")
            out.append(f"\treturn (*{short(ftype)})(r[{offset} : {offset}+{size}])")
            out.append("}")
        elif dims and scalar in ("uint8_t", "char"):
            total = field_count(field)
            out += go_doc(f"{method} is the {total} bytes at offset {offset}." + (f" {doc}" if doc else ""))
            out.append(f"func (r *{name}) {method}() []byte {{ return r[{offset} : {offset}+{total}] }}")
        elif dims:
            width = api.scalar_sizes[scalar]
            index = ", ".join(f"i{k} int" for k in range(len(dims)))
            linear, stride = [], 1
            for k in reversed(range(len(dims))):
                linear.append(f"i{k}*{stride}" if stride > 1 else f"i{k}")
                stride *= dims[k]
            linear = " + ".join(reversed(linear))
            gotype = GO_SCALARS[scalar]
            out += go_doc(f"{method} reads element [{', '.join(f'i{k}' for k in range(len(dims)))}] of the array "
                          f"at offset {offset}." + (f" {doc}" if doc else ""))
            out.append(f"func (r *{name}) {method}({index}) {gotype} {{")
            out.append(f"\treturn get{pascal_case(gotype)}(r[{offset}+{width}*({linear}):])")
            out.append("}")
            out.append(f"func (r *{name}) Set{method}({index}, v {gotype}) {{")
            out.append(f"\tput{pascal_case(gotype)}(r[{offset}+{width}*({linear}):], v)")
            out.append("}")
        else:
            gotype = go_type(api, ftype) if ftype in api.typedefs else GO_SCALARS[scalar]
            base = "uintptr" if ftype in api.platform_handles else GO_SCALARS[scalar]
            out += go_doc(f"{method} reads {field['name']} (offset {offset})" + (f": {doc}." if doc else "."))
            out.append(f"func (r *{name}) {method}() {gotype} {{ return {gotype}(get{pascal_case(base)}(r[{offset}:])) }}")
            out += go_doc(f"Set{method} writes {field['name']}.")
            out.append(f"func (r *{name}) Set{method}(v {gotype}) {{ put{pascal_case(base)}(r[{offset}:], {base}(v)) }}")
    return out


def go_arg(p, lengths):
    name = p.name
    if p.role == "self":
        return "uintptr(h)"
    if p.name in lengths:
        return f"uintptr(len({lengths[p.name].name}))"
    if p.kind in ("handle", "platform"):
        return f"uintptr({name})"
    if p.kind == "scalar":
        if p.scalar == "int32_t":
            return f"uintptr(uint32({name}))"
        return f"uintptr({name})"
    if p.kind == "record":
        return f"uintptr(unsafe.Pointer({name}))"
    return f"uintptr(sliceData({name}))"


def generate_go(api):
    out = [f"// {NOTICE}", "", "// Package jorvelapi calls JorvelApi.dll through package syscall, without cgo.",
           "//", "// Records are fixed-size byte arrays with typed accessors at the offsets of the",
           "// interface's 1-byte packed layout; the sizes and offsets of pointer-sized fields follow",
           "// the target (GOARCH=386 or amd64). Results are cut to their C width (an 8-bit boolean",
           "// is the low byte only), and 32-bit arguments are passed zero-extended.",
           "package jorvelapi", "", "import (", "\t\"math\"", "\t\"syscall\"", "\t\"unsafe\"", ")", "",
           "// ptrSize is 4 with GOARCH=386 and 8 with GOARCH=amd64.",
           "const ptrSize = int(unsafe.Sizeof(uintptr(0)))", "",
           "var dll = syscall.NewLazyDLL(\"JorvelApi.dll\")", "",
           "// Load loads JorvelApi.dll and finds every export; calls load it on first use anyway.",
           "func Load() error {", "\tif err := dll.Load(); err != nil {", "\t\treturn err", "\t}",
           "\tfor _, p := range procs {", "\t\tif err := p.Find(); err != nil {", "\t\t\treturn err", "\t\t}",
           "\t}", "\treturn nil", "}", ""]
    out.append("var (")
    for f in api.functions:
        out.append(f"\tproc{f.cls}{f.operation} = dll.NewProc(\"{f.name}\")")
    out.append(")")
    out.append("")
    out.append("var procs = []*syscall.LazyProc{")
    for f in api.functions:
        out.append(f"\tproc{f.cls}{f.operation},")
    out.append("}")
    out.append("")
    out.append("const (")
    for c in api.constants:
        out += go_doc(c["doc"], "\t")
        gotype = "HResult" if c["name"] in ("JORVEL_S_OK", "JORVEL_E_FAIL") else GO_SCALARS[c["type"]]
        words = c["name"][len("JORVEL_"):].lower().split("_")
        go_name = "".join(w.capitalize() for w in words)
        if c["name"] == "JORVEL_S_OK":
            go_name = "SOK"
        if c["name"] == "JORVEL_E_FAIL":
            go_name = "EFail"
        out.append(f"\t{go_name} {gotype} = {c['value']}")
    out.append(")")
    for enum in api.enums:
        out.append("")
        out += go_doc(enum["doc"])
        out.append(f"type {short(enum['name'])} uint8")
        out.append("")
        out.append("const (")
        for v in enum["values"]:
            out += go_doc(v["doc"], "\t")
            out.append(f"\t{short(enum['name'])}{v['short']} {short(enum['name'])} = {v['value']}")
        out.append(")")
    out.append("")
    for t in api.data["typedefs"]:
        out += go_doc(t["doc"])
        if t["name"] == "JorvelHResult":
            out.append("type HResult int32")
            out.append("")
            out.append("// Failed tells whether the code is a failure (negative).")
            out.append("func (r HResult) Failed() bool { return r < 0 }")
        else:
            out.append(f"type {short(t['name'])} {GO_SCALARS[t['type']]}")
        out.append("")
    for h in api.handles:
        out += go_doc(h["doc"] + " 0 is the null handle.")
        out.append(f"type {h['class']} uintptr")
        out.append("")
    for record in api.records:
        name = short(record["name"])
        out += go_doc(f"{name}: {record['doc']}")
        out.append(f"type {name} [{layout_expression(record['size'], 'ptrSize')}]byte")
        out.append("")
        out += go_accessors(api, record)
        out.append("")
    for f in api.functions:
        out += generate_go_function(api, f)
        out.append("")
    out += ["func sliceData[T any](s []T) unsafe.Pointer {", "\tif len(s) == 0 {", "\t\treturn nil", "\t}",
            "\treturn unsafe.Pointer(&s[0])", "}", "",
            "func getUint8(b []byte) uint8 { return b[0] }",
            "func putUint8(b []byte, v uint8) { b[0] = v }",
            "func getUint16(b []byte) uint16 { return uint16(b[0]) | uint16(b[1])<<8 }",
            "func putUint16(b []byte, v uint16) { b[0], b[1] = byte(v), byte(v>>8) }",
            "func getUint32(b []byte) uint32 {",
            "\treturn uint32(b[0]) | uint32(b[1])<<8 | uint32(b[2])<<16 | uint32(b[3])<<24", "}",
            "func putUint32(b []byte, v uint32) { b[0], b[1], b[2], b[3] = byte(v), byte(v>>8), byte(v>>16), byte(v>>24) }",
            "func getInt32(b []byte) int32       { return int32(getUint32(b)) }",
            "func putInt32(b []byte, v int32)    { putUint32(b, uint32(v)) }",
            "func getFloat32(b []byte) float32   { return math.Float32frombits(getUint32(b)) }",
            "func putFloat32(b []byte, v float32) { putUint32(b, math.Float32bits(v)) }",
            "func getUintptr(b []byte) uintptr {",
            "\tif ptrSize == 8 {", "\t\treturn uintptr(getUint32(b)) | uintptr(getUint32(b[4:]))<<16<<16", "\t}",
            "\treturn uintptr(getUint32(b))", "}",
            "func putUintptr(b []byte, v uintptr) {", "\tputUint32(b, uint32(v))", "\tif ptrSize == 8 {",
            "\t\tputUint32(b[4:], uint32(v>>16>>16))", "\t}", "}"]
    return "\n".join(out) + "\n"


def generate_go_function(api, f):
    lengths = f.length_params()
    params, checks = [], []
    for p in f.params:
        if p.role == "self" or p.name in lengths:
            continue
        if p.kind == "handle":
            params.append(f"{p.name} {short(p.type)}")
        elif p.kind == "platform":
            params.append(f"{p.name} {short(p.type)}")
        elif p.kind == "scalar":
            if p.values in api.enum_names:
                params.append(f"{p.name} {short(p.values)}")
            else:
                params.append(f"{p.name} {go_type(api, p.type)}")
        elif p.kind == "record":
            params.append(f"{p.name} *{short(p.target)}")
        elif p.kind == "array":
            params.append(f"{p.name} []{go_type(api, p.target)}")
            needed = count_expression(p.count, lambda w: f"int({w})")
            checks.append((p.name, needed, p.count))
        elif p.kind == "bytes":
            params.append(f"{p.name} []byte")
    args = ", ".join(go_arg(p, lengths) for p in f.params)
    proc = f"proc{f.cls}{f.operation}"
    if f.kind == "handle":
        result, convert = f.cls, f"{f.cls}(r)"
    elif f.kind in ("bool8", "bool32"):
        result = "bool"
        convert = "uint8(r) != 0" if f.result_type == "uint8_t" else "uint32(r) != 0"
    elif f.result_type == "void":
        result, convert = "", None
    elif f.result_type == "JorvelHResult":
        result, convert = "HResult", "HResult(int32(uint32(r)))"
    else:
        scalar = api.scalar_of(f.result_type)
        result, convert = GO_SCALARS[scalar], GO_RESULT[scalar]
    out = go_doc(f.doc)
    if f.is_new:
        head = f"func New{f.cls}({', '.join(params)})"
    else:
        head = f"func (h {f.cls}) {f.operation}({', '.join(params)})"
    out.append(f"{head} {result + ' ' if result else ''}{{")
    for name, needed, expression in checks:
        out.append(f"\tif len({name}) < {needed} {{")
        out.append(f"\t\tpanic(\"jorvelapi: {f.operation}: {name} has fewer elements than {expression}\")")
        out.append("\t}")
    if convert is None:
        out.append(f"\t{proc}.Call({args})")
    else:
        out.append(f"\tr, _, _ := {proc}.Call({args})")
        out.append(f"\treturn {convert}")
    out.append("}")
    return out


# ---- Files ---------------------------------------------------------------

def gofmt(text):
    """The Go file as gofmt lays it out, so that it reads like any Go source."""
    return subprocess.run(["gofmt"], input=text, capture_output=True, text=True, check=True).stdout


def outputs(api):
    return {
        "csharp/JorvelApi.cs": generate_csharp(api),
        "pascal/JorvelApi.pas": generate_pascal(api),
        "rust/jorvel-api-sys/src/lib.rs": generate_rust_sys(api),
        "rust/jorvel-api/src/lib.rs": generate_rust_safe(api),
        "go/jorvelapi.go": gofmt(generate_go(api)),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--json", default=os.path.join(ROOT, "api", "JorvelApi.json"))
    parser.add_argument("--out", default=os.path.join(ROOT, "bindings"))
    parser.add_argument("--check", action="store_true", help="compare with the files there; write nothing")
    args = parser.parse_args()
    api = Api(json.load(open(args.json, encoding="utf-8")))
    stale = []
    for relative, text in outputs(api).items():
        path = os.path.join(args.out, relative)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if args.check:
            stale.append(relative)
            diff = difflib.unified_diff((old or "").splitlines(), text.splitlines(), relative, "generated", lineterm="",
                                        n=1)
            print("\n".join(list(diff)[:20]))
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print(f"wrote {relative}")
    if stale:
        print(f"FAIL: stale bindings (run tools/bindgen.py): {', '.join(stale)}")
        return 1
    if args.check:
        print(f"bindings in {args.out} are those of {args.json}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
