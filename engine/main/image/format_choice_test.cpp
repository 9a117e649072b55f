#include "engine/main/image/full_pixel_data_converter.h"

#include "engine/engine_testutil.h"
#include "engine/main/image/image_testutil.h"

#include <gtest/gtest.h>

namespace format_choice_test {

using PF = NiPixelFormat;
using Prefs = NiTexture::FormatPrefs;

struct Choice {
    std::uint32_t m_uiKind;
    std::uint32_t m_eLayout;
    std::uint32_t m_eAlpha;
    const NiPixelFormat* m_pkImage;
    const NiPixelFormat* m_pkReference;
    const NiPixelFormat* m_pkExpected;  // null: no format; &REFERENCE: the reference itself
};

const NiPixelFormat REFERENCE = PF::UNKNOWN;
constexpr std::uint32_t ANY = Prefs::ALPHA_DEFAULT;

const Choice g_akChoices[] = {
    // Kind 0: the reference, except bump maps of 16-bit or palettized references.
    {0, Prefs::PIX_DEFAULT, ANY, &PF::RGBA32, &PF::RGB24, &REFERENCE},
    {0, Prefs::BUMPMAP, ANY, &PF::RGBA32, &PF::PAL8, &PF::RGBA32},
    {0, Prefs::BUMPMAP, ANY, &PF::RGBA32, &PF::BGR565, &PF::RGBA32},
    {0, Prefs::BUMPMAP, ANY, &PF::RGBA32, &PF::RGB24, &REFERENCE},
    // Kinds 1-3 and above 6: none.
    {1, Prefs::PIX_DEFAULT, ANY, &PF::RGBA32, &PF::RGB24, nullptr},
    {2, Prefs::TRUE_COLOR_32, ANY, &PF::RGBA32, &PF::RGB24, nullptr},
    {3, Prefs::PIX_DEFAULT, ANY, &PF::RGBA32, &PF::RGB24, nullptr},
    {7, Prefs::PIX_DEFAULT, ANY, &PF::RGBA32, &PF::RGB24, nullptr},
    // Kind 4.
    {4, Prefs::FLOAT_COLOR_128, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA128F},
    {4, Prefs::FLOAT_COLOR_64, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA64H},
    {4, Prefs::TRUE_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::BGRA32},
    {4, Prefs::HIGH_COLOR_16, ANY, &PF::RGBA32, &PF::RGB24, &PF::BGRA4444},
    {4, Prefs::HIGH_COLOR_16, ANY, &PF::RGB24, &PF::RGB24, &PF::BGR565},
    {4, Prefs::PALETTIZED_8, ANY, &PF::PALA8, &PF::RGB24, &PF::DXT5},
    {4, Prefs::PALETTIZED_4, ANY, &PF::PAL4, &PF::RGB24, &PF::DXT1},
    {4, Prefs::COMPRESSED, ANY, &PF::RGB24, &PF::DXT3, &PF::DXT3},
    {4, Prefs::COMPRESSED, ANY, &PF::DXT1, &PF::RGB24, &PF::DXT5},
    {4, Prefs::BUMPMAP, ANY, &PF::RGB24, &PF::RGB24, &PF::BUMPLUMA32},
    {4, Prefs::PIX_DEFAULT, ANY, &PF::RGBA32, &PF::PAL8, &PF::DXT5},
    {4, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::DXT1, &PF::DXT1},
    {4, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::BGR565, &PF::BGR565},
    {4, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBA64H, &PF::RGBA64H},
    {4, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBA128F, &PF::RGBA128F},
    {4, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGB24, &PF::BGRA32},
    {4, Prefs::SINGLE_COLOR_8, ANY, &PF::RGB24, &PF::RGB24, &PF::BGRA32},
    // Kind 5.
    {5, Prefs::FLOAT_COLOR_128, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA128F_BE},
    {5, Prefs::FLOAT_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA64H_BE},
    {5, Prefs::FLOAT_COLOR_64, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA64H_BE},
    {5, Prefs::TRUE_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::ARGB32},
    {5, Prefs::HIGH_COLOR_16, ANY, &PF::DXT1, &PF::RGB24, &PF::BGRA4444},
    {5, Prefs::PALETTIZED_8, Prefs::SMOOTH, &PF::RGB24, &PF::RGB24, &PF::DXT5},
    {5, Prefs::PALETTIZED_8, Prefs::BINARY, &PF::RGBA32, &PF::RGB24, &PF::DXT1},
    {5, Prefs::COMPRESSED, Prefs::NONE, &PF::RGB24, &PF::DXT5, &PF::DXT5},
    {5, Prefs::BUMPMAP, ANY, &PF::RGB24, &PF::RGB24, &PF::BUMPLUMA32},
    {5, Prefs::PIX_DEFAULT, Prefs::SMOOTH, &PF::RGB24, &PF::PAL8, &PF::DXT5},
    {5, Prefs::PIX_DEFAULT, Prefs::BINARY, &PF::RGB24, &PF::BGR565, &PF::BGRA4444},
    {5, Prefs::PIX_DEFAULT, Prefs::NONE, &PF::RGB24, &PF::BGRA4444, &PF::BGR565},
    {5, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::BGRA4444, &PF::BGRA4444},
    {5, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::BGR565, &PF::BGR565},
    {5, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBA64H, &PF::RGBA64H_BE},
    {5, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBA128F_BE, &PF::RGBA128F_BE},
    {5, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBA32, &PF::ARGB32},
    // Kind 6.
    {6, Prefs::SINGLE_COLOR_8, Prefs::NONE, &PF::RGB24, &PF::RGB24, &PF::L8},
    {6, Prefs::SINGLE_COLOR_8, Prefs::SMOOTH, &PF::RGB24, &PF::RGB24, &PF::A8},
    {6, Prefs::SINGLE_COLOR_16, ANY, &PF::RGB24, &PF::RGB24, &PF::R16H},
    {6, Prefs::SINGLE_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::R32F},
    {6, Prefs::DOUBLE_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::RG32H},
    {6, Prefs::DOUBLE_COLOR_64, ANY, &PF::RGB24, &PF::RGB24, &PF::RG64F},
    {6, Prefs::FLOAT_COLOR_128, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA128F},
    {6, Prefs::FLOAT_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA64H},
    {6, Prefs::FLOAT_COLOR_64, ANY, &PF::RGB24, &PF::RGB24, &PF::RGBA64H},
    {6, Prefs::TRUE_COLOR_32, Prefs::NONE, &PF::RGB24, &PF::RGB24, &PF::BGRX32},
    {6, Prefs::TRUE_COLOR_32, ANY, &PF::RGB24, &PF::RGB24, &PF::BGRA32},
    {6, Prefs::HIGH_COLOR_16, Prefs::BINARY, &PF::RGB24, &PF::RGB24, &PF::BGRA5551},
    {6, Prefs::HIGH_COLOR_16, Prefs::SMOOTH, &PF::RGB24, &PF::RGB24, &PF::BGRA4444},
    {6, Prefs::HIGH_COLOR_16, ANY, &PF::RGBA32, &PF::RGB24, &PF::BGR565},
    {6, Prefs::PALETTIZED_4, Prefs::SMOOTH, &PF::RGB24, &PF::RGB24, &PF::DXT5},
    {6, Prefs::COMPRESSED, ANY, &PF::RGB24, &PF::RGB24, &PF::DXT1},
    {6, Prefs::BUMPMAP, ANY, &PF::RGB24, &PF::RGB24, &PF::BUMPLUMA32},
    {6, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::DXT3, &PF::DXT3},
    {6, Prefs::PIX_DEFAULT, Prefs::BINARY, &PF::RGB24, &PF::BGR565, &PF::BGRA5551},
    {6, Prefs::PIX_DEFAULT, Prefs::SMOOTH, &PF::RGB24, &PF::BGR565, &PF::BGRA4444},
    {6, Prefs::PIX_DEFAULT, Prefs::NONE, &PF::RGB24, &PF::BGRA4444, &PF::BGR565},
    {6, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::BGRA5551, &PF::BGRA4444},
    {6, Prefs::PIX_DEFAULT, Prefs::NONE, &PF::RGB24, &PF::RGBA32, &PF::BGRX32},
    {6, Prefs::PIX_DEFAULT, Prefs::BINARY, &PF::RGB24, &PF::RGBX32, &PF::BGRA32},
    {6, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBA32, &PF::BGRA32},
    {6, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGBX32, &PF::BGRX32},
    {6, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::R32F, &REFERENCE},
    {6, Prefs::PIX_DEFAULT, ANY, &PF::RGB24, &PF::RGB24, &REFERENCE},
    {6, Prefs::BUMPMAP + 100, ANY, &PF::RGB24, &PF::RGB24, &REFERENCE},
};

class FormatChoiceTest : public NiEngineTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(FormatChoiceTest, ChoosesAsTheTableSays) {
    const Choice& k = GetParam();
    NiRefPtr<NiFullPixelDataConverter> spConverter = new NiFullPixelDataConverter;
    Prefs kPrefs(k.m_eLayout, k.m_eAlpha, Prefs::MIP_DEFAULT);
    const NiPixelFormat* pkChosen =
        spConverter->ChooseFormat(k.m_uiKind, kPrefs, *k.m_pkImage, *k.m_pkReference);
    if (!k.m_pkExpected) {
        EXPECT_EQ(pkChosen, nullptr);
    } else if (k.m_pkExpected == &REFERENCE) {
        EXPECT_EQ(pkChosen, k.m_pkReference);
    } else {
        ASSERT_TRUE(pkChosen);
        EXPECT_TRUE(*pkChosen == *k.m_pkExpected);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FormatChoiceTest, ::testing::ValuesIn(g_akChoices));

TEST_F(NiEngineTest, ConvertToChosenFormat) {
    NiRefPtr<NiFullPixelDataConverter> spConverter = new NiFullPixelDataConverter;
    NiPixelDataPtr spImage = NiMakePatternImage(4, 4, PF::RGB24);
    Prefs kPrefs(Prefs::TRUE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT);
    NiPixelDataPtr spChosen = spConverter->ConvertToChosenFormat(6, kPrefs, *spImage, PF::RGB24);
    ASSERT_TRUE(spChosen);
    EXPECT_TRUE(spChosen->GetFormat() == PF::BGRA32);
    EXPECT_EQ(spChosen->GetPixels()[2], spImage->GetPixels()[0]);
    // Kind 2 chooses nothing; an image already in the chosen format is kept.
    EXPECT_FALSE(spConverter->ConvertToChosenFormat(2, kPrefs, *spImage, PF::RGB24));
    Prefs kDefault;
    EXPECT_EQ(spConverter->ConvertToChosenFormat(0, kDefault, *spImage, PF::RGB24), spImage);
    // A choice the converter cannot reach gives null.
    Prefs kFloat(Prefs::SINGLE_COLOR_32, Prefs::ALPHA_DEFAULT, Prefs::MIP_DEFAULT);
    EXPECT_FALSE(spConverter->ConvertToChosenFormat(6, kFloat, *spImage, PF::RGB24));
}

}  // namespace format_choice_test
