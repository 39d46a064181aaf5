"""Reads include/JorvelApi.h into plain data: its exports with their
parameters, records with their fields, the layout figures of its own
compile-time checks, handles, scalar typedefs, constants and enums, each with
the text of its comment. Written for the header's own style, not for C in
general."""
import re

COMMENT = r"/\*((?:(?!\*/).)*)\*/"


def doc_text(comment):
    """A comment's text on one line: the markers and leading stars gone,
    whitespace runs as single spaces."""
    lines = []
    for line in comment.splitlines():
        line = line.strip()
        if line.startswith("*"):
            line = line[1:]
        lines.append(line.strip())
    return " ".join(" ".join(lines).split())


def c_type(text):
    """A C type in one spelling: 'const JorvelRect *' becomes 'const JorvelRect*'."""
    text = " ".join(text.split())
    return re.sub(r"\s*\*", "*", text)


def _parameters(text):
    text = " ".join(text.split())
    if text == "void":
        return []
    params = []
    for part in text.split(","):
        match = re.fullmatch(r"\s*(.*?[\s*])(\w+)\s*", part)
        if match is None:
            raise ValueError(f"cannot read parameter {part!r}")
        params.append({"name": match.group(2), "type": c_type(match.group(1))})
    return params


def _layout(text):
    """'13' or 'JORVEL_LAYOUT(13, 17)' as {'x86': .., 'x86-64': ..}."""
    text = text.strip()
    match = re.fullmatch(r"JORVEL_LAYOUT\(\s*(\d+)\s*,\s*(\d+)\s*\)", text)
    if match:
        return {"x86": int(match.group(1)), "x86-64": int(match.group(2))}
    return {"x86": int(text), "x86-64": int(text)}


def _int(text):
    text = text.strip()
    while text.startswith("(") and text.endswith(")"):
        text = text[1:-1].strip()
    return int(text, 0)


def list_macro(text, macro):
    """The names of "#define MACRO(X) X(a) X(b) ...", in order; None when the
    text has no such macro."""
    match = re.search(rf"#define\s+{macro}\(X\)((?:[^\n]*\\\n)*[^\n]*)", text)
    return re.findall(r"\bX\((\w+)\)", match.group(1)) if match else None


def read(path):
    text = open(path, encoding="ascii").read()
    header = {}

    header["functions"] = [
        {"name": m.group(3), "doc": doc_text(m.group(1)), "result": c_type(m.group(2)),
         "params": _parameters(m.group(4))}
        for m in re.finditer(COMMENT + r"\s*JORVEL_EXPORT\s+([\w\s*]+?)\s+JORVEL_CALL\s+(Jorvel_\w+)\s*\(([^)]*)\)\s*;",
                             text, re.S)]

    header["export_list"] = list_macro(text, "JORVEL_EXPORT_LIST")

    records = []
    for m in re.finditer(COMMENT + r"\s*typedef struct (Jorvel\w+) \{(.*?)\} (\w+);", text, re.S):
        fields = []
        for f in re.finditer(r"^\s*([\w ]+?[\s*]+)(\w+)((?:\[\d+\])*);[ \t]*(?:" + COMMENT + ")?", m.group(3), re.M):
            fields.append({"name": f.group(2), "type": c_type(f.group(1)),
                           "dims": [int(d) for d in re.findall(r"\[(\d+)\]", f.group(3))],
                           "doc": doc_text(f.group(4)) if f.group(4) else ""})
        records.append({"name": m.group(2), "doc": doc_text(m.group(1)), "fields": fields})
    header["records"] = records

    header["sizes"] = {m.group(1): _layout(m.group(2))
                       for m in re.finditer(r"JORVEL_CHECK_SIZE\((\w+),\s*((?:JORVEL_LAYOUT\([^)]*\))|\d+)\)", text)}
    offsets = {}
    for m in re.finditer(r"JORVEL_CHECK_OFFSET\((\w+),\s*(\w+),\s*((?:JORVEL_LAYOUT\([^)]*\))|\d+)\)", text):
        offsets.setdefault(m.group(1), {})[m.group(2)] = _layout(m.group(3))
    header["offsets"] = offsets

    header["handles"] = re.findall(r"typedef struct (Jorvel\w+)_\* \1;", text)
    header["typedefs"] = {m.group(2): c_type(m.group(1))
                          for m in re.finditer(r"^typedef ((?:u?int\d+_t)|void\*) (Jorvel\w+);", text, re.M)}

    header["constants"] = {m.group(1): _int(m.group(2))
                           for m in re.finditer(r"^#define (JORVEL_[A-Z0-9_]+) (\(?-?(?:0x[0-9A-Fa-f]+|\d+)\)?)", text,
                                                re.M)}

    enums = []
    for m in re.finditer(COMMENT + r"\s*typedef enum (Jorvel\w+) \{(.*?)\} \2;", text, re.S):
        values = [{"name": v.group(1), "value": int(v.group(2), 0), "doc": doc_text(v.group(3) or "")}
                  for v in re.finditer(r"(\w+)\s*=\s*(-?\w+),?[ \t]*(?:" + COMMENT + ")?", m.group(3))]
        enums.append({"name": m.group(2), "doc": doc_text(m.group(1)), "values": values})
    header["enums"] = enums
    return header
