"""Tests of the catalogue generators: what they refuse, and the shape of what
they write for a good catalogue. Run by CTest (catalogue_generators)."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import gen_messages  # noqa: E402
import gen_requests  # noqa: E402

REQUEST_KINDS = os.path.join(ROOT, "client", "core", "requests", "catalogue", "kinds.toml")
MESSAGE_KINDS = os.path.join(ROOT, "messages", "catalogue", "kinds.toml")


class CatalogueFixture(unittest.TestCase):
    """A scratch catalogue folder, an output folder below a scratch
    "generated" include root, and a scratch repository root."""

    OUT_SUBDIR = "out"

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="catalogue_test_")
        self.cat = os.path.join(self.tmp, "catalogue")
        self.generated = os.path.join(self.tmp, "generated")
        self.out = os.path.join(self.generated, self.OUT_SUBDIR)
        os.makedirs(self.cat)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def write(self, name, text):
        path = os.path.join(self.cat, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        return path

    def run_tool(self, tool):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            status = tool.main(["--catalogue", self.cat, "--out", self.out, "--root", self.tmp])
        return status, err.getvalue()

    def read_out(self, name):
        with open(os.path.join(self.out, name), encoding="utf-8") as f:
            return f.read()

    def put(self, relpath, text):
        """A file in the scratch repository root."""
        path = os.path.join(self.tmp, relpath)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))

    def assertCompiles(self, *files):
        """The generated files compile as C++20 against the repository and
        the scratch root (for stand-in headers)."""
        compiler = shutil.which(os.environ.get("CXX", "c++"))
        if compiler is None:
            self.skipTest("no C++ compiler")
        for name in files:
            result = subprocess.run(
                [compiler, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wno-unused-parameter", "-Werror",
                 "-I", ROOT, "-I", self.tmp, "-I", self.generated, "-x", "c++", "-"],
                input=f'#include "{os.path.join(self.out, name)}"\n', capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)


# ------------------------------------------------------------------ requests

BLOCK_5000 = """
    [block]
    receiver = "ZatGameObjInterface"
    slot = 4
    first = 5000
    last = 5999
