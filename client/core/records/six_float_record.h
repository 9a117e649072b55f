#pragma once
// Six floats in two triples, each -1.0 (not set) at first; a reference-counted
// engine object that level messages and environment records embed by value.
#include "engine/main/ref_object.h"

class SixFloatRecord : public NiRefObject {
public:
    SixFloatRecord() = default;
    // A new object with the other's six floats (and a reference count of its own).
    SixFloatRecord(const SixFloatRecord& other) = default;
    // Copies the six floats.
    SixFloatRecord& operator=(const SixFloatRecord& other) = default;

    float m_first[3] = {-1.0f, -1.0f, -1.0f};
    float m_second[3] = {-1.0f, -1.0f, -1.0f};
};
