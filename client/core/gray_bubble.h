#pragma once
// The constants of the grey bubble effect, which the bubble code of the
// game-object components drives through the global shader constant
// "g_grayBubbleColor".
//
// After the delay the colour rises from zero to the first colour over the
// fade-in, then blends linearly into the second colour over the blend time
// and stays there; when the effect ends, the second colour falls linearly to
// zero over the fade-out.
#include "client/core/float4.h"

struct GrayBubbleTimeRecord {
    float delay;    // seconds
    float fadeIn;   // seconds
    float blend;    // seconds
    float fadeOut;  // seconds
};

struct GrayBubbleColorRecord {
    Float4 first;   // reached at the end of the fade-in
    Float4 second;  // reached at the end of the blend
};

inline constexpr GrayBubbleTimeRecord GrayBubbleTimes{2.0f, 0.25f, 5.0f, 1.0f};

inline constexpr GrayBubbleColorRecord GrayBubbleColors{
    {0.782f, 1.021f, 1.194f, 0.349f},
    {0.597f, 0.78f, 1.436f, 0.722f},
};
