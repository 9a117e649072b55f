// Clamp, the fast vector length, the bounded wide formatter, the small math
// functions and the input action reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "client/core/input_action_state.h"
#include "client/core/util/small_math.h"
#include "client/core/util/vector_length_fast.h"
#include "client/core/util/wide_format.h"
#include "engine/main/ni_point3.h"
#include "engine/main/sqrt_mantissa_table.h"

namespace {

TEST(SmallHelpers, ClampComparesMinimumFirst) {
    EXPECT_EQ(Clamp(5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(0.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Clamp(2.0f, 1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Clamp(2.0f, 3.0f, 1.0f), 3.0f);  // inverted: the minimum wins below it
    EXPECT_EQ(Clamp(4.0f, 3.0f, 1.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Clamp(std::numeric_limits<float>::quiet_NaN(), 1.0f, 3.0f)));
}

TEST(SmallHelpers, VectorLengthFastByTheTable) {
    EXPECT_EQ(VectorLengthFast(NiPoint3(0.0f, 0.0f, 0.0f)), 0.0f);
    EXPECT_EQ(VectorLengthFast(NiPoint3(3.0f, 4.0f, 0.0f)), 5.0f);
    EXPECT_EQ(VectorLengthFast(NiPoint3(1.0f, 0.0f, 0.0f)), 1.0f);
    EXPECT_EQ(VectorLengthFast(NiPoint3(-2.0f, 0.0f, 0.0f)), 2.0f);
    EXPECT_NEAR(VectorLengthFast(NiPoint3(0.1f, 0.0f, 0.0f)), 0.09974f, 0.00001f);
    // About 7 bits of precision everywhere.
    for (float x : {0.001f, 0.37f, 1.9f, 12.5f, 3000.0f}) {
        const NiPoint3 v(x, x * 0.5f, -x);
        const float exact = std::sqrt(v.SqrLength());
        EXPECT_NEAR(VectorLengthFast(v), exact, exact / 64.0f) << x;
    }
    EXPECT_EQ(SqrtMantissaTable()[0], 0u);           // sqrt(1)
    EXPECT_EQ(SqrtMantissaTable()[128], 0x3504F3u);  // sqrt(2)
    EXPECT_EQ(SqrtMantissaTable()[64], 0x1CC471u);   // sqrt(1.5)
}

TEST(SmallHelpers, FormatWide255Bounds) {
    char16_t buffer[300];
    EXPECT_EQ(FormatWide255(buffer, u"%s-%d", u"ab", 7), 4);
    EXPECT_EQ(std::u16string(buffer), u"ab-7");

    const std::u16string exact(255, u'x');
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(FormatWide255(buffer, u"%s", exact.c_str()), 255);
    EXPECT_EQ(std::u16string(buffer, 255), exact);
    EXPECT_EQ(buffer[255], u'\0');  // terminated after the last character
    EXPECT_EQ(buffer[256], u'#');   // nothing written beyond

    const std::u16string longer(300, u'y');
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(FormatWide255(buffer, u"%s", longer.c_str()), -1);
    EXPECT_EQ(std::u16string(buffer), std::u16string(255, u'y'));
    EXPECT_EQ(buffer[256], u'#');
}

TEST(SmallHelpers, SmallMath) {
    EXPECT_EQ(DegreesToRadians(180.0f), 3.1415927f);
    EXPECT_EQ(DegreesToRadians(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(DegreesToRadians(90.0f), 1.5707964f);
    EXPECT_EQ(Vector2Difference(NiPoint2(5.0f, 1.0f), NiPoint2(2.0f, 5.0f)), NiPoint2(3.0f, -4.0f));
    EXPECT_EQ(Vector2Length(NiPoint2(3.0f, -4.0f)), 5.0f);
}

TEST(SmallHelpers, InputActionResetAndTest) {
    struct Case {
        std::uint8_t flag5, flag6;
        std::int32_t mode;
        bool armed;
    };
    const Case cases[] = {{1, 1, 0, true}, {1, 0, 1, true}, {1, 0, 2, false}, {0, 1, 1, false}};
    for (const Case& c : cases) {
        InputActionState state{1, 1, 1, 1, c.flag5, c.flag6, c.mode};
        EXPECT_EQ(state.ResetAndTest(), c.armed);
        EXPECT_EQ(state.m_down, 0);
        EXPECT_EQ(state.m_alreadyReported, 0);
        EXPECT_EQ(state.m_flag4, 0);
        EXPECT_EQ(state.m_reportOnce, 1);  // left alone
        EXPECT_EQ(state.m_flag5, c.flag5);
    }
}

}  // namespace
