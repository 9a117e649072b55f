#pragma once
// The negation of the client core's tolerance test, kept here for the
// component code: true when a and b are at least eps apart (or either is not
// a number).
bool NotNearlyEqual(float a, float b, float eps);
