// Every viewer-line formatter against the exact text it must give.
#include "engine/main/viewer_strings.h"

#include "engine/engine_testutil.h"
#include "engine/main/ni_bound.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"
#include "engine/main/viewer_strings_math.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

struct ViewerLineCase {
    const char* pcName;
    std::function<char*()> fnMake;
    std::string kExpected;
};

std::string PointerText(const void* pv) {
    char acText[64];
    std::snprintf(acText, sizeof(acText), "p = %p", pv);
    return acText;
}

using ViewerStringsTest = NiEngineTest;

TEST_F(ViewerStringsTest, EachFormatterGivesItsExactLine) {
    static int s_iTarget = 0;
    const ViewerLineCase akCases[] = {
        {"header", [] { return NiGetViewerStringHeader("NiNode"); }, "--- NiNode ---"},
        {"pointer", [] { return NiGetViewerStringPointer("p", &s_iTarget); }, PointerText(&s_iTarget)},
        {"unsigned", [] { return NiGetViewerStringUnsigned("u", 4000000000u); }, "u = 4000000000"},
        {"signed", [] { return NiGetViewerStringSigned("i", -12); }, "i = -12"},
        {"float", [] { return NiGetViewerStringFloat("f", 0.125f); }, "f = 0.125"},
        {"float large", [] { return NiGetViewerStringFloat("f", 1.0e7f); }, "f = 1e+07"},
        {"true", [] { return NiGetViewerStringBool("b", true); }, "b = true"},
        {"false", [] { return NiGetViewerStringBool("b", false); }, "b = false"},
        {"text", [] { return NiGetViewerStringText("m_kName", "root"); }, "m_kName = root"},
        {"null text", [] { return NiGetViewerStringText("m_kName", nullptr); }, "m_kName = NULL"},
        {"point", [] { return NiGetViewerString("m_localTranslate", NiPoint3(1.0f, -2.5f, 0.0f)); },
         "m_localTranslate = (1,-2.5,0)"},
        {"point floats", [] { return NiGetViewerStringPoint("v", 0.1f, 100000.0f, 1e-5f); },
         "v = (0.1,100000,1e-05)"},
        {"bound",
         [] { return NiGetViewerString("m_kWorldBound", NiBound(NiPoint3(1.0f, 2.0f, 3.5f), 4.0f)); },
         "m_kWorldBound = (1, 2, 3.5) , 4"},
        {"empty bound", [] { return NiGetViewerString("b", NiBound()); }, "b = (0, 0, 0) , 0"},
        {"colour", [] { return NiGetViewerString("m_amb", NiColor(1.0f, 0.5f, 0.0f)); },
         "m_amb = (1.000,0.500,0.000)"},
        {"colour rounds", [] { return NiGetViewerString("m_diff", NiColor(0.12345f, 2.0f / 3.0f, -0.25f)); },
         "m_diff = (0.123,0.667,-0.250)"},
        {"colour with alpha", [] { return NiGetViewerString("c", NiColorA(0.25f, 1.0f, 0.0f, 0.75f)); },
         "c = (0.250,1.000,0.000,0.750)"},
        {"colour with alpha over 10",
         [] { return NiGetViewerString("c", NiColorA(12.0f, 0.0f, 0.0f, 1.0f)); },
         "c = (12.000,0.000,0.000,1.000)"},
        {"plane", [] { return NiGetViewerString(NiPlane(NiPoint3(0.0f, 0.0f, 1.0f), -3.5f)); },
         "(0,0,1), -3.5"},
        {"enum",
         [] {
             static const char* const s_apcNames[] = {"ZERO", "ONE"};
             return NiGetViewerStringEnum("e", 1, s_apcNames, 2);
         },
         "e = ONE"},
        {"enum past its names",
         [] {
             static const char* const s_apcNames[] = {"ZERO", "ONE"};
             return NiGetViewerStringEnum("e", 2, s_apcNames, 2);
         },
         "e = UNKNOWN!!!"},
    };
    for (const ViewerLineCase& k : akCases) {
        char* pcLine = k.fnMake();
        ASSERT_NE(pcLine, nullptr) << k.pcName;
        EXPECT_EQ(std::string(pcLine), k.kExpected) << k.pcName;
        NiFree(pcLine);
    }
}

TEST_F(ViewerStringsTest, ArrayOwnsItsLinesAndIgnoresNull) {
    NiViewerStringsArray kArray;
    for (int i = 0; i < 40; ++i) {
        kArray.Add(NiGetViewerStringSigned("i", i));
    }
    kArray.Add(nullptr);
    ASSERT_EQ(kArray.GetSize(), 40u);
    EXPECT_STREQ(kArray.GetAt(0), "i = 0");
    EXPECT_STREQ(kArray.GetAt(39), "i = 39");
    EXPECT_EQ(kArray.GetAt(40), nullptr);
}

}  // namespace
