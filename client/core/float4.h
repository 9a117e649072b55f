#pragma once
// Four floats in a row: an RGBA colour or a four-float shader constant.

struct Float4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Stores the four values in order and returns the record.
    constexpr Float4& Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
        return *this;
    }
};
