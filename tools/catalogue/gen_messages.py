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
import math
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
TO_LUA, FROM_LUA, TO_GFX, FROM_GFX = 0x800, 0x1000, 0x2000, 0x4000
CONVERSION_BITS = TO_LUA | FROM_LUA | TO_GFX | FROM_GFX
# The slots a row may make do nothing with `noop`, with their bits.
NOOP_SLOTS = {"ToLua": TO_LUA, "FromLua": FROM_LUA, "toGFx": TO_GFX, "fromGFx": FROM_GFX}

# The forms a kind may have (kinds.toml `forms`; all three when absent):
# "wire" travels in a bit stream; "lua" passes to and from script tables,
# "lua_out" only to them; "ui" passes to and from UI values, "ui_out" only to
# them.
FORMS = ("wire", "lua", "lua_out", "ui", "ui_out")
DEFAULT_FORMS = ("wire", "lua", "ui")
COUNT_WIDTHS = (8, 32)  # element counts of containers
RUNTIME_BITS = 0x80000 | 0x100000  # local only, from the network
CLASS_BITS = ROUTING_MASK | HANDLER_MASK | CARRIED_BITS | SERIALIZE | UNSERIALIZE | CONVERSION_BITS

# Names that GameMessage and the generated classes use themselves.
RESERVED_MEMBERS = {"rerouteID", "messageID", "flags", "ignoreID", "kId", "kFlags",
                    "Name", "GetName", "CreateEvent"}

GENERATED_INCLUDE_DIR = "messages"
ENUMS_HEADER = "game_message_enums.h"
ALL_HEADER = "game_messages.h"
REGISTRY_SOURCE = "game_message_registry_table.cpp"


# ------------------------------------------------------------------ model
#
# The conversions of a message class (Serialize, Unserialize, ToLua,
# FromLua, toGFx, fromGFx) are each a straight sequence of calls, one per
# field, to the small helper of the field's kind: kinds.toml names it in
# `helper` (Serialize calls WireWriteU32(stream, this->field) for a u32). A
# class gets a conversion exactly when its flags word holds the
# conversion's bit.

# ------------------------------------------------------------------ reading

class Enum:
    def __init__(self, name, values, note):
        self.name = name
        self.values = values  # [(value name, number)] in catalogue order
        self.note = note


class Field:
    def __init__(self, name, kind, default, optional, enum, note, count=None, local=False):
        self.local = local  # held by the class only: neither sent nor converted
        self.name = name
        self.kind = kind
        self.default = default
        self.optional = optional
        self.enum = enum
        self.note = note
        self.count = count  # element count width of a container: 8 or 32

    @property
    def cpp(self):
        return self.enum.name if self.enum else self.kind.cpp

    def has_form(self, *forms):
        return any(f in kind_forms(self.kind) for f in forms)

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
        self.wire_pending = False  # fields entered, wire order not checked yet: does not travel
        self.class_name = None  # a class name that is not Msg<name>
        self.noop = set()  # slots that do nothing although the flags name them
        self.hand = set()  # conversion slots defined by hand in a source of messages/
        self.like = None  # the id of the row whose fields this one copies
        self.raw = {}  # the row's fields, wire, ui and lua as written
        self.ui_entries = []  # [(field, key)]: the UI members, in order
        self.lua_entries = []  # [(field, key)]: the script keys, in order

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
        return sorted((f for f in self.fields if not f.local), key=lambda f: [ord(c) for c in f.name])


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


def kind_forms(kind):
    return tuple(kind.extra.get("forms", DEFAULT_FORMS))


