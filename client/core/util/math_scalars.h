// Scalar helpers of the game code: easing curves, comparisons with tolerance,
// integer powers and angles. Single precision throughout.
#pragma once

#include <cstdint>

// a + (b - a) t.
float LerpFloat(float a, float b, float t);
// LerpFloat(out0, out1, (x - in0) / (in1 - in0)).
float RemapRange(float x, float in0, float in1, float out0, float out1);
// 0 when x < e0, 1 when x >= e1, else t^2 (3 - 2t) with t = (x - e0) / (e1 - e0).
float SmoothStep(float e0, float e1, float x);
// |a - b| < eps.
bool NearlyEqual(float a, float b, float eps);
// Neither infinite nor a NaN (the exponent bits are not all ones).
bool IsFiniteFloat(float x);
// x^n by repeated squaring over |n|; 1 / x^|n| for negative n; 1 for n = 0.
float IntPowF(float x, std::int32_t n);
// The natural logarithm.
float LogF(float x);
// The angle (radians) brought into [0, 2 pi).
float WrapAngle(float angle);
// t^(ln b / ln 0.5).
float BiasCurve(float b, float t);
// Below t = 0.5: BiasCurve(1 - g, 2t) / 2; else 1 - BiasCurve(1 - g, 2 - 2t) / 2.
float GainCurve(float g, float t);
// height (1 - |2x - 1|^exponent).
float BumpCurve(float x, float height, float exponent);