"""


class RequestGenerator(CatalogueFixture):
    OUT_SUBDIR = os.path.join("client", "core", "requests")

    def setUp(self):
        super().setUp()
        shutil.copy(REQUEST_KINDS, os.path.join(self.cat, "kinds.toml"))

    def assertRefused(self, files, *expected):
        for name, text in files.items():
            self.write(name, text)
        status, err = self.run_tool(gen_requests)
        self.assertEqual(status, 1, f"accepted; stderr: {err}")
        for part in expected:
            self.assertIn(part, err)
        self.assertFalse(os.path.exists(self.out), "nothing is written for a refused catalogue")

    def test_refusals(self):
        cases = [
            ("duplicate id in one block", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5004
                class = "A"
                [[request]]
                id = 5004
                class = "B"
                """}, ["duplicate id 5004"]),
            ("duplicate id through an ids list", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                ids = ["5010-5012"]
                class = "A"
                [[request]]
                id = 5011
                class = "B"
                """}, ["duplicate id 5011"]),
            ("duplicate class name across blocks", {
                "requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "SameName"
                """,
                "requests_6000.toml": """
                [block]
                receiver = "ZatInputInterface"
                slot = 2
                first = 6000
                last = 6999
                [[request]]
                id = 6001
                class = "SameName"
                """}, ["duplicate class name SameName"]),
            ("u8 default too large", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_level", kind = "u8", default = 256 } ]
                """}, ["m_level", "default 256 does not fit u8 (0 to 255)"]),
            ("negative u32", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_count", kind = "u32", default = -1 } ]
                """}, ["default -1 does not fit u32"]),
            ("integer where a bool belongs", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_flag", kind = "bool", default = 1 } ]
                """}, ["does not fit bool"]),
            ("bool where an integer belongs", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "i32", default = true } ]
                """}, ["does not fit i32: expected an integer"]),
            ("text where a float belongs", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "f32", default = "1.0" } ]
                """}, ["does not fit f32"]),
            ("float beyond f32", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "f32", default = 1e39 } ]
                """}, ["beyond the 32-bit float range"]),
            ("default for a pointer", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_text", kind = "wtext", default = "x" } ]
                """}, ["starts null and takes no default"]),
            ("unknown key in a field", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "u32", defualt = 3 } ]
                """}, ["unknown key 'defualt'"]),
            ("unknown key in a row", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                answer = true
                """}, ["unknown key 'answer'"]),
            ("unknown key in the block", {"requests_5000.toml": BLOCK_5000 + """
                index = 4
                """}, ["[block]", "unknown key 'index'"]),
            ("unknown kind", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "u128" } ]
                """}, ["unknown kind 'u128'"]),
            ("unknown role", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "u32", role = "answer" } ]
                """}, ["'role' 'answer' is not one of"]),
            ("kind and type together", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "u32", type = "int" } ]
                """}, ["exactly one of 'kind'"]),
            ("type with a default", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_point", type = "NiPoint3", default = 0 } ]
                """}, ["takes 'init'"]),
            ("type that is not a type", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_point", type = "int; int" } ]
                """}, ["is not a C++ type name"]),
            ("id outside the block", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 6001
                class = "A"
                """}, ["id 6001 lies outside this block"]),
            ("file not named after the block", {"requests_5100.toml": BLOCK_5000}, ["named after 5100"]),
            ("file name without the pattern", {"gameobj.toml": BLOCK_5000}, ["requests_<first id>.toml"]),
            ("overlapping blocks", {
                "requests_5000.toml": BLOCK_5000,
                "requests_5500.toml": """
                [block]
                receiver = "ZatOther"
                slot = 9
                first = 5500
                last = 5600
                """}, ["overlaps block 5000 to 5999"]),
            ("slot out of range", {"requests_5000.toml": BLOCK_5000.replace("slot = 4", "slot = 16")},
             ["slot 16 is not an interface slot"]),
            ("duplicate field", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_a", kind = "u32" }, { name = "m_a", kind = "bool" } ]
                """}, ["field name 'm_a' appears twice"]),
            ("field named like the base's id", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_id", kind = "u32" } ]
                """}, ["taken by the generated class"]),
            ("fields sharing a parameter", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_value", kind = "u32" }, { name = "value", kind = "u32" } ]
                """}, ["share the constructor parameter 'value'"]),
            ("class name that is a keyword", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "delete"
                """}, ["C++ keyword"]),
            ("custom class with fields", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                custom = true
                fields = [ { name = "m_a", kind = "u32" } ]
                """}, ["'fields' does not apply"]),
            ("custom header that does not exist", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                custom = true
                header = "client/core/requests/missing.h"
                """}, ["custom header client/core/requests/missing.h does not exist"]),
            ("base defined later", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5005
                class = "Derived"
                base = "Family"
                [[request]]
                ids = [5001, 5002]
                class = "Family"
                """}, ["not a class defined earlier"]),
            ("base with a single id", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "Single"
                [[request]]
                id = 5005
                class = "Derived"
                base = "Single"
                """}, ["must be a generated class with 'ids'"]),
            ("id and ids together", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                ids = [5002, 5003]
                class = "A"
                """}, ["exactly one of 'id' and 'ids'"]),
            ("bad range", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                ids = ["5009-5001"]
                class = "A"
                """}, ["is not a range"]),
            ("text with a NUL", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_name", kind = "string", default = "a\\u0000b" } ]
                """}, ["must not hold a NUL"]),
            ("not TOML", {"requests_5000.toml": BLOCK_5000 + "[[request]\n"}, ["not valid TOML"]),
            ("floats default of the wrong length", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_point", kind = "point3", default = [1.0, 2.0] } ]
                """}, ["expected a list of 3 numbers"]),
            ("floats default holding a bool", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_colour", kind = "colora", default = [1.0, 2.0, true, 0.0] } ]
                """}, ["True is not a number"]),
            ("floats default beyond f32", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_point", kind = "point3", default = [0.0, 1e39, 0.0] } ]
                """}, ["beyond the 32-bit float range"]),
            ("default for an object kind", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_scene", kind = "sceneid", default = 3 } ]
                """}, ["takes no default"]),
            ("fill on a custom class", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                custom = true
                fill = false
                """}, ["'fill' does not apply"]),
            ("filled class on a base without fill", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                ids = [5001, 5002]
                class = "Family"
                fill = false
                fields = [ { name = "m_slot", kind = "i32" } ]
                [[request]]
                id = 5003
                class = "Member"
                base = "Family"
                fields = [ { name = "m_extra", kind = "u32" } ]
                """}, ["needs 'fill = false' too"]),
            ("classes holding each other", {"requests_5000.toml": BLOCK_5000 + """
                [[request]]
                id = 5001
                class = "A"
                fields = [ { name = "m_b", type = "B" } ]
                [[request]]
                id = 5002
                class = "B"
                fields = [ { name = "m_a", type = "A" } ]
                """}, ["hold each other as fields: A -> B -> A"]),
        ]
        for title, files, expected in cases:
            with self.subTest(title):
                shutil.rmtree(self.cat)
                os.makedirs(self.cat)
                shutil.copy(REQUEST_KINDS, os.path.join(self.cat, "kinds.toml"))
                self.assertRefused(files, *expected)

    def test_good_block_becomes_one_header(self):
        self.put("client/core/requests/hand.h", "#pragma once\n")
        self.put("engine/ni_point3.h", """
            #pragma once
            struct NiPoint3 { float x, y, z; };
            """)
        self.write("requests_5000.toml", BLOCK_5000 + r"""
            [[request]]
            id = 5004
            class = "Answered"
            fields = [ { name = "m_objectId", kind = "u64", role = "out" } ]

            [[request]]
            id = 5006
            class = "Posted"
            posted = true
            fields = [
              { name = "m_flag", kind = "bool", default = true },
              { name = "m_text", kind = "wstring", default = "a\"é😀" },
              { name = "m_name", kind = "string", default = "é" },
              { name = "m_big", kind = "i64", default = -9223372036854775808 },
              { name = "m_point", type = "NiPoint3", include = "engine/ni_point3.h", init = "0.0f, 1.0f, 2.0f" },
              { name = "m_answer", kind = "f32", default = 0.5, role = "out" },
            ]

            [[request]]
            ids = ["5010-5011", 5013]
            class = "Family"
            fields = [ { name = "m_slot", kind = "i32", default = -1 } ]

            [[request]]
            id = 5012
            class = "Member"
            base = "Family"
            posted = true
            fields = [ { name = "m_extra", kind = "u16", default = 7 } ]

            [[request]]
            id = 5020
            class = "Handmade"
            custom = true
            header = "client/core/requests/hand.h"
            """)
        status, err = self.run_tool(gen_requests)
        self.assertEqual(status, 0, err)
        text = self.read_out("requests_5000.h")
        for expected in [
            "class Answered : public InterfaceMessage {",
            "static constexpr std::uint32_t kId = 5004;",
            "Answered() : InterfaceMessage(kId) {}",
            "std::uint64_t m_objectId = 0;  // answer",
            # Out fields are not constructor parameters.
            "Posted(bool flag, std::u16string text, std::string name, std::int64_t big, NiPoint3 point)",
            'std::u16string m_text = u"a\\"\\u00e9\\U0001f600";',
            'std::string m_name = "\\303\\251";',
            "std::int64_t m_big = (-9223372036854775807ll - 1);",
            "NiPoint3 m_point{0.0f, 1.0f, 2.0f};",
            "float m_answer = 0.5f;",
            "inline Posted* NewPosted() { return new (std::nothrow) Posted(); }",
            '#include "engine/ni_point3.h"',
            '#include "client/core/requests/hand.h"',
            "static constexpr std::uint32_t kIds[] = {5010, 5011, 5013};",
            "explicit Family(std::uint32_t id) : InterfaceMessage(id) {}",
            "class Member : public Family {",
            "Member() : Family(kId) {}",
            "Member(std::int32_t slot, std::uint16_t extra)",
            ": Family(kId, slot), m_extra(extra) {}",
            "inline Member* NewMember(std::int32_t slot, std::uint16_t extra) {",
            "5020 Handmade. Hand-written in client/core/requests/hand.h.",
            "// Family, ids 5010, 5011, 5013.",
        ]:
            self.assertIn(expected, text)
        self.assertCompiles("requests_5000.h")

    def test_value_kinds_fill_and_embedded_classes(self):
        self.write("requests_5000.toml", BLOCK_5000 + """
            [[request]]
            id = 5002
            class = "Outer"
            posted = true
            fill = false
            fields = [
              { name = "m_inner", type = "Inner" },
              { name = "m_point", kind = "point3", default = [0.75, -1, 0.5] },
              { name = "m_zero", kind = "point3" },
              { name = "m_rotation", kind = "quaternion", default = [1.0, 0.0, 0.0, 0.0] },
              { name = "m_scene", kind = "sceneid" },
              { name = "m_ids", kind = "idset", role = "out" },
              { name = "m_object", kind = "ref" },
              { name = "m_text", kind = "wstring" },
            ]

            [[request]]
            id = 5001
            class = "Inner"
            fields = [ { name = "m_points", kind = "point3vector" } ]
            """)
        status, err = self.run_tool(gen_requests)
        self.assertEqual(status, 0, err)
        text = self.read_out("requests_5000.h")
        for expected in [
            "NiPoint3 m_point{0.75f, -1.0f, 0.5f};",
            "NiPoint3 m_zero{0.0f, 0.0f, 0.0f};",
            "NiQuaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};",
            "ZatSceneID m_scene;",
            "std::set<std::uint64_t> m_ids;  // answer",
            "NiRefPtr<NiObject> m_object;",
            '#include "engine/main/ni_point3.h"',
            "#include <set>",
            "#include <vector>",
            "Outer() : InterfaceMessage(kId) {}",
            "inline Outer* NewOuter() { return new (std::nothrow) Outer(); }",
            # The class with the sender's fields as parameters.
            "explicit Inner(std::vector<NiPoint3> points)",
            ": InterfaceMessage(kId), m_points(std::move(points)) {}",
        ]:
            self.assertIn(expected, text)
        # Without fill there is only the constructor with the defaults.
        self.assertNotIn("Outer(Inner", text)
        self.assertNotIn("NewOuter(", text.replace("NewOuter()", ""))
        # A class held as a field comes first.
        self.assertLess(text.index("class Inner "), text.index("class Outer "))
        self.assertCompiles("requests_5000.h")

    def test_a_custom_class_may_serve_several_blocks_from_one_header(self):
        self.put("client/core/requests/settings.h", "#pragma once\n")
        self.put("client/core/requests/other.h", "#pragma once\n")
        row = """
            [[request]]
            id = {id}
            class = "SettingsChangedRequest"
            custom = true
            header = "{header}"
            """
        input_block = BLOCK_5000.replace("5000", "6000").replace("5999", "6999")
        self.write("requests_5000.toml", BLOCK_5000 + row.format(id=5037, header="client/core/requests/settings.h"))
        self.write("requests_6000.toml", input_block + row.format(id=6037, header="client/core/requests/settings.h"))
        self.assertEqual(self.run_tool(gen_requests), (0, ""))
        self.write("requests_6000.toml", input_block + row.format(id=6037, header="client/core/requests/other.h"))
        status, err = self.run_tool(gen_requests)
        self.assertEqual(status, 1)
        self.assertIn("duplicate class name SettingsChangedRequest", err)

    def test_unchanged_output_is_not_rewritten(self):
        self.write("requests_5000.toml", BLOCK_5000 + """
            [[request]]
            id = 5000
            class = "A"
            """)
        self.assertEqual(self.run_tool(gen_requests)[0], 0)
        path = os.path.join(self.out, "requests_5000.h")
        os.utime(path, (1, 1))
        self.assertEqual(self.run_tool(gen_requests)[0], 0)
        self.assertEqual(os.stat(path).st_mtime, 1)

    def test_the_repository_catalogue_is_accepted(self):
        cat = os.path.join(ROOT, "client", "core", "requests", "catalogue")
        blocks = gen_requests.read_catalogue(cat)
        gen_requests.check_catalogue(blocks, ROOT)
        self.assertTrue(blocks)


