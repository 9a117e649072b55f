#!/usr/bin/env python3
"""Generates the game-message classes from their catalogue.

The catalogue folder holds kinds.toml (the field kinds), enums.toml (the named
enumerations that fields use) and one file per band of 100 ids,
messages_<first id, four digits>.toml. Each band file becomes
messages_<band>.h and messages_<band>.cpp in the output folder;
game_message_enums.h holds the enums, game_messages.h includes every band and
game_message_registry_table.cpp fills the registry's id table.
docs/catalogues.md describes the format.

Usage: gen_messages.py --catalogue DIR --out DIR [--root DIR]
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalogue_common import (  # noqa: E402
    CatalogueError, Where, check_default, check_identifier, check_include,
    check_keys, check_note, cpp_default, display_path, expect, include_line,
    load_kinds, load_toml, member_initializer, wrap_comment, write_if_changed, zero_default)

BAND_FILE = re.compile(r"^messages_([0-9]{4})\.toml$")
BAND_SIZE = 100
ID_COUNT = 1773  # registry slots: ids 0 to 1772
NAME = re.compile(r"^[A-Za-z][A-Za-z0-9]*$")

# Bits of the flags word (GameMessageFlags in messages/game_message.h).
ROUTING_MASK = 0x3F
HANDLER_MASK = 0xC0
CARRIED_BITS = 0x100 | 0x8000 | 0x40000  # kept in the word, read by nobody
SERIALIZE, UNSERIALIZE = 0x200, 0x400
TO_GFX = 0x2000
NO_UI_FORM = {"NameValue"}  # kinds that toGFx cannot write
CONVERSION_BITS = 0x800 | 0x1000 | 0x2000 | 0x4000  # ToLua, FromLua, toGFx, fromGFx
RUNTIME_BITS = 0x80000 | 0x100000  # local only, from the network
CLASS_BITS = ROUTING_MASK | HANDLER_MASK | CARRIED_BITS | SERIALIZE | UNSERIALIZE | CONVERSION_BITS

# Names that GameMessage and the generated classes use themselves.
RESERVED_MEMBERS = {"rerouteID", "messageID", "flags", "ignoreID", "kId", "kFlags",
                    "Name", "GetName", "CreateEvent"}

GENERATED_INCLUDE_DIR = "messages"
ENUMS_HEADER = "game_message_enums.h"
ALL_HEADER = "game_messages.h"
REGISTRY_SOURCE = "game_message_registry_table.cpp"


# --------------------------------------------------------- extension point
#
# The conversions of a message class (Serialize, Unserialize, ToLua, FromLua,
# toGFx, fromGFx) are each a straight sequence of calls, one per field, to the
# small helper of the field's kind: kinds.toml names it in `helper` (for
# example Serialize would call WriteFieldU32(stream, field) for a u32). A
# class gets a conversion exactly when its flags word holds the conversion's
# bit. Add a Conversion to CONVERSIONS to have every class that carries the
# bit declare and define it; none is written yet.

class Conversion:
    def __init__(self, flag, declaration, definition, field_call, order="declared", tail=None):
        self.flag = flag                # flags bit that gives a class this operation
        self.declaration = declaration  # member declaration inside the class, e.g. "void Serialize(BitStream& s) const override;"
        self.definition = definition    # head of the definition, "{cls}" replaced by the class name
        self.field_call = field_call    # one line per field: format with helper=, name=, kind=
        self.order = order              # "declared" or "wire"
        self.tail = tail                # last line of the body (a return), if any


CONVERSIONS = []


# ------------------------------------------------------------------ reading

class Enum:
    def __init__(self, name, values, note):
        self.name = name
        self.values = values  # [(value name, number)] in catalogue order
        self.note = note


class Field:
    def __init__(self, name, kind, default, optional, enum, note):
        self.name = name
        self.kind = kind
        self.default = default
        self.optional = optional
        self.enum = enum
        self.note = note

    @property
    def cpp(self):
        return self.enum.name if self.enum else self.kind.cpp

    def initializer(self):
        value = self.default
        if self.enum:
            if value is None:
                value = 0
            if isinstance(value, int):
                named = [n for n, v in self.enum.values if v == value]
                if named:
                    value = named[0]
            return cpp_default(self.kind, value, self.enum.name)
        if value is None:
            value = zero_default(self.kind)
        if self.kind.value == "integer" and value == 0:
            return "0"
        if self.kind.value == "null":
            return "nullptr"
        return cpp_default(self.kind, value)


class Message:
    def __init__(self, where, mid, name, flags):
        self.where = where
        self.id = mid
        self.name = name  # None for the kinds without a name
        self.flags = flags
        self.fields = []
        self.wire = None    # explicit wire order (field names), else None
        self.custom = None  # header of a hand-written class
        self.note = None
        self.pending = False  # the fields are not entered yet
        self.class_name = None  # a class name that is not Msg<name>

    @property
    def cls(self):
        if self.class_name:
            return self.class_name
        return f"Msg{self.name}" if self.name else f"MsgId{self.id}"

    @property
    def networked(self):
        return bool(self.flags & SERIALIZE)

    def wire_order(self):
        """The fields in the order they travel: the explicit list, else the
        order of their names by character code."""
        if not self.networked:
            return []
        by_name = {f.name: f for f in self.fields}
        if self.wire is not None:
            return [by_name[n] for n in self.wire]
        return sorted(self.fields, key=lambda f: [ord(c) for c in f.name])


class Band:
    def __init__(self, path, first):
        self.path = path
        self.first = first
        self.messages = []

    @property
    def stem(self):
        return f"messages_{self.first:04d}"


def read_enums(path):
    data = load_toml(path)
    enums = {}
    for name, row in data.items():
        where = Where(path, f"enum '{name}'")
        check_identifier(name, where, "enum name")
        check_keys(row, where, required=("values",), optional=("note",))
        values = expect(row["values"], "table", where, "values")
        if not values:
            where.fail("an enum needs at least one value")
        seen_numbers = {}
        pairs = []
        for value_name, number in values.items():
            check_identifier(value_name, where, "enum value name")
            expect(number, "int", where, f"value of {value_name}")
            if not -2**31 <= number < 2**31:
                where.fail(f"value {value_name} = {number} does not fit 32 bits")
            if number in seen_numbers:
                where.fail(f"values {seen_numbers[number]} and {value_name} share the number {number}")
            seen_numbers[number] = value_name
            pairs.append((value_name, number))
        note = check_note(row["note"], where) if "note" in row else None
        enums[name] = Enum(name, pairs, note)
    return enums


def check_flags(flags, named, where):
    """The rules every constant flags word follows."""
    if not 0 <= flags <= 0xFFFFFFFF:
        where.fail(f"flags {flags:#x} is not a 32-bit word")
    if flags & RUNTIME_BITS:
        where.fail(f"flags {flags:#x} holds a run-time bit ({flags & RUNTIME_BITS:#x}); "
                   "0x80000 and 0x100000 are never part of a class's word")
    if flags & ~CLASS_BITS:
        where.fail(f"flags {flags:#x} holds bits no message class carries ({flags & ~CLASS_BITS:#x})")
    if bool(flags & SERIALIZE) != bool(flags & UNSERIALIZE):
        where.fail(f"flags {flags:#x}: 0x200 (Serialize) and 0x400 (Unserialize) come together or not at all")
    routing = flags & ROUTING_MASK
    if routing > 5:
        where.fail(f"flags {flags:#x}: routing mode {routing} is not 0 to 5")
    if bool(routing) != bool(flags & SERIALIZE):
        where.fail(f"flags {flags:#x}: a routing mode other than 0 goes exactly with 0x200 and 0x400")
    if flags & HANDLER_MASK == HANDLER_MASK:
        where.fail(f"flags {flags:#x}: handler mode bits 0x40 and 0x80 never come together")
    if named and not flags & CONVERSION_BITS:
        where.fail(f"flags {flags:#x}: a named message has at least one of 0x800, 0x1000, 0x2000, 0x4000")
    if not named and flags & CONVERSION_BITS:
        where.fail(f"flags {flags:#x}: a message without a name has none of 0x800, 0x1000, 0x2000, 0x4000")


def parse_field(raw, kinds, enums, networked, where):
    check_keys(raw, where, required=("name", "kind"), optional=("default", "optional", "enum", "note"))
    name = check_identifier(raw["name"], where, "field name")
    where = where.renamed(f"field '{name}'")
    if name in RESERVED_MEMBERS:
        where.fail(f"field name '{name}' is taken by GameMessage or the generated class")
    kind_name = expect(raw["kind"], "str", where, "kind")
    kind = kinds.get(kind_name)
    if kind is None:
        where.fail(f"unknown kind {kind_name!r} (known: {', '.join(sorted(kinds))})")
    enum = None
    if kind.value == "enum":
        if "enum" not in raw:
            where.fail("an enum field names its enum with 'enum'")
        enum_name = expect(raw["enum"], "str", where, "enum")
        enum = enums.get(enum_name)
        if enum is None:
            where.fail(f"unknown enum {enum_name!r}")
    elif "enum" in raw:
        where.fail(f"'enum' belongs to enum fields, not to {kind_name}")
    default = raw.get("default")
    if "default" in raw:
        check_default(kind, default, where, enum.values if enum else None)
    optional = expect(raw.get("optional", False), "bool", where, "optional")
    if optional:
        if not networked:
            where.fail("'optional' is a wire rule; this message does not travel (no 0x200/0x400)")
        if not kind.optional:
            where.fail(f"a {kind_name} field never travels as optional")
    note = check_note(raw["note"], where) if "note" in raw else None
    return Field(name, kind, default, optional, enum, note)


def parse_message(raw, kinds, enums, where, root):
    check_keys(raw, where, required=("id", "flags"),
               optional=("name", "class", "fields", "wire", "custom", "note", "pending"))
    mid = expect(raw["id"], "int", where, "id")
    if not 0 <= mid < ID_COUNT:
        where.fail(f"id {mid} is outside 0 to {ID_COUNT - 1}")
    name = None
    if "name" in raw:
        name = expect(raw["name"], "str", where, "name")
        if not NAME.match(name):
            where.fail(f"name {name!r} must be letters and digits, starting with a letter")
    flags = expect(raw["flags"], "int", where, "flags")
    msg = Message(where.renamed(f"message {mid}" + (f" ({name})" if name else "")), mid, name, flags)
    where = msg.where
    check_flags(flags, name is not None, where)
    if "note" in raw:
        msg.note = check_note(raw["note"], where)
    if "class" in raw:
        if name is None:
            where.fail("'class' renames the class of a named message; a message without a name is MsgId<id>")
        msg.class_name = check_identifier(expect(raw["class"], "str", where, "class"), where, "class name")
        if not msg.class_name.startswith("Msg"):
            where.fail(f"class {msg.class_name!r} does not start with Msg")
    if expect(raw.get("pending", False), "bool", where, "pending"):
        for key in ("fields", "wire", "custom"):
            if key in raw:
                where.fail(f"a pending message has no fields yet; '{key}' does not apply")
        msg.pending = True
        return msg
    if "custom" in raw:
        for key in ("fields", "wire"):
            if key in raw:
                where.fail(f"a custom message is hand-written; '{key}' does not apply")
        msg.custom = check_include(expect(raw["custom"], "str", where, "custom"), where)
        if msg.custom.startswith("<"):
            where.fail("'custom' names a repository header")
        if root and not os.path.isfile(os.path.join(root, msg.custom)):
            where.fail(f"custom header {msg.custom} does not exist")
        return msg
    names = set()
    for n, raw_field in enumerate(expect(raw.get("fields", []), "list", where, "fields")):
        field = parse_field(raw_field, kinds, enums, msg.networked, where.at(f"field {n + 1}"))
        if field.name in names:
            where.fail(f"field name '{field.name}' appears twice")
        if flags & TO_GFX and field.kind.helper in NO_UI_FORM:
            where.fail(f"field '{field.name}': a {field.kind.name} has no UI form, but this message writes "
                       "itself to a UI value (0x2000)")
        names.add(field.name)
        msg.fields.append(field)
    if "wire" in raw:
        if not msg.networked:
            where.fail("'wire' gives a wire order, but this message does not travel (no 0x200/0x400)")
        wire = expect(raw["wire"], "list", where, "wire")
        for item in wire:
            if item not in names:
                where.fail(f"'wire' names {item!r}, which is not a field of this message")
        if len(wire) != len(set(wire)):
            where.fail("'wire' names a field twice")
        missing = [f.name for f in msg.fields if f.name not in wire]
        if missing:
            where.fail(f"'wire' leaves out {', '.join(missing)}")
        msg.wire = list(wire)
    elif msg.networked and name is None and len(msg.fields) > 1:
        where.fail("a networked message without a name has no keys to sort by: give its 'wire' order")
    return msg


def read_band(path, kinds, enums, root):
    where = Where(path)
    match = BAND_FILE.match(os.path.basename(path))
    if not match:
        where.fail("a message catalogue file is named messages_<first id, four digits>.toml")
    first = int(match.group(1))
    if first % BAND_SIZE or first >= ID_COUNT:
        where.fail(f"{first} does not start a band of {BAND_SIZE} ids below {ID_COUNT}")
    data = load_toml(path)
    check_keys(data, where, optional=("message",))
    band = Band(path, first)
    for n, raw in enumerate(expect(data.get("message", []), "list", where, "message")):
        msg = parse_message(raw, kinds, enums, where.at(f"row {n + 1}"), root)
        if not first <= msg.id < first + BAND_SIZE:
            msg.where.fail(f"id {msg.id} lies outside this band ({first} to {first + BAND_SIZE - 1})")
        band.messages.append(msg)
    band.messages.sort(key=lambda m: m.id)
    return band


def check_catalogue(bands):
    ids, classes, names = {}, {}, {}
    for band in bands:
        for msg in band.messages:
            if msg.id in ids:
                msg.where.fail(f"duplicate id {msg.id}")
            ids[msg.id] = msg
            if msg.cls in classes:
                msg.where.fail(f"duplicate class name {msg.cls} (also id {classes[msg.cls].id})")
            classes[msg.cls] = msg
            if msg.name:
                folded = msg.name.lower()
                if folded in names:
                    other = names[folded]
                    msg.where.fail(f"name {msg.name} differs from {other.name} (id {other.id}) only in case"
                                   if other.name != msg.name else f"duplicate name {msg.name} (also id {other.id})")
                names[folded] = msg


def read_catalogue(folder, root=None):
    kinds = load_kinds(os.path.join(folder, "kinds.toml"), extra_keys=("helper", "optional"))
    for kind in kinds.values():
        if kind.helper is None:
            Where(os.path.join(folder, "kinds.toml"), f"kind '{kind.name}'").fail(
                "a message field kind names its conversion helper in 'helper'")
    enums = read_enums(os.path.join(folder, "enums.toml"))
    bands = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".toml") and name not in ("kinds.toml", "enums.toml"):
            bands.append(read_band(os.path.join(folder, name), kinds, enums, root))
    check_catalogue(bands)
    return enums, bands


# ------------------------------------------------------------------ writing

def generated_banner(tool_source, root):
    return [f"// Generated by tools/catalogue/gen_messages.py from {display_path(tool_source, root)}.",
            "// Do not edit: change the catalogue and rebuild."]


def emit_enums(enums, folder, root):
    out = generated_banner(os.path.join(folder, "enums.toml"), root)
    out += ["//", "// The named enumerations of game-message fields.", "#pragma once", "#include <cstdint>"]
    for enum in enums.values():
        out.append("")
        if enum.note:
            out += wrap_comment(enum.note)
        out.append(f"enum class {enum.name} : std::int32_t {{")
        out += [f"    {n} = {v}," for n, v in enum.values]
        out.append("};")
        out.append("")
        out.append(f"// The name of a {enum.name} value; null for a number without a name.")
        out.append(f"inline const char16_t* GameMessageEnumName({enum.name} value) {{")
        out.append("    switch (value) {")
        out += [f'        case {enum.name}::{n}: return u"{n}";' for n, _ in enum.values]
        out.append("    }")
        out.append("    return nullptr;")
        out.append("}")
    return "\n".join(out) + "\n"


def emit_class(msg):
    heading = f"{msg.id} {msg.name or '(no name)'}, flags {msg.flags:#x}" + (f": {msg.note}" if msg.note else ".")
    out = wrap_comment(heading)
    if msg.custom:
        out.append(f"// Hand-written in {msg.custom}.")
        return out
    cls = msg.cls
    out.append(f"class {cls} : public GameMessage {{")
    out.append("public:")
    out.append(f"    static constexpr std::uint32_t kId = {msg.id};")
    out.append(f"    static constexpr std::uint32_t kFlags = {msg.flags:#x};")
    if msg.pending:
        out.append("    // The fields of this kind are not entered yet.")
        out.append("    static constexpr bool kPending = true;")
    out.append("")
    out.append(f"    {cls}() : GameMessage(kId, kFlags) {{}}")
    out.append(f"    ~{cls}() override;")
    out.append("")
    if msg.name:
        out.append("    // The kind's name; GetName and the kind's descriptor report it.")
        out.append(f'    static const char* Name() {{ return "{msg.name}"; }}')
        out.append("    const char* GetName() const override { return Name(); }")
    else:
        out.append("    // This kind has no name.")
        out.append("    static const char* Name() { return nullptr; }")
    out.append("    // A new event carrying a new message of this kind to `target`; null when")
    out.append("    // no memory is left.")
    out.append(f"    static MessageEvent<{cls}>* CreateEvent(std::uint64_t target);")
    if msg.flags & TO_GFX and not msg.pending:
        out.append("    void toGFx(UIValue& target) const override;")
    if msg.networked:
        out.append("    void Serialize(net::BitStream& stream) const override;")
        out.append("    bool Unserialize(net::BitStream& stream) override;")
    for conv in CONVERSIONS:
        if msg.flags & conv.flag:
            out.append(f"    {conv.declaration}")
    if msg.fields:
        out.append("")
    for f in msg.fields:
        init = f.initializer()
        line = f"    {f.cpp} {f.name}{member_initializer(init)};"
        notes = [n for n in ("optional on the wire" if f.optional else None, f.note) if n]
        if notes and len(line) + sum(len(n) for n in notes) + 6 <= 100:
            line += "  // " + "; ".join(notes)
        elif notes:
            out += wrap_comment("; ".join(notes), indent="    ")
        out.append(line)
    out.append("};")
    return out


def emit_header(band, root):
    includes = {"<cstdint>"}
    uses_enums = False
    customs = []
    for msg in band.messages:
        if msg.custom:
            customs.append(msg.custom)
        for f in msg.fields:
            if f.enum:
                uses_enums = True
            else:
                includes.update(f.kind.includes)
    out = generated_banner(band.path, root)
    out += ["//", f"// Game messages {band.first} to {band.first + BAND_SIZE - 1}.", "#pragma once"]
    out += [include_line(i) for i in sorted(i for i in includes if i.startswith("<"))]
    out.append("")
    out.append(include_line("messages/game_message.h"))
    if uses_enums:
        out.append(include_line(f"{GENERATED_INCLUDE_DIR}/{ENUMS_HEADER}"))
    out += [include_line(i) for i in sorted(set(i for i in includes if not i.startswith("<")) | set(customs))]
    out.append("")
    out.append("template <class Msg>")
    out.append("class MessageEvent;")
    for msg in band.messages:
        out.append("")
        out += emit_class(msg)
    return "\n".join(out) + "\n"


def fill_function(band):
    return f"FillGameMessageSlots_{band.stem.split('_')[1]}"


def emit_source(band, root):
    out = generated_banner(band.path, root)
    out.append(f'#include "{GENERATED_INCLUDE_DIR}/{band.stem}.h"')
    out.append("")
    out.append('#include "messages/game_message_descriptor.h"')
    out.append('#include "messages/message_event.h"')
    if any(m.networked and not m.custom for m in band.messages):
        out.append('#include "messages/game_message_wire.h"')
    if any(m.flags & TO_GFX and not m.custom and not m.pending and m.fields for m in band.messages):
        out.append('#include "messages/game_message_ui.h"')
    out.append("")
    out.append(f"// Stores a new descriptor at the id of every message of ids {band.first} to "
               f"{band.first + BAND_SIZE - 1}.")
    out.append(f"void {fill_function(band)}(GameMessageDescriptor** slots) {{")
    for msg in band.messages:
        out.append(f"    slots[{msg.id}] = new GameMessageDescriptorOf<{msg.cls}>();")
    out.append("}")
    for msg in band.messages:
        cls = msg.cls
        out.append("")
        if msg.custom:
            out.append(f'static_assert({cls}::kId == {msg.id}, "{cls}: id differs from the catalogue");')
            out.append(f'static_assert({cls}::kFlags == {msg.flags:#x}, "{cls}: flags differ from the catalogue");')
            continue
        out.append(f"{cls}::~{cls}() = default;")
        out.append("")
        out.append(f"MessageEvent<{cls}>* {cls}::CreateEvent(std::uint64_t target) {{")
        out.append(f"    return MessageEvent<{cls}>::Create(target);")
        out.append("}")
        if msg.networked:
            out.append("")
            out += emit_wire(msg)
        if msg.flags & TO_GFX and not msg.pending:
            out.append("")
            out += emit_to_gfx(msg)
        for conv in CONVERSIONS:
            if msg.flags & conv.flag:
                out.append("")
                out += emit_conversion(msg, conv)
    return "\n".join(out) + "\n"


def optional_default(f):
    """The value an optional field is compared with and takes when absent;
    points and rotations have theirs in the helper."""
    if f.kind.value == "floats":
        return None
    return f.initializer()


def emit_wire(msg):
    """Serialize and Unserialize: one helper call per field in wire order."""
    cls = msg.cls
    write = [f"void {cls}::Serialize(net::BitStream& stream) const {{"]
    read = [f"bool {cls}::Unserialize(net::BitStream& stream) {{"]
    if msg.pending:
        write.append('    LogPendingGameMessage(*this, u"Serialize");')
        read.append("    (void)stream;")
        read.append("    return false;  // the fields are not known: nothing can be read")
        write[0] = f"void {cls}::Serialize(net::BitStream&) const {{"
        return write + ["}", ""] + read + ["}"]
    fields = msg.wire_order()
    if not fields:
        write[0] = f"void {cls}::Serialize(net::BitStream&) const {{"
        read[0] = f"bool {cls}::Unserialize(net::BitStream&) {{"
    for f in fields:
        helper = f.kind.helper
        if f.optional:
            d = optional_default(f)
            extra = f", {d}" if d is not None else ""
            write.append(f"    WireWriteOptional{helper}(stream, this->{f.name}{extra});")
            read.append(f"    if (!WireReadOptional{helper}(stream, this->{f.name}{extra})) return false;")
        else:
            write.append(f"    WireWrite{helper}(stream, this->{f.name});")
            read.append(f"    if (!WireRead{helper}(stream, this->{f.name})) return false;")
    read.append("    return true;")
    return write + ["}", ""] + read + ["}"]


def emit_to_gfx(msg):
    """toGFx: one member per field, in declaration order."""
    if not msg.fields:
        return [f"void {msg.cls}::toGFx(UIValue&) const {{}}"]
    out = [f"void {msg.cls}::toGFx(UIValue& target) const {{"]
    for f in msg.fields:
        if f.enum:
            out.append(f'    UiWriteEnumName(target, "{f.name}", GameMessageEnumName(this->{f.name}));')
        else:
            out.append(f'    UiWrite{f.kind.helper}(target, "{f.name}", this->{f.name});')
    out.append("}")
    return out


def emit_conversion(msg, conv):
    fields = msg.wire_order() if conv.order == "wire" else msg.fields
    out = [conv.definition.format(cls=msg.cls) + " {"]
    for f in fields:
        out.append("    " + conv.field_call.format(helper=f.kind.helper, name=f.name, kind=f.kind.name))
    if conv.tail:
        out.append(f"    {conv.tail}")
    out.append("}")
    return out


def emit_registry(bands, folder, root):
    """The registry's id table: one call per band that fills the band's slots."""
    out = generated_banner(folder, root)
    out += ["//", "// The game-message registry's table: a descriptor at the id of every message of the",
            "// catalogue, null at every other id.",
            '#include "messages/game_message_registry.h"', ""]
    count = sum(len(b.messages) for b in bands)
    named = sum(1 for b in bands for m in b.messages if m.name)
    out.append(f'static_assert(GameMessageRegistry::kSlotCount == {ID_COUNT}, '
               '"the registry and the catalogue differ in the number of ids");')
    out.append("")
    out += [f"void {fill_function(band)}(GameMessageDescriptor** slots);" for band in bands]
    out.append("")
    out.append(f"// {count} messages, {named} of them with a name.")
    out.append("void FillGameMessageTable(std::vector<GameMessageDescriptor*>& table) {")
    out.append(f"    table.assign({ID_COUNT}, nullptr);")
    out += [f"    {fill_function(band)}(table.data());" for band in bands]
    out.append("}")
    return "\n".join(out) + "\n"


def emit_all(bands, folder, root):
    out = generated_banner(folder, root)
    out += ["//", "// Every game-message class.", "#pragma once", ""]
    out += [include_line(f"{GENERATED_INCLUDE_DIR}/{band.stem}.h") for band in bands]
    return "\n".join(out) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue", required=True, help="folder of the message catalogue")
    parser.add_argument("--out", required=True, help="folder for the generated files (.../generated/messages)")
    parser.add_argument("--root", default=None, help="repository root (custom headers, comments)")
    args = parser.parse_args(argv)
    try:
        enums, bands = read_catalogue(args.catalogue, args.root)
        write_if_changed(os.path.join(args.out, ENUMS_HEADER), emit_enums(enums, args.catalogue, args.root))
        for band in bands:
            write_if_changed(os.path.join(args.out, band.stem + ".h"), emit_header(band, args.root))
            write_if_changed(os.path.join(args.out, band.stem + ".cpp"), emit_source(band, args.root))
        write_if_changed(os.path.join(args.out, ALL_HEADER), emit_all(bands, args.catalogue, args.root))
        write_if_changed(os.path.join(args.out, REGISTRY_SOURCE), emit_registry(bands, args.catalogue, args.root))
    except CatalogueError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
