#include "engine/main/font/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/main/font/font_string.h"
#include "engine/main/font/screen_font_string.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/memory_stream.h"
#include "tools/nff/nff_writer.h"

namespace {

NiFontPtr FontFromBytes(const std::vector<std::uint8_t>& kBytes, bool* pbLoaded = nullptr) {
    NiMemoryStream kStream(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    NiFontPtr spFont = new NiFont(nullptr);
    const bool bLoaded = spFont->LoadFromStream(kStream);
    if (pbLoaded) *pbLoaded = bLoaded;
    return spFont;
}

NiFontPtr SampleFont(std::uint32_t uiVersion = 3) {
    bool bLoaded = false;
    NiFontPtr spFont = FontFromBytes(nff::WriteFont(nff::SampleFont(uiVersion)), &bLoaded);
    EXPECT_TRUE(bLoaded);
    return spFont;
}

// A string whose changed flag a test can clear, as drawing does.
class TestFontString : public NiFontString {
public:
    using NiFontString::NiFontString;
    void ClearModified() { m_bModified = false; }
};

TEST(NiFont, FilesThatAreNotFontsAreRefused) {
    for (int iByte = 0; iByte < 4; ++iByte) {
        SCOPED_TRACE(iByte);
        nff::FontFile kFile = nff::SampleFont();
        kFile.magic ^= 1u << (8 * iByte);
        bool bLoaded = true;
        NiFontPtr spFont = FontFromBytes(nff::WriteFont(kFile), &bLoaded);
        EXPECT_FALSE(bLoaded);
        EXPECT_EQ(spFont->GetLastError(), NiFont::ERR_BADFILE);
        EXPECT_EQ(spFont->GetGlyphCount(), 0u);
    }
    nff::FontFile kNewer = nff::SampleFont();
    kNewer.version = 4;
    bool bLoaded = true;
    EXPECT_EQ(FontFromBytes(nff::WriteFont(kNewer), &bLoaded)->GetLastError(), NiFont::ERR_BADVERSION);
    EXPECT_FALSE(bLoaded);
}

TEST(NiFont, LoadsFromAFileAndCreateRefusesWhatDoesNotLoad) {
    const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "ni_font_test";
    std::filesystem::create_directories(kFolder);
    const std::string kPath = (kFolder / "Arial_14.nff").string();
    const std::vector<std::uint8_t> kBytes = nff::WriteFont(nff::SampleFont());
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    ASSERT_NE(pkFile, nullptr);
    std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile);
    std::fclose(pkFile);

    NiFontPtr spFont = NiFont::Create(nullptr, kPath.c_str());
    ASSERT_NE(spFont, nullptr);
    EXPECT_STREQ(spFont->GetName(), "Test");
    EXPECT_EQ(spFont->GetTextureCount(), 1u);
    ASSERT_NE(spFont->GetTexture(0), nullptr);
    EXPECT_EQ(spFont->GetTexture(0)->GetWidth(), 64u);

    EXPECT_EQ(NiFont::Create(nullptr, (kFolder / "missing.nff").string().c_str()), nullptr);
    NiFontPtr spMissing = new NiFont(nullptr);
    EXPECT_FALSE(spMissing->Load((kFolder / "missing.nff").string().c_str()));
    EXPECT_EQ(spMissing->GetLastError(), NiFont::ERR_BADFILE);
    // A path too long for the path buffer is refused, not cut to a shorter name.
    const std::string kLong = kPath + std::string(NiFont::MAX_PATH_SIZE, 'x');
    EXPECT_FALSE(spMissing->Load(kLong.c_str()));
    std::filesystem::remove_all(kFolder);
}

TEST(NiFont, RepeatedCodeMapsToTheLaterGlyph) {
    nff::FontFile kFile = nff::SampleFont();
    kFile.glyphs = {{65, 0, 0, 0, 4, 4}, {65, 0, 4, 0, 9, 4}};
    NiFontPtr spFont = FontFromBytes(nff::WriteFont(kFile));
    EXPECT_EQ(spFont->GetGlyphIndex(65), 1u);
    EXPECT_EQ(spFont->GetGlyphIndex(66), 0u);  // no glyph: glyph 0
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    spFont->GetCharExtent(65, fWidth, fHeight);
    EXPECT_EQ(fWidth, 5.0f);
    EXPECT_EQ(fHeight, 4.0f);
}

TEST(NiFont, OldFilesWidenCodeBytesWithTheirSign) {
    for (std::uint32_t uiVersion : {0u, 1u, 2u}) {
        SCOPED_TRACE(uiVersion);
        nff::FontFile kFile = nff::SampleFont(uiVersion);
        kFile.glyphs[1].code = 0xE9;
        NiFontPtr spFont = FontFromBytes(nff::WriteFont(kFile));
        ASSERT_EQ(spFont->GetGlyphCount(), 5u);
        EXPECT_EQ(spFont->GetGlyphIndex(0xFFE9), 1u);
        EXPECT_EQ(spFont->GetGlyphIndex(0x00E9), 0u);
        EXPECT_EQ(spFont->GetCellMetric(), 16u);
        EXPECT_EQ(spFont->GetColumnWidth(), 16u);
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        spFont->GetTextExtent(std::string_view("\xE9"), fWidth, fHeight);
        EXPECT_EQ(fWidth, 4.0f);  // the glyph of the space's rectangle, now under 0xE9
        const NiFont::GlyphRect kRect = spFont->GetCharRect('A');
        EXPECT_EQ(kRect.m_usLeft, 9u);
        EXPECT_EQ(kRect.m_usRight, 17u);
    }
}

TEST(NiFont, OldCoordinatesOutsideTheirRangeAreClamped) {
    nff::FontFile kFile = nff::SampleFont(2);
    kFile.oldCoordinates.assign(kFile.glyphs.size(), {0.0f, 0.0f, 0.1f, 0.5f});
    kFile.oldCoordinates[1] = {std::numeric_limits<float>::quiet_NaN(), -1.0f, 1e9f, 0.5f};
    NiFontPtr spFont = FontFromBytes(nff::WriteFont(kFile));
    ASSERT_EQ(spFont->GetGlyphCount(), 5u);
    const NiFont::GlyphRect kRect = spFont->GetCharRect(' ');
    EXPECT_EQ(kRect.m_usLeft, 0u);
    EXPECT_EQ(kRect.m_usTop, 0u);
    EXPECT_EQ(kRect.m_usRight, 65535u);
    EXPECT_EQ(kRect.m_usBottom, 16u);
}

TEST(NiFont, DamagedFilesAreRefusedBeforeAnythingIsMade) {
    struct Case {
        const char* pcName;
        void (*pfnDamage)(nff::FontFile&);
    };
    const Case akCases[] = {
        {"name of 128 bytes", [](nff::FontFile& f) { f.name.assign(128, 'n'); }},
        {"24 bits per pixel", [](nff::FontFile& f) { f.textures[0].bitsPerPixel = 24; }},
        {"64 bits per pixel", [](nff::FontFile& f) { f.textures[0].bitsPerPixel = 64; }},
        {"glyph on a missing texture", [](nff::FontFile& f) { f.glyphs[2].texture = 1; }},
        {"no glyphs", [](nff::FontFile& f) { f.glyphs.clear(); }},
        {"inverted rectangle", [](nff::FontFile& f) { f.glyphs[3].right = 1; }},
        {"no textures", [](nff::FontFile& f) { f.textures.clear(); }},
        {"texture larger than the file",
         [](nff::FontFile& f) {
             f.textures[0].width = 0x10000;
             f.textures[0].height = 0x10000;
             f.textures[0].pixels.assign(16, 0);
         }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        nff::FontFile kFile = nff::SampleFont();
        kCase.pfnDamage(kFile);
        bool bLoaded = true;
        NiFontPtr spFont = FontFromBytes(nff::WriteFont(kFile), &bLoaded);
        EXPECT_FALSE(bLoaded);
        EXPECT_EQ(spFont->GetLastError(), NiFont::ERR_BADFILE);
        EXPECT_EQ(spFont->GetTextureCount(), 0u);
    }

    // A glyph count far beyond the file.
    std::vector<std::uint8_t> kBytes = nff::WriteFont(nff::SampleFont());
    const std::size_t uiCountAt = 8 + 4 + 5 + 4 + 4 + 2 + 2 + 4;
    kBytes[uiCountAt + 3] = 0x7F;
    bool bLoaded = true;
    FontFromBytes(kBytes, &bLoaded);
    EXPECT_FALSE(bLoaded);
}

TEST(NiFont, EveryTruncatedFileIsRefused) {
    for (std::uint32_t uiVersion = 0; uiVersion <= 3; ++uiVersion) {
        nff::FontFile kFile = nff::SampleFont(uiVersion);
        kFile.textures[0].width = 2;
        kFile.textures[0].height = 2;
        const std::vector<std::uint8_t> kBytes = nff::WriteFont(kFile);
        for (std::size_t uiSize = 0; uiSize < kBytes.size(); ++uiSize) {
            bool bLoaded = true;
            FontFromBytes(std::vector<std::uint8_t>(kBytes.begin(), kBytes.begin() + uiSize), &bLoaded);
            ASSERT_FALSE(bLoaded) << "version " << uiVersion << " size " << uiSize;
        }
    }
}

TEST(NiFont, MeasuresLinesByDirection) {
    NiFontPtr spFont = SampleFont();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    // "AB" advances 14, "CC" 20; a line is 16 high.
    spFont->GetTextExtent(u"AB\nCC", fWidth, fHeight, NiFont::NIFONT_LEFT_TO_RIGHT);
    EXPECT_EQ(fWidth, 20.0f);
    EXPECT_EQ(fHeight, 32.0f);
    spFont->GetTextExtent(u"AB\nCC", fWidth, fHeight, NiFont::NIFONT_TOP_TO_BOTTOM);
    EXPECT_EQ(fWidth, 32.0f);
    EXPECT_EQ(fHeight, 32.0f);
    spFont->GetTextLineExtent(u"AB\nCC", fWidth, fHeight);
    EXPECT_EQ(fWidth, 14.0f);
    EXPECT_EQ(fHeight, 16.0f);
    spFont->GetTextRangeExtent("CCAB", 1, fWidth, fHeight);
    EXPECT_EQ(fWidth, 10.0f);
    // An unknown character measures as glyph 0 (5 wide).
    spFont->GetTextExtent(u"Z", fWidth, fHeight);
    EXPECT_EQ(fWidth, 5.0f);
}

TEST(NiFont, TexCoordsAreTheRectangleOverTheTextureSize) {
    NiFontPtr spFont = SampleFont();
    float afCoords[4] = {-1, -1, -1, -1};
    std::uint32_t uiWidth = 0;
    std::uint32_t uiHeight = 0;
    spFont->GetCharTexCoords('C', afCoords, uiWidth, uiHeight);
    EXPECT_EQ(uiWidth, 64u);
    EXPECT_EQ(uiHeight, 32u);
    EXPECT_FLOAT_EQ(afCoords[0], 23.0f / 64);
    EXPECT_FLOAT_EQ(afCoords[1], 0.5f);
    EXPECT_FLOAT_EQ(afCoords[2], 33.0f / 64);
    EXPECT_FLOAT_EQ(afCoords[3], 1.0f);
    spFont->GetCharTexCoords('C', nullptr, uiWidth, uiHeight);  // nothing happens
}

TEST(NiFont, ViewerStrings) {
    NiFontPtr spFont = SampleFont();
    NiViewerStringsArray kStrings;
    spFont->GetViewerStrings(&kStrings);
    ASSERT_EQ(kStrings.GetSize(), 7u);
    EXPECT_STREQ(kStrings.GetAt(0), "--- NiFont ---");
    EXPECT_STREQ(kStrings.GetAt(1), "m_acName = Test");
    EXPECT_STREQ(kStrings.GetAt(5), "m_uiGlyphCount = 5");
    EXPECT_STREQ(kStrings.GetAt(6), "Num Textures = 1");
}

TEST(NiFontString, SettingTextKeepsOrGrowsItsBuffers) {
    NiFontPtr spFont = SampleFont();
    // A first text longer than the capacity asked for gets exactly its size.
    TestFontString kString(spFont, 0, 2, "ABCA", NiColorA(1, 0, 0, 1));
    EXPECT_EQ(kString.GetCapacity(), 5u);
    EXPECT_EQ(kString.GetLength(), 5u);
    EXPECT_TRUE(kString.IsModified());

    kString.ClearModified();
    kString.SetText("ABCA");
    EXPECT_FALSE(kString.IsModified());  // the same text changes nothing

    kString.SetText("AB");  // fits: copied in place
    EXPECT_EQ(kString.GetCapacity(), 5u);
    EXPECT_EQ(kString.GetLength(), 3u);
    EXPECT_TRUE(kString.IsModified());

    kString.SetText(u"ABCA");  // 4 characters at capacity 5: new buffers of 6
    EXPECT_EQ(kString.GetCapacity(), 6u);
    EXPECT_EQ(kString.GetText(), u"ABCA");

    kString.ClearModified();
    kString.SetText(u"ABCA", NiFontString::CENTERED);
    EXPECT_FALSE(kString.IsModified());
    EXPECT_EQ(kString.GetFlags(), NiFontString::CENTERED);

    // A wide text leaves nothing in the narrow buffer to compare with.
    kString.SetText("");
    EXPECT_EQ(kString.GetText(), u"");
    EXPECT_TRUE(kString.IsModified());
}

TEST(NiFontString, LinesAreMeasuredOneByOne) {
    NiFontPtr spFont = SampleFont();
    NiFontString kString(spFont, 0, 0, "AB\r\nCC\nA", NiColorA(1, 1, 1, 1));
    EXPECT_EQ(kString.GetText(), u"AB \nCC\nA");  // the carriage return became a space
    EXPECT_EQ(kString.GetLineCount(), 3u);
    EXPECT_EQ(kString.GetLineWidth(0), 18.0f);
    EXPECT_EQ(kString.GetLineWidth(1), 20.0f);
    EXPECT_EQ(kString.GetLineWidth(2), 8.0f);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    kString.GetTextExtent(fWidth, fHeight);
    EXPECT_EQ(fWidth, 20.0f);
    EXPECT_EQ(fHeight, 48.0f);

    // A line longer than any fixed buffer is measured whole.
    std::string kLong(400, 'A');
    kString.SetText((kLong + "\nB").c_str());
    EXPECT_EQ(kString.GetLineWidth(0), 400 * 8.0f);
}

TEST(NiFontString, NarrowBytesReadAsTheirSignExtendedCodes) {
    NiFontString kString(SampleFont(), 0, 0, "\xE9", NiColorA(1, 1, 1, 1));
    EXPECT_EQ(kString.GetText(), std::u16string(1, u'\xFFE9'));
}

class NiScreenFontStringTest : public ::testing::Test {
protected:
    NiRendererPtr m_spRenderer = new NiTestRenderer;
};

TEST_F(NiScreenFontStringTest, PointSizeScalesQuadsAndLineStep) {
    NiFontPtr spFont = SampleFont();  // height 14, line 16
    NiRenderTargetGroupPtr spTarget = new NiTestRenderTargetGroup(640, 480);
    NiScreenFontStringPtr spString = new NiScreenFontString(spFont, 0, 8, "A\nC", NiColorA(1, 0, 0, 1), 100,
                                                            50, NiFont::NIFONT_LEFT_TO_RIGHT, 28, spTarget);
    EXPECT_FLOAT_EQ(spString->GetScale(), 2.0f);
    spString->Draw(m_spRenderer);
    EXPECT_FALSE(spString->IsModified());
    NiScreenElementsData* pkData = spString->GetElement(0)->GetElementsData();
    ASSERT_EQ(pkData->GetNumPolygons(), 2u);
    const NiPoint3* pkVertices = pkData->GetVertices();
    // 'A': at (100, 50), 16 x 32 pixels; 'C' one doubled line (32) lower.
    EXPECT_FLOAT_EQ(pkVertices[0].x, 100.0f / 640);
    EXPECT_FLOAT_EQ(pkVertices[0].y, 50.0f / 480);
    EXPECT_FLOAT_EQ(pkVertices[2].x, 116.0f / 640);
    EXPECT_FLOAT_EQ(pkVertices[2].y, 82.0f / 480);
    EXPECT_FLOAT_EQ(pkVertices[4].y, 82.0f / 480);
    EXPECT_FLOAT_EQ(pkVertices[6].x, 120.0f / 640);
    // Without the colour flag the text is white.
    EXPECT_EQ(pkData->GetColors()[0], NiColorA(1, 1, 1, 1));
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    spString->GetScaledExtent(fWidth, fHeight);
    EXPECT_EQ(fWidth, 20.0f);  // the wider line, 'C'
    EXPECT_EQ(fHeight, 64.0f);
}

TEST_F(NiScreenFontStringTest, CentredRightToLeftAndVerticalLayouts) {
    NiFontPtr spFont = SampleFont();
    NiRenderTargetGroupPtr spTarget = new NiTestRenderTargetGroup(100, 100);
    const NiColorA kRed(1, 0, 0, 1);
    struct Case {
        std::uint8_t ucDirection;
        float fFirstX, fFirstY;
    };
    // "AB" is 14 wide and one 16-pixel line.
    const Case akCases[] = {
        {NiFont::NIFONT_LEFT_TO_RIGHT, 50 - 7, 50 - 8},
        {NiFont::NIFONT_RIGHT_TO_LEFT, 57 - 8, 50 - 8},
        {NiFont::NIFONT_TOP_TO_BOTTOM, 50 - 6, 50 - 16},
        {NiFont::NIFONT_BOTTOM_TO_TOP, 50 - 6, 66 - 16},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(int(kCase.ucDirection));
        NiScreenFontStringPtr spString =
            new NiScreenFontString(spFont, NiFontString::CENTERED | NiFontString::COLORED, 4, "AB", kRed, 50,
                                   50, kCase.ucDirection, 0, spTarget);
        spString->Draw(m_spRenderer);
        NiScreenElementsData* pkData = spString->GetElement(0)->GetElementsData();
        ASSERT_EQ(pkData->GetNumPolygons(), 2u);
        EXPECT_FLOAT_EQ(pkData->GetVertices()[0].x * 100, kCase.fFirstX);
        EXPECT_FLOAT_EQ(pkData->GetVertices()[0].y * 100, kCase.fFirstY);
        EXPECT_EQ(pkData->GetColors()[0], kRed);
    }
}

TEST_F(NiScreenFontStringTest, NothingIsDrawnWithoutTextOrScreen) {
    NiFontPtr spFont = SampleFont();
    NiScreenFontStringPtr spEmpty =
        new NiScreenFontString(spFont, 0, 8, static_cast<const char*>(nullptr), NiColorA(1, 1, 1, 1), 0, 0);
    ASSERT_EQ(spEmpty->GetElementCount(), 1u);
    EXPECT_EQ(spEmpty->GetElement(0), nullptr);
    spEmpty->Draw(m_spRenderer);
    EXPECT_EQ(spEmpty->GetElement(0), nullptr);

    NiRenderTargetGroupPtr spNoScreen = new NiTestRenderTargetGroup(0, 0);
    NiScreenFontStringPtr spString = new NiScreenFontString(spFont, 0, 8, "AB", NiColorA(1, 1, 1, 1), 0, 0,
                                                            NiFont::NIFONT_LEFT_TO_RIGHT, 0, spNoScreen);
    spString->Draw(m_spRenderer);
    EXPECT_EQ(spString->GetElement(0)->GetElementsData()->GetNumPolygons(), 0u);
    EXPECT_TRUE(spString->IsModified());  // built once a screen exists
}

}  // namespace
