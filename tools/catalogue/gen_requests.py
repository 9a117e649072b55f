#!/usr/bin/env python3
"""Generates the interface request classes from their catalogue.

The catalogue folder holds kinds.toml (the field kinds) and one file per id
block, requests_<first id>.toml. Each block file becomes one header
requests_<first id>.h in the output folder, with one class per row derived
from InterfaceMessage. docs/catalogues.md describes the format.

Usage: gen_requests.py --catalogue DIR --out DIR [--root DIR]
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalogue_common import (  # noqa: E402
    CPP_KEYWORDS, CatalogueError, Where, check_cpp_type, check_default, check_identifier,
    check_include, check_init, check_keys, check_note, cpp_default, display_path,
    expect, include_line, load_kinds, load_toml, member_initializer, pass_by_value, wrap_comment,
    write_if_changed, zero_default)

BLOCK_FILE = re.compile(r"^requests_([0-9]+)\.toml$")
ROLES = {
    "in": "set by the sender",
    "out": "answer",
    "inout": "set by the sender, answered by the receiver",
}
# Names the generated classes use themselves.
RESERVED_MEMBERS = {"m_id", "kId", "kIds", "id"}
INTERFACE_MESSAGE_HEADER = "client/core/interface/interface_message.h"
SLOT_COUNT = 16


class Field:
    def __init__(self, name, cpp, value_class, init, role, note, includes):
        self.name = name
        self.cpp = cpp
        self.value_class = value_class  # kind value word, or None for an escape type
        self.init = init                # C++ initializer text, None for {}
        self.role = role
        self.note = note
        self.includes = includes

    @property
    def param(self):
        """The constructor parameter: the member name without its m_."""
        base = self.name[2:] if self.name.startswith("m_") else self.name
        if not base or base in RESERVED_MEMBERS or not base[0].isalpha() or base in CPP_KEYWORDS:
            base = self.name.strip("_") + "Value"
        return base

    @property
    def moved(self):
        return self.value_class is None or pass_by_value(self.value_class)


class Request:
    def __init__(self, where):
        self.where = where
        self.ids = []
        self.multi = False
        self.cls = None
        self.note = None
        self.custom = False
        self.header = None
        self.posted = False
        self.fill = True       # a constructor that takes the sender-set fields
        self.base = None       # Request
        self.fields = []

    def all_fields(self):
        return (self.base.all_fields() if self.base else []) + self.fields


class Block:
    def __init__(self, path, first, last, receiver, slot, note):
        self.path = path
        self.first = first
        self.last = last
        self.receiver = receiver
        self.slot = slot
        self.note = note
        self.requests = []

    @property
    def header_name(self):
        return f"requests_{self.first}.h"


# ------------------------------------------------------------------ reading

def parse_ids(row, where):
    if ("id" in row) == ("ids" in row):
        where.fail("give exactly one of 'id' and 'ids'")
    if "id" in row:
        return [expect(row["id"], "int", where, "id")], False
    ids = []
    for item in expect(row["ids"], "list", where, "ids"):
        if isinstance(item, str):
            m = re.fullmatch(r"\s*([0-9]+)\s*-\s*([0-9]+)\s*", item)
            if not m or int(m.group(1)) > int(m.group(2)):
                where.fail(f"'ids' entry {item!r} is not a range 'first-last'")
            ids.extend(range(int(m.group(1)), int(m.group(2)) + 1))
        else:
            ids.append(expect(item, "int", where, "ids entry"))
    if len(ids) < 2:
        where.fail("'ids' needs at least two ids; use 'id' for one")
    if len(set(ids)) != len(ids):
        where.fail("'ids' names an id twice")
    return ids, True


def parse_field(raw, kinds, where):
    check_keys(raw, where, required=("name",),
               optional=("kind", "type", "include", "init", "default", "role", "note"))
    name = check_identifier(raw["name"], where, "field name")
    where = where.renamed(f"field '{name}'")
    if name in RESERVED_MEMBERS:
        where.fail(f"field name '{name}' is taken by the generated class")
    role = expect(raw.get("role", "in"), "str", where, "role")
    if role not in ROLES:
        where.fail(f"'role' {role!r} is not one of {', '.join(ROLES)}")
    note = check_note(raw["note"], where) if "note" in raw else None
    if ("kind" in raw) == ("type" in raw):
        where.fail("give exactly one of 'kind' (a field kind) and 'type' (a C++ type)")
    if "kind" in raw:
        for key in ("include", "init"):
            if key in raw:
                where.fail(f"'{key}' belongs to fields with a 'type'; kind fields take 'default'")
        kind_name = expect(raw["kind"], "str", where, "kind")
        kind = kinds.get(kind_name)
        if kind is None:
            where.fail(f"unknown kind {kind_name!r} (known: {', '.join(sorted(kinds))})")
        value = raw["default"] if "default" in raw else zero_default(kind)
        if "default" in raw:
            check_default(kind, value, where)
        init = cpp_default(kind, value)
        if kind.value == "integer" and value == 0:
            init = "0"
        if kind.value == "null":
            init = "nullptr"
        return Field(name, kind.cpp, kind.value, init, role, note, list(kind.includes))
    if "default" in raw:
        where.fail("a field with a 'type' takes 'init' (C++ initializer), not 'default'")
    cpp = check_cpp_type(raw["type"], where)
    includes = [check_include(raw["include"], where)] if "include" in raw else []
    # A standard container in the type brings its own header along.
    includes += [header for prefix, header in STD_TYPE_HEADERS.items() if prefix in cpp]
    init = check_init(raw["init"], where) if "init" in raw else None
    return Field(name, cpp, None, init, role, note, includes)


STD_TYPE_HEADERS = {
    "std::array<": "<array>",
    "std::vector<": "<vector>",
    "std::map<": "<map>",
    "std::set<": "<set>",
    "std::list<": "<list>",
    "std::shared_ptr<": "<memory>",
}


def parse_request(raw, kinds, where, block, classes_in_file):
    check_keys(raw, where, required=("class",),
               optional=("id", "ids", "note", "custom", "header", "posted", "base", "fields", "fill"))
    req = Request(where)
    req.cls = check_identifier(raw["class"], where, "class name")
    where = req.where = where.renamed(req.cls)
    req.ids, req.multi = parse_ids(raw, where)
    for i in req.ids:
        if not block.first <= i <= block.last:
            where.fail(f"id {i} lies outside this block ({block.first} to {block.last})")
    if "note" in raw:
        req.note = check_note(raw["note"], where)
    req.custom = expect(raw.get("custom", False), "bool", where, "custom")
    if req.custom:
        for key in ("posted", "base", "fields", "fill"):
            if key in raw:
                where.fail(f"a custom class is hand-written; '{key}' does not apply")
        if "header" in raw:
            req.header = check_include(expect(raw["header"], "str", where, "header"), where)
            if req.header.startswith("<"):
                where.fail("'header' names a repository header")
        return req
    if "header" in raw:
        where.fail("'header' belongs to custom classes")
    req.posted = expect(raw.get("posted", False), "bool", where, "posted")
    req.fill = expect(raw.get("fill", True), "bool", where, "fill")
    if "base" in raw:
        base_name = expect(raw["base"], "str", where, "base")
        base = classes_in_file.get(base_name)
        if base is None:
            where.fail(f"base {base_name!r} is not a class defined earlier in this file")
        if base.custom or not base.multi:
            where.fail(f"base {base_name!r} must be a generated class with 'ids' (its constructor takes the id)")
        req.base = base
        if req.fill and not base.fill and any(f.role != "out" for f in base.all_fields()):
            where.fail(f"base {base_name!r} has 'fill = false'; a class derived from it needs 'fill = false' too")
    seen = {f.name for f in (req.base.all_fields() if req.base else [])}
    for n, raw_field in enumerate(expect(raw.get("fields", []), "list", where, "fields")):
        field = parse_field(raw_field, kinds, where.at(f"field {n + 1}"))
        if field.name in seen:
            where.fail(f"field name '{field.name}' appears twice")
        seen.add(field.name)
        req.fields.append(field)
    params = {}
    for field in req.all_fields():
        other = params.setdefault(field.param, field.name)
        if other != field.name:
            where.fail(f"fields '{other}' and '{field.name}' would share the constructor parameter '{field.param}'")
    return req


def read_block(path, kinds):
    where = Where(path)
    match = BLOCK_FILE.match(os.path.basename(path))
    if not match:
        where.fail("a request catalogue file is named requests_<first id>.toml")
    data = load_toml(path)
    check_keys(data, where, required=("block",), optional=("request",))
    raw = data["block"]
    bw = where.at("[block]")
    check_keys(raw, bw, required=("receiver", "slot", "first", "last"), optional=("note",))
    receiver = check_identifier(raw["receiver"], bw, "receiver")
    slot = expect(raw["slot"], "int", bw, "slot")
    if not 0 <= slot < SLOT_COUNT:
        bw.fail(f"slot {slot} is not an interface slot (0 to {SLOT_COUNT - 1})")
    first = expect(raw["first"], "int", bw, "first")
    last = expect(raw["last"], "int", bw, "last")
    if not 0 < first <= last <= 0xFFFFFFFF:
        bw.fail(f"'first' {first} and 'last' {last} are not an id range")
    if int(match.group(1)) != first:
        bw.fail(f"'first' is {first} but the file is named after {match.group(1)}")
    note = check_note(raw["note"], bw) if "note" in raw else None
    block = Block(path, first, last, receiver, slot, note)
    classes_in_file = {}
    for n, row in enumerate(expect(data.get("request", []), "list", where, "request")):
        req = parse_request(row, kinds, where.at(f"request {n + 1}"), block, classes_in_file)
        classes_in_file.setdefault(req.cls, req)
        block.requests.append(req)
    return block


def check_catalogue(blocks, root):
    """Checks what spans files: block ranges, ids and class names."""
    ordered = sorted(blocks, key=lambda b: b.first)
    for a, b in zip(ordered, ordered[1:]):
        if b.first <= a.last:
            Where(b.path).fail(f"block {b.first} to {b.last} overlaps block {a.first} to {a.last} of {a.path}")
    owner = {}
    for block in blocks:
        for req in block.requests:
            for i in req.ids:
                prev = owner.get(i)
                if prev is None or prev is req.base:
                    owner[i] = req
                elif req is prev.base:
                    continue
                else:
                    req.where.fail(f"duplicate id {i}: also {prev.cls} ({prev.where.path})")
    for block in blocks:
        emission_order(block)
    by_name = {}
    for block in blocks:
        for req in block.requests:
            prev = by_name.get(req.cls)
            if prev is None:
                by_name[req.cls] = req
            elif not (req.custom and prev.custom and req.header == prev.header):
                req.where.fail(f"duplicate class name {req.cls}: also id {prev.ids[0]} ({prev.where.path})")
            if req.custom and req.header and root:
                if not os.path.isfile(os.path.join(root, req.header)):
                    req.where.fail(f"custom header {req.header} does not exist")


def read_catalogue(folder):
    kinds_path = os.path.join(folder, "kinds.toml")
    kinds = load_kinds(kinds_path)
    for kind in kinds.values():
        if kind.value == "enum":
            Where(kinds_path, f"kind '{kind.name}'").fail("requests have no enum kinds; use an integer kind")
    blocks = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".toml") or name == "kinds.toml":
            continue
        blocks.append(read_block(os.path.join(folder, name), kinds))
    return blocks


# ------------------------------------------------------------------ writing

def id_text(req):
    if not req.multi:
        return str(req.ids[0])
    if len(req.ids) <= 6:
        return ", ".join(str(i) for i in req.ids)
    return f"{min(req.ids)} to {max(req.ids)} ({len(req.ids)} in all)"


def param_list(req, fields):
    params = ["std::uint32_t id"] if req.multi else []
    for f in fields:
        params.append(f"{f.cpp} {f.param}")
    return ", ".join(params)


def emit_request(req):
    out = []
    title = f"{req.cls}, ids {id_text(req)}" if req.multi else f"{req.ids[0]} {req.cls}"
    heading = title + (f": {req.note}" if req.note else ".")
    if req.custom:
        if req.header:
            heading += f" Hand-written in {req.header}."
        return wrap_comment(heading)
    out += wrap_comment(heading)
    base = req.base.cls if req.base else "InterfaceMessage"
    out.append(f"class {req.cls} : public {base} {{")
    out.append("public:")
    if req.multi:
        ids = ", ".join(str(i) for i in req.ids)
        if len(ids) <= 50:
            out.append(f"    static constexpr std::uint32_t kIds[] = {{{ids}}};")
        else:
            out.append("    static constexpr std::uint32_t kIds[] = {")
            line = ""
            for i in req.ids:
                if line and len(line) + len(str(i)) + 2 > 90:
                    out.append(f"        {line.rstrip()}")
                    line = ""
                line += f"{i}, "
            out.append(f"        {line.rstrip(', ')},")
            out.append("    };")
        id_arg = "id"
    else:
        out.append(f"    static constexpr std::uint32_t kId = {req.ids[0]};")
        id_arg = "kId"
    out.append("")

    # The constructor with the defaults only.
    if req.multi:
        out.append(f"    explicit {req.cls}(std::uint32_t id) : {base}(id) {{}}")
    else:
        out.append(f"    {req.cls}() : {base}(kId) {{}}")

    # The constructor that takes what the sender sets, base fields first.
    base_in = [f for f in (req.base.all_fields() if req.base else []) if f.role != "out"]
    own_in = [f for f in req.fields if f.role != "out"]
    if not req.fill:
        base_in, own_in = [], []
    if base_in or own_in:
        count = len(base_in) + len(own_in) + (1 if req.multi else 0)
        explicit = "explicit " if count == 1 else ""
        inits = [f"{base}({', '.join([id_arg] + [arg(f) for f in base_in])})"]
        inits += [f"{f.name}({arg(f)})" for f in own_in]
        out.append(f"    {explicit}{req.cls}({param_list(req, base_in + own_in)})")
        one_line = f"        : {', '.join(inits)} {{}}"
        if len(one_line) <= 100:
            out.append(one_line)
        else:
            out.append(f"        : {inits[0]},")
            out += [f"          {i}," for i in inits[1:-1]]
            out.append(f"          {inits[-1]} {{}}")

    if req.fields:
        out.append("")
    for f in req.fields:
        comment = ROLES[f.role] + (f"; {f.note}" if f.note else "")
        line = f"    {f.cpp} {f.name}{member_init(f)};"
        if len(line) + len(comment) + 4 <= 100:
            out.append(f"{line}  // {comment}")
        else:
            out += wrap_comment(comment[0].upper() + comment[1:] + ".", indent="    ")
            out.append(line)
    out.append("};")

    if req.posted:
        out.append("")
        out.append(f"// Allocate a {req.cls} for posting; null when no memory is left. The")
        out.append("// receiving queue owns and deletes it.")
        first_arg = ["id"] if req.multi else []
        sig = "std::uint32_t id" if req.multi else ""
        out.append(f"inline {req.cls}* New{req.cls}({sig}) {{ return new (std::nothrow) {req.cls}({', '.join(first_arg)}); }}")
        if base_in or own_in:
            fields = base_in + own_in
            args = ", ".join(first_arg + [arg(f) for f in fields])
            out.append(f"inline {req.cls}* New{req.cls}({param_list(req, fields)}) {{")
            out.append(f"    return new (std::nothrow) {req.cls}({args});")
            out.append("}")
    return out


def member_init(field):
    """Kind fields show their default after '='; texts without one start
    empty, objects as their kind's 'init' or their default constructor makes
    them. Floats kinds and fields of a C++ type are
    brace-initialised (value-initialised without an 'init')."""
    if field.value_class is None:
        return f"{{{field.init or ''}}}"
    return member_initializer(field.init)


def arg(field):
    return f"std::move({field.param})" if field.moved else field.param


def emit_block(block, root):
    includes = {"<cstdint>"}
    for req in block.requests:
        if req.custom:
            if req.header:
                includes.add(req.header)
            continue
        if req.posted:
            includes.add("<new>")
        for f in req.all_fields():
            includes.update(f.includes)
            if f.role != "out" and f.moved and req.fill:
                includes.add("<utility>")
    includes.discard(INTERFACE_MESSAGE_HEADER)
    system = sorted(i for i in includes if i.startswith("<"))
    local = sorted(i for i in includes if not i.startswith("<"))

    out = [
        f"// Generated by tools/catalogue/gen_requests.py from {display_path(block.path, root)}.",
        "// Do not edit: change the catalogue and rebuild.",
        "//",
        f"// Requests of {block.receiver} (interface slot {block.slot}), ids {block.first} to {block.last}.",
    ]
    if block.note:
        out += wrap_comment(block.note)
    out.append("#pragma once")
    out += [include_line(i) for i in system]
    out.append("")
    out.append(include_line(INTERFACE_MESSAGE_HEADER))
    out += [include_line(i) for i in local]
    for req in emission_order(block):
        out.append("")
        out += emit_request(req)
    return "\n".join(out) + "\n"


def emission_order(block):
    """The classes of a block in catalogue order, except that a class used as
    a field type of another class of the block comes before it."""
    generated = {r.cls: r for r in block.requests if not r.custom}
    order, done = [], set()

    def visit(req, path):
        if req.cls in done:
            return
        if req.cls in path:
            req.where.fail(f"classes of this block hold each other as fields: {' -> '.join(path + [req.cls])}")
        for f in req.fields:
            for word in re.findall(r"[A-Za-z_][A-Za-z0-9_]*", f.cpp):
                used = generated.get(word)
                if used is not None and used is not req:
                    visit(used, path + [req.cls])
        done.add(req.cls)
        order.append(req)

    for req in block.requests:
        visit(req, [])
    return order


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue", required=True, help="folder of the request catalogue")
    parser.add_argument("--out", required=True, help="folder for the generated headers")
    parser.add_argument("--root", default=None, help="repository root (custom headers, comments)")
    args = parser.parse_args(argv)
    try:
        blocks = read_catalogue(args.catalogue)
        check_catalogue(blocks, args.root)
        for block in blocks:
            write_if_changed(os.path.join(args.out, block.header_name), emit_block(block, args.root))
    except CatalogueError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
