// The semantic record that shader descriptions copy and compare: a name and
// four values that go with it.
#pragma once

#include "engine/main/shared_string.h"

#include <cstdint>

class NiShaderSemanticEntry {
public:
    NiShaderSemanticEntry() = default;

    // Names compare by handle (equal texts share one handle).
    bool operator==(const NiShaderSemanticEntry& kOther) const {
        return m_kName == kOther.m_kName && m_auiValues[0] == kOther.m_auiValues[0] &&
               m_auiValues[1] == kOther.m_auiValues[1] && m_auiValues[2] == kOther.m_auiValues[2] &&
               m_auiValues[3] == kOther.m_auiValues[3];
    }
    bool operator!=(const NiShaderSemanticEntry& kOther) const { return !(*this == kOther); }

    NiSharedString m_kName;
    std::uint32_t m_auiValues[4] = {0, 0, 0, 0};
};