def check_kinds(kinds, path):
    for kind in kinds.values():
        where = Where(path, f"kind '{kind.name}'")
        if kind.helper is None and kind_forms(kind):
            where.fail("a message field kind with a form names its conversion helper in 'helper'")
        forms = kind.extra.get("forms")
        if forms is not None:
            expect(forms, "list", where, "forms")
            for form in forms:
                if form not in FORMS:
                    where.fail(f"form {form!r} is not one of {', '.join(FORMS)}")
            if len(set(forms)) != len(forms):
                where.fail("'forms' names a form twice")
            for a, b in (("lua", "lua_out"), ("ui", "ui_out")):
                if a in forms and b in forms:
                    where.fail(f"'forms' names both {a} and {b}")
        container = expect(kind.extra.get("container", False), "bool", where, "container")
        if container and kind.value != "object":
            where.fail("a container kind is an object kind")
        if kind.value == "null" and kind_forms(kind):
            where.fail("a pointer never travels or converts: its 'forms' is []")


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
    check_keys(raw, where, required=("name", "kind"),
               optional=("default", "optional", "enum", "note", "count", "local"))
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
        check_default(kind, default, where, enum.values if enum else None, allow_infinity=True)
    optional = expect(raw.get("optional", False), "bool", where, "optional")
    if optional:
        if not networked:
            where.fail("'optional' is a wire rule; this message does not travel (no 0x200/0x400)")
        if not kind.optional:
            where.fail(f"a {kind_name} field never travels as optional")
    count = None
    if kind.extra.get("container"):
        count = expect(raw.get("count", 8), "int", where, "count")
        if count not in COUNT_WIDTHS:
            where.fail(f"'count' {count} is not an element count width (8 or 32)")
    elif "count" in raw:
        where.fail(f"'count' belongs to container fields, not to {kind_name}")
    note = check_note(raw["note"], where) if "note" in raw else None
    local = expect(raw.get("local", False), "bool", where, "local")
    if local and optional:
        where.fail("a local field never travels; 'optional' does not apply")
    return Field(name, kind, default, optional, enum, note, count, local)


def parse_message(raw, kinds, enums, where, root):
    check_keys(raw, where, required=("id", "flags"),
               optional=("name", "class", "fields", "wire", "custom", "note", "pending", "noop", "ui", "lua",
                         "like", "hand"))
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
    pending = raw.get("pending", False)
    if pending == "wire":
        # The fields are known, the order in which they travel is not yet:
        # the class converts to scripts and the UI but neither writes nor
        # reads a body.
        if not flags & SERIALIZE:
            where.fail('pending = "wire" holds back the wire slots of a message that travels; '
                       'this one does not (no 0x200/0x400)')
        for key in ("wire", "custom", "like"):
            if key in raw:
                where.fail(f"the wire order of this message is pending; '{key}' does not apply")
        msg.wire_pending = True
        pending = False
    else:
        pending = expect(pending, "bool", where, "pending")
    if pending or "custom" not in raw:
        read_noop(msg, raw)
    if pending:
        for key in ("fields", "wire", "custom", "like", "ui", "lua", "hand"):
            if key in raw:
                where.fail(f"a pending message has no fields yet; '{key}' does not apply")
        msg.pending = True
        return msg
    if "custom" in raw:
        for key in ("fields", "wire", "like", "ui", "lua", "noop", "hand"):
            if key in raw:
                where.fail(f"a custom message is hand-written; '{key}' does not apply")
        msg.custom = check_include(expect(raw["custom"], "str", where, "custom"), where)
        if msg.custom.startswith("<"):
            where.fail("'custom' names a repository header")
        if root and not os.path.isfile(os.path.join(root, msg.custom)):
            where.fail(f"custom header {msg.custom} does not exist")
        return msg
    read_hand(msg, raw)
    for key, bits in (("ui", TO_GFX | FROM_GFX), ("lua", TO_LUA | FROM_LUA)):
        if key in raw:
            if not flags & bits:
                where.fail(f"'{key}' gives keys, but the flags word has neither conversion ({bits:#x})")
            msg.raw[key] = expect(raw[key], "list", where, key)
    if "like" in raw:
        for key in ("fields", "wire"):
            if key in raw:
                where.fail(f"'like' copies the fields of another row; '{key}' does not apply")
        msg.like = expect(raw["like"], "int", where, "like")
        if msg.like == mid:
            where.fail("'like' names the row itself")
        return msg
    msg.raw["fields"] = expect(raw.get("fields", []), "list", where, "fields")
    if "wire" in raw:
        msg.raw["wire"] = expect(raw["wire"], "list", where, "wire")
    apply_fields(msg, msg.raw, kinds, enums)
    return msg


def read_noop(msg, raw):
    """The slots that do nothing although the flags word names them."""
    where = msg.where
    for slot in expect(raw.get("noop", []), "list", where, "noop"):
        if slot not in NOOP_SLOTS:
            where.fail(f"'noop' names {slot!r}, which is not one of {', '.join(NOOP_SLOTS)}")
        if slot in msg.noop:
            where.fail(f"'noop' names {slot} twice")
        if not msg.flags & NOOP_SLOTS[slot]:
            where.fail(f"'noop' names {slot}, but the flags word lacks its bit ({NOOP_SLOTS[slot]:#x})")
        msg.noop.add(slot)


