"""Shared pieces of the catalogue generators: reading TOML tables with strict
key checks, the table of field kinds, default-value checks and C++ literals.

Every problem is raised as CatalogueError with the file and the row it was
found in; the generators print it and exit with status 1, which fails the
build.
"""

import math
import os
import re
import tomllib

CPP_KEYWORDS = frozenset("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char
    char8_t char16_t char32_t class compl concept const consteval constexpr
    constinit const_cast continue co_await co_return co_yield decltype default
    delete do double dynamic_cast else enum explicit export extern false float
    for friend goto if inline int long mutable namespace new noexcept not not_eq
    nullptr operator or or_eq private protected public register reinterpret_cast
    requires return short signed sizeof static static_assert static_cast struct
    switch template this thread_local throw true try typedef typeid typename
    union unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# A C++ type spelled in the catalogue: names, scopes, template brackets,
# pointers and references, commas, digits and spaces; nothing that could end
# a declaration.
CPP_TYPE = re.compile(r"^[A-Za-z_][A-Za-z0-9_:<>,*& ]*$")
INCLUDE = re.compile(r'^(<[A-Za-z0-9_./+-]+>|[A-Za-z0-9_./+-]+\.h)$')

FLT_MAX = 3.4028234663852886e38


class CatalogueError(Exception):
    """A catalogue that cannot be turned into code."""


class Where:
    """Names the place of a problem: file, then the row and field inside it."""

    def __init__(self, path, *parts):
        self.path = path
        self.parts = [p for p in parts if p]

    def at(self, part):
        return Where(self.path, *self.parts, part)

    def renamed(self, part):
        """The same place, its last part named better once it is known
        (a row by its id instead of its position)."""
        return Where(self.path, *self.parts[:-1], part)

    def fail(self, text):
        place = ": ".join([self.path] + self.parts)
        raise CatalogueError(f"{place}: {text}")


def load_toml(path):
    try:
        with open(path, "rb") as f:
            return tomllib.load(f)
    except tomllib.TOMLDecodeError as e:
        raise CatalogueError(f"{path}: not valid TOML: {e}") from None
    except OSError as e:
        raise CatalogueError(f"{path}: cannot read: {e.strerror}") from None


def check_keys(table, where, required=(), optional=()):
    """Refuses a table that is not a table, lacks a required key or holds a
    key that is neither required nor optional."""
    if not isinstance(table, dict):
        where.fail(f"expected a table, found {type_word(table)}")
    for key in required:
        if key not in table:
            where.fail(f"missing key '{key}'")
    allowed = set(required) | set(optional)
    for key in table:
        if key not in allowed:
            known = ", ".join(sorted(allowed)) or "none"
            where.fail(f"unknown key '{key}' (allowed: {known})")


def type_word(value):
    if isinstance(value, bool):
        return "a boolean"
    if isinstance(value, int):
        return "an integer"
    if isinstance(value, float):
        return "a float"
    if isinstance(value, str):
        return "a string"
    if isinstance(value, list):
        return "an array"
    if isinstance(value, dict):
        return "a table"
    return type(value).__name__


def expect(value, kind, where, what):
    """Checks the TOML type of a key's value (bool is never taken for int)."""
    ok = {
        "int": isinstance(value, int) and not isinstance(value, bool),
        "bool": isinstance(value, bool),
        "str": isinstance(value, str),
        "list": isinstance(value, list),
        "table": isinstance(value, dict),
    }[kind]
    if not ok:
        want = {"int": "an integer", "bool": "a boolean", "str": "a string",
                "list": "an array", "table": "a table"}[kind]
        where.fail(f"'{what}' must be {want}, found {type_word(value)}")
    return value


def check_identifier(name, where, what):
    if not isinstance(name, str) or not IDENTIFIER.match(name):
        where.fail(f"{what} {name!r} is not a C++ identifier")
    if name in CPP_KEYWORDS:
        where.fail(f"{what} {name!r} is a C++ keyword")
    if name.startswith("__") or re.match(r"^_[A-Z]", name):
        where.fail(f"{what} {name!r} is reserved in C++")
    return name


def check_cpp_type(text, where):
    if not isinstance(text, str) or not CPP_TYPE.match(text.strip()):
        where.fail(f"'type' {text!r} is not a C++ type name")
    return text.strip()


def check_include(text, where):
    if not isinstance(text, str) or not INCLUDE.match(text):
        where.fail(f"'include' {text!r} must be <system_header> or a repository path ending in .h")
    return text


def check_init(text, where):
    if not isinstance(text, str) or not text.strip() or any(c in text for c in ";\n\r"):
        where.fail(f"'init' {text!r} must be one C++ initializer (no ';', no line break)")
    return text.strip()


def include_line(include):
    return f"#include {include}" if include.startswith("<") else f'#include "{include}"'


def check_note(text, where):
    expect(text, "str", where, "note")
    if "*/" in text:
        where.fail("'note' must not contain '*/'")
    return " ".join(text.split())


# ---------------------------------------------------------------- field kinds

# What a kind's `value` word says about its defaults.
#   floats  a value type built from `count` floats (a vector, a colour, a
#           matrix); its default is a list of `count` numbers
#   object  a type that starts as its default constructor makes it (a
#           container, a counted reference, an id record); takes no default.
#           An object kind may give 'init', the C++ initializer every field
#           of the kind starts with (e.g. "{}" for a buffer that starts zeroed)
VALUE_CLASSES = ("bool", "integer", "float", "text", "wtext", "null", "enum", "floats", "object")


class Kind:
    """One row of a kinds table: the C++ type of a field kind and the rules
    for its default."""

    def __init__(self, name, cpp, includes, value, lo=None, hi=None, bits=None,
                 helper=None, optional=False, count=None, init=None):
        self.name = name
        self.cpp = cpp
        self.includes = includes  # headers that declare the type, in order
        self.value = value
        self.lo = lo
        self.hi = hi
        self.bits = bits
        self.helper = helper
        self.optional = optional
        self.count = count  # number of floats of a floats kind
        self.init = init  # initializer of an object kind's fields, None for none
        self.extra = {}  # further keys of the table's own generator


def load_kinds(path, extra_keys=()):
    """Reads a kinds table: one TOML table per kind, keyed by its name."""
    data = load_toml(path)
    kinds = {}
    for name, row in data.items():
        where = Where(path, f"kind '{name}'")
        if not re.match(r"^[A-Za-z][A-Za-z0-9_]*$", name):
            where.fail(f"kind name {name!r} must be letters, digits and '_'")
        check_keys(row, where, required=("cpp", "value"),
                   optional=("include", "min", "max", "bits", "count", "init") + tuple(extra_keys))
        cpp = check_cpp_type(expect(row["cpp"], "str", where, "cpp"), where)
        includes = []
        if "include" in row:
            raw = row["include"]
            for item in (raw if isinstance(raw, list) else [raw]):
                includes.append(check_include(item, where))
            if not includes:
                where.fail("'include' names at least one header")
        value = expect(row["value"], "str", where, "value")
        if value not in VALUE_CLASSES:
            where.fail(f"'value' {value!r} is not one of {', '.join(VALUE_CLASSES)}")
        lo = hi = bits = None
        if value == "integer":
            if "min" not in row or "max" not in row:
                where.fail("an integer kind needs 'min' and 'max'")
            lo = expect(row["min"], "int", where, "min")
            hi = expect(row["max"], "int", where, "max")
            if lo > 0 or hi < lo:
                where.fail(f"range {lo} to {hi} is not a range that holds 0")
        elif "min" in row or "max" in row:
            where.fail("'min' and 'max' belong to integer kinds only")
        if value == "float":
            bits = expect(row.get("bits", 0), "int", where, "bits")
            if bits not in (32, 64):
                where.fail("a float kind needs 'bits' = 32 or 64")
        elif "bits" in row:
            where.fail("'bits' belongs to float kinds only")
        count = None
        if value == "floats":
            if "count" not in row:
                where.fail("a floats kind needs 'count', the number of its floats")
            count = expect(row["count"], "int", where, "count")
            if not 1 <= count <= 16:
                where.fail(f"'count' {count} is not 1 to 16")
        elif "count" in row:
            where.fail("'count' belongs to floats kinds only")
        helper = row.get("helper")
        if helper is not None:
            check_identifier(helper, where, "helper")
        optional = row.get("optional", False)
        if "optional" in row:
            expect(optional, "bool", where, "optional")
        init = None
        if "init" in row:
            if value != "object":
                where.fail("'init' belongs to object kinds only")
            init = check_init(row["init"], where)
        kinds[name] = Kind(name, cpp, includes, value, lo, hi, bits, helper, optional, count, init)
        # The other keys the caller allows, for the caller to check.
        kinds[name].extra = {key: row[key] for key in extra_keys if key in row and key not in ("helper", "optional")}
    return kinds


def check_default(kind, value, where, enum=None, allow_infinity=False):
    """Refuses a default that the kind cannot hold. `enum` is the list of
    (name, number) pairs of an enum field. `allow_infinity` lets a single
    float field default to an infinity (never to a NaN)."""
    v = kind.value
    if v == "bool":
        if not isinstance(value, bool):
            where.fail(f"default {value!r} does not fit {kind.name}: expected true or false")
    elif v == "integer":
        if isinstance(value, bool) or not isinstance(value, int):
            where.fail(f"default {value!r} does not fit {kind.name}: expected an integer")
        if not kind.lo <= value <= kind.hi:
            where.fail(f"default {value} does not fit {kind.name} ({kind.lo} to {kind.hi})")
    elif v == "float":
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            where.fail(f"default {value!r} does not fit {kind.name}: expected a number")
        infinite_ok = allow_infinity and isinstance(value, float) and math.isinf(value)
        if isinstance(value, float) and not math.isfinite(value) and not infinite_ok:
            where.fail(f"default {value!r} does not fit {kind.name}: expected a finite number")
        if kind.bits == 32 and abs(value) > FLT_MAX and not infinite_ok:
            where.fail(f"default {value!r} does not fit {kind.name}: beyond the 32-bit float range")
    elif v in ("text", "wtext"):
        if not isinstance(value, str):
            where.fail(f"default {value!r} does not fit {kind.name}: expected a string")
        if "\0" in value:
            where.fail(f"default of {kind.name} must not hold a NUL character")
    elif v == "null":
        where.fail(f"a {kind.name} field starts null and takes no default")
    elif v == "object":
        where.fail(f"a {kind.name} field starts as its type's default constructor makes it and takes no default")
    elif v == "floats":
        if not isinstance(value, list) or len(value) != kind.count:
            where.fail(f"default {value!r} does not fit {kind.name}: expected a list of {kind.count} numbers")
        for item in value:
            if isinstance(item, bool) or not isinstance(item, (int, float)):
                where.fail(f"default {value!r} does not fit {kind.name}: {item!r} is not a number")
            if isinstance(item, float) and not math.isfinite(item):
                where.fail(f"default {value!r} does not fit {kind.name}: expected finite numbers")
            if abs(item) > FLT_MAX:
                where.fail(f"default {value!r} does not fit {kind.name}: beyond the 32-bit float range")
    elif v == "enum":
        names = dict(enum or ())
        if isinstance(value, str):
            if value not in names:
                where.fail(f"default {value!r} is not a value name of the field's enum")
        elif isinstance(value, bool) or not isinstance(value, int):
            where.fail(f"default {value!r} does not fit an enum: expected a value name or an integer")
        elif not -2**31 <= value < 2**31:
            where.fail(f"default {value} does not fit a 32-bit enum")
    return value


# ------------------------------------------------------------ C++ literals

def cpp_integer(value, kind):
    if kind.lo < 0:
        if kind.hi > 2**31 - 1:
            if value == -2**63:
                return "(-9223372036854775807ll - 1)"
            return f"{value}ll"
        if value == -2**31:
            return "(-2147483647 - 1)"
        return str(value)
    if kind.hi > 2**32 - 1:
        return f"{value}ull"
    if kind.hi > 2**31 - 1:
        return f"{value}u"
    return str(value)


def cpp_float(value, bits):
    if math.isinf(value):
        sign = "-" if value < 0 else ""
        return f"{sign}std::numeric_limits<{'float' if bits == 32 else 'double'}>::infinity()"
    text = repr(float(value))
    if "e" not in text and "." not in text:
        text += ".0"
    return text + ("f" if bits == 32 else "")


def cpp_narrow_string(text):
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == '"':
            out.append('\\"')
        elif c == "\\":
            out.append("\\\\")
        elif 0x20 <= byte < 0x7F:
            out.append(c)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def cpp_wide_string(text):
    out = []
    for c in text:
        code = ord(c)
        if c == '"':
            out.append('\\"')
        elif c == "\\":
            out.append("\\\\")
        elif 0x20 <= code < 0x7F:
            out.append(c)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04x}")
        else:
            out.append(f"\\U{code:08x}")
    return 'u"' + "".join(out) + '"'