# ------------------------------------------------------------------ messages

GET_GM_LEVEL = """
    [[message]]
    id = 194
    name = "GetGMLevel"
    flags = 0x7900
    fields = [
      { name = "bIsGM", kind = "bool", default = false },
      { name = "ucGMLevel", kind = "u8", default = 0 },
    ]
"""


class MessageGenerator(CatalogueFixture):
    OUT_SUBDIR = "messages"

    def setUp(self):
        super().setUp()
        self.reset()

    def reset(self):
        shutil.rmtree(self.cat)
        os.makedirs(self.cat)
        shutil.copy(MESSAGE_KINDS, os.path.join(self.cat, "kinds.toml"))
        self.write("enums.toml", """
            [CyclingMode]
            values = { ALLOW_CYCLE_TEAMMATES = 0, DISALLOW_CYCLING = 1 }
            """)

    def assertRefused(self, files, *expected):
        for name, text in files.items():
            self.write(name, text)
        status, err = self.run_tool(gen_messages)
        self.assertEqual(status, 1, f"accepted; stderr: {err}")
        for part in expected:
            self.assertIn(part, err)

    def message(self, mid=194, name='"A"', flags="0x7900", fields="", extra=""):
        name_line = f"name = {name}" if name else ""
        return f"""
            [[message]]
            id = {mid}
            {name_line}
            flags = {flags}
            fields = [ {fields} ]
            {extra}
            """

    def test_refusals(self):
        m = self.message
        cases = [
            ("duplicate id", {"messages_0100.toml": GET_GM_LEVEL + m(name='"Other"')}, ["duplicate id 194"]),
            ("duplicate name across bands", {
                "messages_0100.toml": GET_GM_LEVEL,
                "messages_0200.toml": m(mid=200, name='"GetGMLevel"')}, ["duplicate class name MsgGetGMLevel"]),
            ("names that differ only in case", {
                "messages_0100.toml": GET_GM_LEVEL,
                "messages_0200.toml": m(mid=200, name='"GetGmLevel"')}, ["differs from GetGMLevel (id 194) only in case"]),
            ("name with a character other than letters and digits", {
                "messages_0100.toml": m(name='"Get_Level"')}, ["must be letters and digits"]),
            ("run-time bit in a class word", {"messages_0100.toml": m(flags="0x107900")}, ["run-time bit"]),
            ("local-only bit in a class word", {"messages_0100.toml": m(flags="0x87900")}, ["run-time bit"]),
            ("Serialize without Unserialize", {"messages_0100.toml": m(flags="0x7b01")}, ["come together"]),
            ("routing mode without the network bits", {"messages_0100.toml": m(flags="0x7902")},
             ["routing mode other than 0"]),
            ("network bits without a routing mode", {"messages_0100.toml": m(flags="0x7f00")},
             ["routing mode other than 0"]),
            ("routing mode above 5", {"messages_0100.toml": m(flags="0x7f06")}, ["routing mode 6"]),
            ("both handler-mode bits", {"messages_0100.toml": m(flags="0x79c0")}, ["0x40 and 0x80"]),
            ("named without a conversion", {"messages_0100.toml": m(flags="0x140")}, ["named message has at least one"]),
            ("nameless with a conversion", {"messages_0100.toml": m(name=None, flags="0x7940")},
             ["without a name has none"]),
            ("bit no class carries", {"messages_0100.toml": m(flags="0x17900")}, ["bits no message class carries"]),
            ("default that does not fit", {"messages_0100.toml": m(fields='{ name = "ucGMLevel", kind = "u8", default = 300 }')},
             ["ucGMLevel", "default 300 does not fit u8"]),
            ("enum default that is not a value name", {"messages_0100.toml": m(
                fields='{ name = "cyclingMode", kind = "enum", enum = "CyclingMode", default = "NEVER" }')},
             ["not a value name"]),
            ("enum field without its enum", {"messages_0100.toml": m(fields='{ name = "mode", kind = "enum" }')},
             ["names its enum"]),
            ("unknown enum", {"messages_0100.toml": m(fields='{ name = "mode", kind = "enum", enum = "Nope" }')},
             ["unknown enum 'Nope'"]),
            ("unknown kind", {"messages_0100.toml": m(fields='{ name = "p", kind = "NiPoint7" }')}, ["unknown kind"]),
            ("unknown key in a field", {"messages_0100.toml": m(fields='{ name = "a", kind = "u8", wire = 1 }')},
             ["unknown key 'wire'"]),
            ("unknown key in a row", {"messages_0100.toml": m(extra='handlers = 2')}, ["unknown key 'handlers'"]),
            ("wire naming a key that is not a field", {"messages_0100.toml": m(
                flags="0x7e41", fields='{ name = "a", kind = "u8" }', extra='wire = ["a", "b"]')},
             ["'wire' names 'b', which is not a field"]),
            ("wire leaving a field out", {"messages_0100.toml": m(
                flags="0x7e41", fields='{ name = "a", kind = "u8" }, { name = "b", kind = "u8" }', extra='wire = ["b"]')},
             ["'wire' leaves out a"]),
            ("wire for a message that does not travel", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8" }', extra='wire = ["a"]')}, ["does not travel"]),
            ("nameless networked message without a wire order", {"messages_0100.toml": m(
                name=None, flags="0x641", fields='{ name = "uiA", kind = "u32" }, { name = "uiB", kind = "u32" }')},
             ["give its 'wire' order"]),
            ("optional on a message that does not travel", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u32", optional = true }')}, ["is a wire rule"]),
            ("optional bool", {"messages_0100.toml": m(
                flags="0x7e41", fields='{ name = "b", kind = "bool", optional = true }')}, ["never travels as optional"]),
            ("id outside its band", {"messages_0100.toml": m(mid=250)}, ["id 250 lies outside this band (100 to 199)"]),
            ("id beyond the registry", {"messages_1700.toml": m(mid=1773)}, ["outside 0 to 1772"]),
            ("band file that does not start a band", {"messages_0150.toml": m(mid=150)}, ["does not start a band"]),
            ("band file name without four digits", {"messages_100.toml": m()}, ["four digits"]),
            ("field named like a header member", {"messages_0100.toml": m(fields='{ name = "flags", kind = "u32" }')},
             ["taken by GameMessage"]),
            ("custom message with fields", {"messages_0100.toml": m(extra='custom = "messages/custom/a.h"')},
             ["'fields' does not apply"]),
            ("custom header that does not exist", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                custom = "messages/custom/a.h"
                """}, ["custom header messages/custom/a.h does not exist"]),
            ("vector default of the wrong length", {"messages_0100.toml": m(
                fields='{ name = "pos", kind = "vector", default = [1.0, 2.0, 3.0, 4.0] }')},
             ["expected a list of 3 numbers"]),
            ("pending message with fields", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8" }', extra="pending = true")}, ["a pending message has no fields yet"]),
            ("pending that is not a bool", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                pending = 1
                """}, ["pending"]),
            ("wire held back on a message that does not travel", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8" }', extra='pending = "wire"')}, ["this one does not"]),
            ("wire held back with a wire order", {"messages_0100.toml": m(
                name=None, flags="0x641", fields='{ name = "a", kind = "u8" }, { name = "b", kind = "u8" }',
                extra='pending = "wire"\n            wire = ["b", "a"]')}, ["'wire' does not apply"]),
            ("wire held back with an optional field", {"messages_0100.toml": m(
                flags="0x7e41", fields='{ name = "a", kind = "u8", optional = true }', extra='pending = "wire"')},
             ["'optional' is a wire rule"]),
            ("pending that is another text", {"messages_0100.toml": m(extra='pending = "ui"')}, ["pending"]),
            ("class on a message without a name", {"messages_0100.toml": m(
                name="", flags="0x100", extra='class = "MsgOther"')}, ["'class' renames the class of a named message"]),
            ("NameValue in a message with a UI form", {"messages_0100.toml": m(
                fields='{ name = "cfg", kind = "NameValue" }')}, ["has no UI form", "list its keys with 'ui'"]),
            ("NameValue read from the UI", {"messages_0100.toml": m(
                flags="0x4100", fields='{ name = "cfg", kind = "NameValue" }')}, ["reads from it (0x4000)"]),
            ("record without a wire form in a networked message", {"messages_0100.toml": m(
                flags="0x641", name=None, fields='{ name = "hit", kind = "HitOrHealInfo" }')}, ["has no wire form"]),
            ("local field in a ui list", {"messages_0100.toml": m(
                fields='{ name = "hit", kind = "HitOrHealInfo", local = true }', extra='ui = ["hit"]')},
             ["a local field, which is never converted"]),
            ("local field in a wire list", {"messages_0100.toml": m(
                name=None, flags="0x641", fields='{ name = "a", kind = "u8" }, { name = "hit", kind = "HitOrHealInfo", local = true }',
                extra='wire = ["a", "hit"]')}, ["a local field, which never travels"]),
            ("local optional field", {"messages_0100.toml": m(
                flags="0x7e41", fields='{ name = "a", kind = "u8", local = true, optional = true }')},
             ["'optional' does not apply"]),
            ("record without a script form", {"messages_0100.toml": m(
                flags="0x900", fields='{ name = "hit", kind = "HitOrHealInfo" }')}, ["has no script form"]),
            ("pointer in a message that converts", {"messages_0100.toml": m(
                fields='{ name = "p", kind = "pointer" }', extra='ui = []\nlua = []')},
             ["a pointer field is never in a message that reads itself"]),
            ("pointer in a message read from the network", {"messages_0100.toml": m(
                name=None, flags="0x641", fields='{ name = "p", kind = "pointer" }')}, ["pointer field"]),
            ("noop of an unknown slot", {"messages_0100.toml": m(extra='noop = ["Serialize"]')},
             ["'noop' names 'Serialize'"]),
            ("noop of a slot the flags lack", {"messages_0100.toml": m(flags="0x3900", extra='noop = ["fromGFx"]')},
             ["lacks its bit (0x4000)"]),
            ("noop naming a slot twice", {"messages_0100.toml": m(extra='noop = ["toGFx", "toGFx"]')},
             ["names toGFx twice"]),
            ("hand of an unknown slot", {"messages_0100.toml": m(extra='hand = ["Unserialize"]')},
             ["'hand' names 'Unserialize'"]),
            ("hand of a slot the flags lack", {"messages_0100.toml": m(flags="0x3900", extra='hand = ["fromGFx"]')},
             ["'hand' names fromGFx, but the flags word lacks its bit (0x4000)"]),
            ("hand naming a slot twice", {"messages_0100.toml": m(extra='hand = ["FromLua", "FromLua"]')},
             ["names FromLua twice"]),
            ("hand of a noop slot", {"messages_0100.toml": m(extra='noop = ["toGFx"]\nhand = ["toGFx"]')},
             ["which 'noop' makes do nothing"]),
            ("hand on a pending message", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                pending = true
                hand = ["toGFx"]
                """}, ["'hand' does not apply"]),
            ("float default NaN", {"messages_0100.toml": m(fields='{ name = "f", kind = "f32", default = nan }')},
             ["expected a finite number"]),
            ("noop on a custom message", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                custom = "messages/custom/msg_get_equipped_items.h"
                noop = ["toGFx"]
                """}, ["'noop' does not apply"]),
            ("ui naming a key that is not a field", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8" }', extra='ui = ["b"]')}, ["'ui' names 'b'"]),
            ("ui giving a key twice", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8" }, { name = "b", kind = "u8" }',
                extra='ui = ["a", { field = "b", key = "a" }]')}, ["gives the key 'a' twice"]),
            ("ui key with a quote", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8" }', extra="ui = [{ field = 'a', key = 'x\"y' }]")},
             ["holds a quote"]),
            ("ui without a UI bit", {"messages_0100.toml": m(
                flags="0x1900", fields='{ name = "a", kind = "u8" }', extra='ui = ["a"]')},
             ["'ui' gives keys, but the flags word has neither"]),
            ("lua without a script bit", {"messages_0100.toml": m(
                flags="0x6100", fields='{ name = "a", kind = "u8" }', extra='lua = ["a"]')},
             ["'lua' gives keys"]),
            ("like of an id without a row", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                like = 195
                """}, ["'like' names id 195, which has no row"]),
            ("like of a pending row", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                like = 195

                [[message]]
                id = 195
                name = "B"
                flags = 0x7900
                pending = true
                """}, ["pending or custom"]),
            ("like of a like", {"messages_0100.toml": GET_GM_LEVEL + """
                [[message]]
                id = 195
                name = "B"
                flags = 0x7900
                like = 194

                [[message]]
                id = 196
                name = "C"
                flags = 0x7900
                like = 195
                """}, ["copies another row itself"]),
            ("like with fields", {"messages_0100.toml": m(extra="like = 195")}, ["'fields' does not apply"]),
            ("like of itself", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x7900
                like = 194
                """}, ["names the row itself"]),
            ("like whose copied fields break its own flags", {"messages_0100.toml": """
                [[message]]
                id = 194
                name = "A"
                flags = 0x1900
                fields = [ { name = "cfg", kind = "NameValue" } ]

                [[message]]
                id = 195
                name = "B"
                flags = 0x2100
                like = 194
                """}, ["message 195", "has no UI form"]),
            ("count on a field that is no container", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "u8", count = 32 }')}, ["'count' belongs to container fields"]),
            ("container count of 16 bits", {"messages_0100.toml": m(
                fields='{ name = "a", kind = "U32List", count = 16 }')}, ["is not an element count width"]),
            ("kind with an unknown form", {"kinds.toml": """
                [u8]
                cpp = "std::uint8_t"
                value = "integer"
                min = 0
                max = 255
                helper = "U8"
                forms = ["wire", "xml"]
                """, "messages_0100.toml": m()}, ["form 'xml' is not one of"]),
            ("pointer kind with a form", {"kinds.toml": """
                [pointer]
                cpp = "void*"
                value = "null"
                helper = "Pointer"
                forms = ["wire"]
                """, "messages_0100.toml": m()}, ["a pointer never travels"]),
            ("class that does not start with Msg", {"messages_0100.toml": m(extra='class = "Other"')},
             ["does not start with Msg"]),
            ("enum values sharing a number", {"enums.toml": """
                [Bad]
                values = { A = 1, B = 1 }
                """, "messages_0100.toml": m()}, ["share the number 1"]),
        ]
        for title, files, expected in cases:
            with self.subTest(title):
                self.reset()
                self.assertRefused(files, *expected)

    def test_good_band_becomes_a_header_and_a_source(self):
        self.write("messages_0000.toml", """
            [[message]]
            id = 8
            flags = 0x140
            fields = [ { name = "uiValue", kind = "u32" } ]

            [[message]]
            id = 7
            name = "SetThing"
            flags = 0x7e41
            fields = [
              { name = "bRemove", kind = "bool" },
              { name = "possessedID", kind = "ZatOBJID", optional = true },
              { name = "cyclingMode", kind = "enum", enum = "CyclingMode", default = "DISALLOW_CYCLING" },
              { name = "PetID", kind = "ZatOBJID" },
              { name = "name", kind = "WString", default = "x" },
              { name = "fScale", kind = "f32", default = 1.5 },
            ]
            """)
        self.write("messages_0100.toml", GET_GM_LEVEL)
        status, err = self.run_tool(gen_messages)
        self.assertEqual(status, 0, err)
        header = self.read_out("messages_0000.h")
        for expected in [
            '#include "messages/game_message_enums.h"',
            "class MsgId8 : public GameMessage {",
            "static const char* Name() { return nullptr; }",
            "class MsgSetThing : public GameMessage {",
            "static constexpr std::uint32_t kId = 7;",
            "static constexpr std::uint32_t kFlags = 0x7e41;",
            'static const char* Name() { return "SetThing"; }',
            "static MessageEvent<MsgSetThing>* CreateEvent(std::uint64_t target);",
            "std::uint64_t possessedID = 0;  // optional on the wire",
            "CyclingMode cyclingMode = CyclingMode::DISALLOW_CYCLING;",
            'std::u16string name = u"x";',
            "float fScale = 1.5f;",
        ]:
            self.assertIn(expected, header)
        # Rows come out in id order whatever their order in the file.
        self.assertLess(header.index("class MsgSetThing"), header.index("class MsgId8"))
        self.assertNotIn("GetName() const override", header.split("class MsgId8")[1])
        source = self.read_out("messages_0000.cpp")
        self.assertIn("MsgSetThing::~MsgSetThing() = default;", source)
        self.assertIn("return MessageEvent<MsgSetThing>::Create(target);", source)
        self.assertIn("enum class CyclingMode : std::int32_t {", self.read_out("game_message_enums.h"))
        every = self.read_out("game_messages.h")
        self.assertIn('#include "messages/messages_0000.h"', every)
        self.assertIn('#include "messages/messages_0100.h"', every)
        # Every band fills its registry slots; the table source calls each band.
        self.assertIn("void FillGameMessageSlots_0000(GameMessageDescriptor** slots) {\n"
                      "    slots[7] = new GameMessageDescriptorOf<MsgSetThing>();\n"
                      "    slots[8] = new GameMessageDescriptorOf<MsgId8>();\n"
                      "}", source)
        table = self.read_out("game_message_registry_table.cpp")
        for expected in [
            "static_assert(GameMessageRegistry::kSlotCount == 1773,",
            "// 3 messages, 2 of them with a name.",
            "    table.assign(1773, nullptr);\n"
            "    FillGameMessageSlots_0000(table.data());\n"
            "    FillGameMessageSlots_0100(table.data());\n",
        ]:
            self.assertIn(expected, table)
        self.assertCompiles("messages_0000.cpp", "messages_0100.cpp", "game_messages.h",
                            "game_message_registry_table.cpp")

    def test_vector_fields_and_custom_classes(self):
        self.put("messages/custom/handmade.h", """
            #pragma once
            #include <cstdint>
            #include "messages/game_message.h"
            template <class Msg> class MessageEvent;
            class MsgId9 : public GameMessage {
            public:
                static constexpr std::uint32_t kId = 9;
                static constexpr std::uint32_t kFlags = 0x140;
                MsgId9() : GameMessage(kId, kFlags) {}
                static const char* Name() { return nullptr; }
                static MessageEvent<MsgId9>* CreateEvent(std::uint64_t target);
            };
            """)
        self.write("messages_0000.toml", """
            [[message]]
            id = 0
            name = "GetPosition"
            flags = 0x7900
            fields = [
              { name = "pos", kind = "vector" },
              { name = "target", kind = "vector", default = [1.0, -2, 0.5] },
            ]

            [[message]]
            id = 9
            flags = 0x140
            custom = "messages/custom/handmade.h"
            """)
        status, err = self.run_tool(gen_messages)
        self.assertEqual(status, 0, err)
        header = self.read_out("messages_0000.h")
        self.assertIn("NiPoint3 pos{0.0f, 0.0f, 0.0f};", header)
        self.assertIn("NiPoint3 target{1.0f, -2.0f, 0.5f};", header)
        self.assertIn('#include "engine/main/ni_point3.h"', header)
        self.assertIn('#include "messages/custom/handmade.h"', header)
        source = self.read_out("messages_0000.cpp")
        self.assertIn("slots[9] = new GameMessageDescriptorOf<MsgId9>();", source)
        self.assertIn('static_assert(MsgId9::kId == 9, "MsgId9: id differs from the catalogue");', source)
        self.assertCompiles("messages_0000.cpp")

    def test_conversions_are_one_helper_call_per_field(self):
        """Every conversion whose bit the flags word holds is one helper call
        per field: the wire in wire order (names by character code), the
        script and UI forms in declaration order or the order of `lua`/`ui`
        (with renamed keys); `noop` slots do nothing; `like` copies fields."""
        self.write("messages_0000.toml", """
            [[message]]
            id = 7
            name = "SetThing"
            flags = 0x7e41
            fields = [
              { name = "bRemove", kind = "bool" },
              { name = "possessedID", kind = "ZatOBJID" },
              { name = "PetID", kind = "ZatOBJID" },
              { name = "mode", kind = "enum", enum = "CyclingMode" },
            ]
            ui = [ "PetID", { field = "bRemove", key = "remove" }, "mode" ]

            [[message]]
            id = 8
            name = "Quiet"
            flags = 0x7900
            noop = ["toGFx"]
            fields = [ { name = "a", kind = "u8" }, { name = "ids", kind = "ZatOBJIDSet" } ]

            [[message]]
            id = 9
            name = "Empty"
            flags = 0x7900

            [[message]]
            id = 10
            name = "Silent"
            flags = 0x1940
            noop = ["ToLua"]
            pending = true

            [[message]]
            id = 11
            name = "SameAsThing"
            flags = 0x2100
            like = 7

            [[message]]
            id = 12
            flags = 0x641
            wire = ["uiCount", "ids"]
            fields = [
              { name = "ids", kind = "ZatOBJIDList", count = 32 },
              { name = "uiCount", kind = "u32" },
            ]

            [[message]]
            id = 13
            flags = 0x100
            fields = [
              { name = "owner", kind = "pointer" },
              { name = "node", kind = "ref" },
              { name = "hit", kind = "HitOrHealInfo" },
              { name = "m", kind = "matrix3", default = [1, 0, 0, 0, 1, 0, 0, 0, 1] },
            ]

            [[message]]
            id = 14
            name = "Colours"
            flags = 0x7900
            lua = ["tint"]
            fields = [
              { name = "tint", kind = "colora", default = [1.0, 0.5, 0.25, 1.0] },
              { name = "at", kind = "point2" },
              { name = "args", kind = "UIValue" },
            ]

            [[message]]
            id = 15
            flags = 0x641
            like = 7

            [[message]]
            id = 17
            name = "Holds"
            flags = 0x7e41
            fields = [ { name = "hit", kind = "HitOrHealInfo", local = true }, { name = "b", kind = "u8" },
                       { name = "path", kind = "pointer", local = true } ]

            [[message]]
            id = 18
            name = "HeldBack"
            flags = 0x7e41
            pending = "wire"
            fields = [ { name = "b", kind = "u8", default = 3 }, { name = "a", kind = "NameValue" } ]
            ui = ["b"]

            [[message]]
            id = 19
            flags = 0x641
            pending = "wire"
            fields = [ { name = "b", kind = "u8" }, { name = "a", kind = "u8" } ]

            [[message]]
            id = 16
            name = "ByHand"
            flags = 0x7900
            hand = ["FromLua", "toGFx"]
            fields = [ { name = "timeout", kind = "f32", default = inf } ]
            """)
        status, err = self.run_tool(gen_messages)
        self.assertEqual(status, 0, err)
        source = self.read_out("messages_0000.cpp")
        for expected in [
            "void MsgSetThing::Serialize(net::BitStream& stream) const {\n"
            "    WireWriteObjectId(stream, this->PetID);\n"
            "    WireWriteBool(stream, this->bRemove);\n"
            "    WireWriteEnum(stream, this->mode);\n"
            "    WireWriteObjectId(stream, this->possessedID);\n"
            "}",
            "void MsgSetThing::ToLua(lua_State* state) const {\n"
            "    LuaBeginMessageTable(state);\n"
            '    LuaPushBool(state, "bRemove", this->bRemove);\n'
            '    LuaPushObjectId(state, "possessedID", this->possessedID);\n'
            '    LuaPushObjectId(state, "PetID", this->PetID);\n'
            '    LuaPushEnum(state, "mode", kCyclingModeNames, static_cast<std::int32_t>(this->mode));\n'
            "}",
            "void MsgSetThing::FromLua(lua_State* state) {\n"
            "    if (LuaSkipMessageTable(state)) return;\n"
            '    LuaReadBool(state, "bRemove", this->bRemove);\n',
            '    if (std::int32_t v = 0; LuaReadEnum(state, "mode", kCyclingModeNames, v))\n'
            "        this->mode = static_cast<CyclingMode>(v);\n",
            "void MsgSetThing::toGFx(UIValue& target) const {\n"
            '    UiWriteObjectId(target, "PetID", this->PetID);\n'
            '    UiWriteBool(target, "remove", this->bRemove);\n'
            '    UiWriteEnumName(target, "mode", GameMessageEnumName(this->mode));\n'
            "}",
            "void MsgSetThing::fromGFx(const UIValue& source) {\n"
            "    if (!source.IsObject()) return;\n"
            '    UiReadObjectId(source, "PetID", this->PetID);\n'
            '    UiReadBool(source, "remove", this->bRemove);\n',
            # A noop slot and a container that no script or UI value reads back.
            "void MsgQuiet::toGFx(UIValue&) const {}",
            '    LuaPushObjectIdSet(state, "ids", this->ids);\n',
            "void MsgQuiet::FromLua(lua_State* state) {\n"
            "    if (LuaSkipMessageTable(state)) return;\n"
            '    LuaReadU8(state, "a", this->a);\n'
            "}",
            # Without fields: one empty table, nothing read.
            "void MsgEmpty::ToLua(lua_State* state) const {\n    LuaBeginMessageTable(state);\n}",
            "void MsgEmpty::FromLua(lua_State*) {}",
            "void MsgEmpty::fromGFx(const UIValue&) {}",
            # A pending ToLua made noop pushes nothing at all.
            "void MsgSilent::ToLua(lua_State*) const {}",
            # like: the fields of 7, in its UI list.
            '    UiWriteBool(target, "remove", this->bRemove);\n',
            # Container counts of 32 bits.
            "    WireWriteU32(stream, this->uiCount);\n    WireWriteObjectIdList(stream, this->ids, 32);\n",
            "    if (!WireReadObjectIdList(stream, this->ids, 32)) return false;\n",
            '    LuaPushColorA(state, "tint", this->tint);\n',
            '    UiWritePoint2(target, "at", this->at);\n',
            '    UiReadUIValue(source, "args", this->args);\n',
        ]:
            self.assertIn(expected, source)
        self.assertIn("void MsgSameAsThing::toGFx(UIValue& target) const {", source)
        # A nameless copy of a named row travels in the named row's order.
        self.assertIn("void MsgId15::Serialize(net::BitStream& stream) const {\n"
                      "    WireWriteObjectId(stream, this->PetID);\n"
                      "    WireWriteBool(stream, this->bRemove);\n", source)
        self.assertNotIn("MsgSameAsThing::Serialize", source)
        self.assertNotIn("MsgQuiet::Serialize", source)
        self.assertNotIn("MsgId13::Serialize", source)
        self.assertNotIn("LuaPushPoint2", source)
        # A local field is held only.
        self.assertIn("void MsgHolds::Serialize(net::BitStream& stream) const {\n"
                      "    WireWriteU8(stream, this->b);\n}", source)
        self.assertNotIn("this->hit", source)
        # A held-back wire order: the fields convert, the body is neither
        # written nor read.
        self.assertIn("void MsgHeldBack::Serialize(net::BitStream&) const {\n"
                      '    LogPendingGameMessage(*this, u"Serialize");\n}', source)
        self.assertIn("bool MsgHeldBack::Unserialize(net::BitStream& stream) {\n    (void)stream;\n"
                      "    return false;", source)
        self.assertIn('    UiWriteU8(target, "b", this->b);\n}', source)
        self.assertIn('    LuaPushNameValue(state, "a", this->a);\n', source)
        self.assertIn("bool MsgId19::Unserialize(net::BitStream& stream) {\n    (void)stream;\n", source)
        # Slots written by hand are declared but not defined.
        self.assertIn("void MsgByHand::ToLua(lua_State* state) const {", source)
        self.assertNotIn("MsgByHand::FromLua", source)
        self.assertNotIn("MsgByHand::toGFx", source)
        header = self.read_out("messages_0000.h")
        for expected in [
            "bool bRemove = false;\n    std::uint64_t possessedID = 0;",  # like copies the fields
            "void* owner = nullptr;",
            "NiRefPtr<NiObject> node;",
            "HitOrHealInfo hit;",
            "NiMatrix3 m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};",
            "NiColorA tint{1.0f, 0.5f, 0.25f, 1.0f};",
            "std::vector<std::uint64_t> ids;",
            "void fromGFx(const UIValue& source) override;",
            "float timeout = std::numeric_limits<float>::infinity();",
            "#include <limits>",
            "std::uint8_t b = 3;",
        ]:
            self.assertIn(expected, header)
        self.assertIn('{"DISALLOW_CYCLING", 1},', self.read_out("game_message_enums.h"))
        self.assertCompiles("messages_0000.cpp", "game_message_enums.h")

    def test_the_repository_catalogue_is_accepted(self):
        enums, bands = gen_messages.read_catalogue(os.path.join(ROOT, "messages", "catalogue"), ROOT)
        ids = {m.id: m for band in bands for m in band.messages}
        self.assertEqual(ids[194].cls, "MsgGetGMLevel")
        self.assertEqual(ids[1672].flags, 0x7940)
        self.assertEqual(ids[0].name, "GetPosition")
        self.assertEqual(ids[19].flags, 0x7e44)
        # Ids 0 to 84: nine without a kind, nine without a name.
        first = [i for i in ids if i <= 84]
        self.assertEqual(len(first), 76)
        self.assertEqual(sorted(i for i in first if ids[i].name is None), [8, 39, 47, 55, 58, 59, 66, 68, 69])
        self.assertEqual(len(ids), 1503)
        self.assertEqual(sum(1 for m in ids.values() if m.name), 1112)
        self.assertEqual(ids[688].name, "GetRuzForPetByDBID")
        self.assertEqual(ids[688].cls, "MsgGetKotForPetByDBID")


if __name__ == "__main__":
    unittest.main()