def read_hand(msg, raw):
    """The conversion slots that a hand-written source defines: the class
    declares them, the band source leaves them out."""
    where = msg.where
    for slot in expect(raw.get("hand", []), "list", where, "hand"):
        if slot not in NOOP_SLOTS:
            where.fail(f"'hand' names {slot!r}, which is not one of {', '.join(NOOP_SLOTS)}")
        if slot in msg.hand:
            where.fail(f"'hand' names {slot} twice")
        if not msg.flags & NOOP_SLOTS[slot]:
            where.fail(f"'hand' names {slot}, but the flags word lacks its bit ({NOOP_SLOTS[slot]:#x})")
        if slot in msg.noop:
            where.fail(f"'hand' names {slot}, which 'noop' makes do nothing")
        msg.hand.add(slot)


def key_entries(msg, raw_list, what, fields):
    """The (field, key) pairs of a `ui` or `lua` list: field names, or
    tables {field = ..., key = ...} that rename the key."""
    where = msg.where
    by_name = {f.name: f for f in fields}
    entries, keys = [], set()
    for item in raw_list:
        if isinstance(item, dict):
            check_keys(item, where.at(f"'{what}' entry"), required=("field", "key"))
            name = expect(item["field"], "str", where, f"{what} field")
            key = expect(item["key"], "str", where, f"{what} key")
            if not key or any(c in key for c in '"\\\n\0'):
                where.fail(f"'{what}' key {key!r} is empty or holds a quote, backslash, line break or NUL")
        else:
            name = key = expect(item, "str", where, what)
        if name not in by_name:
            where.fail(f"'{what}' names {name!r}, which is not a field of this message")
        if key in keys:
            where.fail(f"'{what}' gives the key {key!r} twice")
        keys.add(key)
        entries.append((by_name[name], key))
    return entries


def apply_fields(msg, raw, kinds, enums):
    """Reads the fields, wire order and key lists of a row (or of the row that
    it copies with `like`) into the message and checks them against its
    flags."""
    where = msg.where
    flags = msg.flags
    names = set()
    msg.fields = []
    for n, raw_field in enumerate(raw.get("fields", [])):
        field = parse_field(raw_field, kinds, enums, msg.networked, where.at(f"field {n + 1}"))
        if field.name in names:
            where.fail(f"field name '{field.name}' appears twice")
        if field.kind.value == "null" and not field.local and flags & (UNSERIALIZE | CONVERSION_BITS):
            where.fail(f"field '{field.name}': a pointer field is never in a message that reads itself from "
                       "the network or converts (0x400, 0x800 to 0x4000)")
        if field.optional and msg.wire_pending:
            where.fail(f"field '{field.name}': 'optional' is a wire rule; the wire order of this message is pending")
        if msg.networked and not field.local and not field.has_form("wire"):
            where.fail(f"field '{field.name}': a {field.kind.name} has no wire form, but this message travels "
                       "(0x200/0x400)")
        names.add(field.name)
        msg.fields.append(field)
    msg.wire = None
    if "wire" in raw:
        if not msg.networked:
            where.fail("'wire' gives a wire order, but this message does not travel (no 0x200/0x400)")
        wire = raw["wire"]
        local = {f.name for f in msg.fields if f.local}
        for item in wire:
            if item not in names:
                where.fail(f"'wire' names {item!r}, which is not a field of this message")
            if item in local:
                where.fail(f"'wire' names {item!r}, a local field, which never travels")
        if len(wire) != len(set(wire)):
            where.fail("'wire' names a field twice")
        missing = [f.name for f in msg.fields if f.name not in wire and not f.local]
        if missing:
            where.fail(f"'wire' leaves out {', '.join(missing)}")
        msg.wire = list(wire)
    elif msg.networked and not msg.wire_pending and msg.name is None and \
            len([f for f in msg.fields if not f.local]) > 1:
        where.fail("a networked message without a name has no keys to sort by: give its 'wire' order")
    for what, out_bit, in_bit, both, out_only, slot_out, slot_in in (
            ("ui", TO_GFX, FROM_GFX, "ui", "ui_out", "toGFx", "fromGFx"),
            ("lua", TO_LUA, FROM_LUA, "lua", "lua_out", "ToLua", "FromLua")):
        if what in raw:
            entries = key_entries(msg, raw[what], what, msg.fields)
            for f, _ in entries:
                if f.local:
                    where.fail(f"'{what}' names {f.name!r}, a local field, which is never converted")
        else:
            entries = [(f, f.name) for f in msg.fields if not f.local]
        # A slot written by hand converts the fields its own way.
        writes = flags & out_bit and slot_out not in msg.noop and slot_out not in msg.hand
        reads = flags & in_bit and slot_in not in msg.noop and slot_in not in msg.hand
        hint = "" if what in raw else f"; list its keys with '{what}'"
        label = {"ui": "UI", "lua": "script"}[what]
        for f, key in entries:
            if f.has_form(both, out_only):
                continue
            if writes:
                where.fail(f"field '{f.name}': a {f.kind.name} has no {label} form, but this message "
                           f"converts to it ({out_bit:#x}){hint}")
            if reads:
                where.fail(f"field '{f.name}': a {f.kind.name} has no {label} form, but this message "
                           f"reads from it ({in_bit:#x}){hint}")
        if what == "ui":
            msg.ui_entries = entries
        else:
            msg.lua_entries = entries