def cpp_default(kind, value, enum_type=None):
    """The C++ initializer text of a checked default; None for the kind's
    zero (members are then value-initialised with {}). An object kind gives
    its 'init' (None without one)."""
    v = kind.value
    if v == "bool":
        return "true" if value else "false"
    if v == "integer":
        return cpp_integer(value, kind)
    if v == "float":
        return cpp_float(value, kind.bits)
    if v == "text":
        return cpp_narrow_string(value) if value else None
    if v == "wtext":
        return cpp_wide_string(value) if value else None
    if v == "enum":
        if isinstance(value, str):
            return f"{enum_type}::{value}"
        return f"static_cast<{enum_type}>({value})"
    if v == "floats":
        return "{" + ", ".join(cpp_float(x, 32) for x in value) + "}"
    if v == "object":
        return kind.init
    return None


def zero_default(kind):
    """The default of a field whose row gives none."""
    if kind.value == "floats":
        return [0.0] * kind.count
    return {"bool": False, "integer": 0, "float": 0.0, "text": "", "wtext": ""}.get(kind.value)


def member_initializer(init):
    """What follows a member's name in its declaration: a braced initializer
    (floats kinds) as it is, any other after ' = ', none when there is none."""
    if not init:
        return ""
    return init if init.startswith("{") else f" = {init}"


def pass_by_value(kind_value):
    """Texts and objects are taken by value and moved into the member."""
    return kind_value in ("text", "wtext", "object")


# ----------------------------------------------------------------- output

def write_if_changed(path, text):
    """Writes a generated file only when its content changes, so that an
    unchanged catalogue does not make the build recompile its users."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def display_path(path, root):
    """A catalogue path as the generated comments show it: relative to the
    repository root when it lies below it."""
    if root:
        rel = os.path.relpath(os.path.abspath(path), os.path.abspath(root))
        if not rel.startswith(".."):
            return rel.replace(os.sep, "/")
    return path.replace(os.sep, "/")


def wrap_comment(text, indent="", width=100):
    """Splits a note into // lines of at most `width` columns."""
    lines, line = [], ""
    prefix = indent + "// "
    for word in text.split():
        if line and len(prefix) + len(line) + 1 + len(word) > width:
            lines.append(prefix + line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    if line:
        lines.append(prefix + line)
    return lines
