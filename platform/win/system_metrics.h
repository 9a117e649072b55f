#pragma once
// GetSystemMetrics: the screen and mouse facts the game asks for, from the
// display backend. Tests may fix any value.
#include "platform/win/types.h"

namespace win {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;

// 0 for an index this layer does not know. The buttons are never swapped
// unless a test says so.
int GetSystemMetrics(int index);

void SetSystemMetricForTest(int index, int value);
void ResetSystemMetricsForTest();

}  // namespace win