def resolve_likes(bands, kinds, enums):
    """Gives every `like` row the fields of the row it names."""
    by_id = {m.id: m for band in bands for m in band.messages}
    for band in bands:
        for msg in band.messages:
            if msg.like is None:
                continue
            target = by_id.get(msg.like)
            if target is None:
                msg.where.fail(f"'like' names id {msg.like}, which has no row")
            if target.pending or target.custom:
                msg.where.fail(f"'like' names id {msg.like}, whose fields are not in the catalogue "
                               "(pending or custom)")
            if target.wire_pending and msg.networked:
                msg.where.fail(f"'like' names id {msg.like}, whose wire order is pending")
            if target.like is not None:
                msg.where.fail(f"'like' names id {msg.like}, which copies another row itself")
            raw = {"fields": target.raw.get("fields", [])}
            if msg.networked and "wire" in target.raw:
                raw["wire"] = target.raw["wire"]
            elif msg.networked and target.networked:
                # A named row's order by name stays the copy's order, named or not.
                raw["wire"] = [f.name for f in target.wire_order()]
            for key in ("ui", "lua"):
                if key in msg.raw:
                    raw[key] = msg.raw[key]
                elif key in target.raw and msg.flags & (TO_GFX | FROM_GFX if key == "ui" else TO_LUA | FROM_LUA):
                    raw[key] = target.raw[key]
            apply_fields(msg, raw, kinds, enums)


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
    kinds_path = os.path.join(folder, "kinds.toml")
    kinds = load_kinds(kinds_path, extra_keys=("helper", "optional", "forms", "container"))
    check_kinds(kinds, kinds_path)
    enums = read_enums(os.path.join(folder, "enums.toml"))
    bands = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".toml") and name not in ("kinds.toml", "enums.toml"):
            bands.append(read_band(os.path.join(folder, name), kinds, enums, root))
    check_catalogue(bands)
    resolve_likes(bands, kinds, enums)
    return enums, bands


# ------------------------------------------------------------------ writing

def generated_banner(tool_source, root):
    return [f"// Generated by tools/catalogue/gen_messages.py from {display_path(tool_source, root)}.",
            "// Do not edit: change the catalogue and rebuild."]


def emit_enums(enums, folder, root):
    out = generated_banner(os.path.join(folder, "enums.toml"), root)
    out += ["//", "// The named enumerations of game-message fields.", "#pragma once", "#include <cstdint>", "",
            include_line("messages/game_message_enum_names.h")]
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
        out.append("")
        out.append(f"// The names of the {enum.name} values, for script tables and UI values.")
        out.append(f"inline constexpr GameMessageEnumEntry k{enum.name}Entries[] = {{")
        out += [f'    {{"{n}", {v}}},' for n, v in enum.values]
        out.append("};")
        out.append(f"inline constexpr GameMessageEnumNames k{enum.name}Names{{k{enum.name}Entries, {len(enum.values)}}};")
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
    elif msg.wire_pending:
        out.append("    // The order in which the fields travel is not checked yet: the kind")
        out.append("    // neither writes nor reads a body.")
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
    if msg.networked:
        out.append("    void Serialize(net::BitStream& stream) const override;")
        out.append("    bool Unserialize(net::BitStream& stream) override;")
    for bit, declaration in ((TO_LUA, "void ToLua(lua_State* state) const override;"),
                             (FROM_LUA, "void FromLua(lua_State* state) override;"),
                             (TO_GFX, "void toGFx(UIValue& target) const override;"),
                             (FROM_GFX, "void fromGFx(const UIValue& source) override;")):
        if msg.flags & bit:
            out.append(f"    {declaration}")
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
            if f.kind.value == "float" and isinstance(f.default, float) and math.isinf(f.default):
                includes.add("<limits>")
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
    generated = [m for m in band.messages if not m.custom]
    if any(m.networked for m in generated):
        out.append('#include "messages/game_message_wire.h"')
    if any(f.kind.extra.get("container") for m in generated for f in m.fields):
        out.append('#include "messages/game_message_containers.h"')
    if any(m.flags & (TO_LUA | FROM_LUA) for m in generated):
        out.append('#include "messages/game_message_script.h"')
    if any(m.flags & FROM_GFX and m.ui_entries for m in generated):
        out.append('#include "client/core/ui/ui_value.h"')
    if any(m.flags & (TO_GFX | FROM_GFX) and m.ui_entries for m in generated):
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
        for bit, emit in ((TO_LUA, emit_to_lua), (FROM_LUA, emit_from_lua), (TO_GFX, emit_to_gfx),
                          (FROM_GFX, emit_from_gfx)):
            slot = next(name for name, b in NOOP_SLOTS.items() if b == bit)
            if msg.flags & bit and slot not in msg.hand:
                out.append("")
                out += emit(msg)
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
    if msg.pending or msg.wire_pending:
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
            count = f", {f.count}" if f.count else ""
            write.append(f"    WireWrite{helper}(stream, this->{f.name}{count});")
            read.append(f"    if (!WireRead{helper}(stream, this->{f.name}{count})) return false;")
    read.append("    return true;")
    return write + ["}", ""] + read + ["}"]


