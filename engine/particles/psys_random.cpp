#include "engine/particles/psys_random.h"

#include "platform/win/crt_rand.h"

#include <utility>

namespace ni_psys_random {

thread_local NiPSysRandomScript* t_pkScript = nullptr;

}  // namespace ni_psys_random

int NiPSysRandomValue() {
    if (ni_psys_random::t_pkScript) {
        const int iValue = ni_psys_random::t_pkScript->Next();
        if (iValue >= 0) {
            return iValue;
        }
    }
    return win::rand();
}

float NiPSysUnitDraw() { return static_cast<float>(NiPSysRandomValue()) / static_cast<float>(win::kRandMax); }

float NiPSysSymmetricDraw() { return 2.0f * NiPSysUnitDraw() - 1.0f; }

float NiPSysCentredDraw() { return NiPSysUnitDraw() - 0.5f; }

NiPSysRandomScript::NiPSysRandomScript(std::vector<int> kValues)
    : m_kValues(std::move(kValues)), m_pkPrevious(ni_psys_random::t_pkScript) {
    ni_psys_random::t_pkScript = this;
}

NiPSysRandomScript::~NiPSysRandomScript() { ni_psys_random::t_pkScript = m_pkPrevious; }

int NiPSysRandomScript::Next() {
    ++m_uiDraws;
    if (m_uiNext >= m_kValues.size()) {
        return -1;
    }
    const int iValue = m_kValues[m_uiNext++];
    return iValue < 0 ? 0 : (iValue > win::kRandMax ? win::kRandMax : iValue);
}