def emit_to_lua(msg):
    """ToLua: one new table with a key per entry; a field-less class pushes
    the empty table, a `noop` one nothing."""
    cls = msg.cls
    if "ToLua" in msg.noop:
        return [f"void {cls}::ToLua(lua_State*) const {{}}  // pushes nothing"]
    out = [f"void {cls}::ToLua(lua_State* state) const {{", "    LuaBeginMessageTable(state);"]
    for f, key in msg.lua_entries:
        if f.enum:
            out.append(f'    LuaPushEnum(state, "{key}", k{f.enum.name}Names, static_cast<std::int32_t>(this->{f.name}));')
        else:
            out.append(f'    LuaPush{f.kind.helper}(state, "{key}", this->{f.name});')
    out.append("}")
    return out


def emit_from_lua(msg):
    """FromLua: nothing when the value on top is nil, else one reader per
    key that the kind reads back."""
    cls = msg.cls
    entries = [(f, k) for f, k in msg.lua_entries if f.has_form("lua")]
    if "FromLua" in msg.noop or not entries:
        return [f"void {cls}::FromLua(lua_State*) {{}}"]
    out = [f"void {cls}::FromLua(lua_State* state) {{", "    if (LuaSkipMessageTable(state)) return;"]
    for f, key in entries:
        if f.enum:
            out.append(f'    if (std::int32_t v = 0; LuaReadEnum(state, "{key}", k{f.enum.name}Names, v))')
            out.append(f"        this->{f.name} = static_cast<{f.enum.name}>(v);")
        else:
            out.append(f'    LuaRead{f.kind.helper}(state, "{key}", this->{f.name});')
    out.append("}")
    return out


def emit_to_gfx(msg):
    """toGFx: one member per UI entry, in entry order."""
    cls = msg.cls
    if "toGFx" in msg.noop or not msg.ui_entries:
        return [f"void {cls}::toGFx(UIValue&) const {{}}"]
    out = [f"void {cls}::toGFx(UIValue& target) const {{"]
    for f, key in msg.ui_entries:
        if f.enum:
            out.append(f'    UiWriteEnumName(target, "{key}", GameMessageEnumName(this->{f.name}));')
        else:
            out.append(f'    UiWrite{f.kind.helper}(target, "{key}", this->{f.name});')
    out.append("}")
    return out


def emit_from_gfx(msg):
    """fromGFx: nothing unless the source is an object, else one reader per
    UI entry that the kind reads back."""
    cls = msg.cls
    entries = [(f, k) for f, k in msg.ui_entries if f.has_form("ui")]
    if "fromGFx" in msg.noop or not entries:
        return [f"void {cls}::fromGFx(const UIValue&) {{}}"]
    out = [f"void {cls}::fromGFx(const UIValue& source) {{", "    if (!source.IsObject()) return;"]
    for f, key in entries:
        if f.enum:
            out.append(f'    if (std::int32_t v = 0; UiReadEnum(source, "{key}", k{f.enum.name}Names, v))')
            out.append(f"        this->{f.name} = static_cast<{f.enum.name}>(v);")
        else:
            out.append(f'    UiRead{f.kind.helper}(source, "{key}", this->{f.name});')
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
