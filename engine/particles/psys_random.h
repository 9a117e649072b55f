// The random draws of the particle code: one value 0..32767 of the
// platform's C runtime rand per draw, mapped as r = value / 32767 so r stays
// in [0, 1]. Tests can script the values the next draws answer.
#pragma once

#include <cstdint>
#include <vector>

// The next value, 0..32767: the scripted value while a script has values
// left, else the runtime's rand.
int NiPSysRandomValue();
// r = value / 32767, in [0, 1].
float NiPSysUnitDraw();
// 2r - 1, in [-1, 1].
float NiPSysSymmetricDraw();
// r - 0.5, in [-0.5, 0.5].
float NiPSysCentredDraw();

// While alive, the draws of the calling thread answer the given values in
// order (each clamped to 0..32767), then the runtime's again. Counts the
// draws taken.
class NiPSysRandomScript {
public:
    explicit NiPSysRandomScript(std::vector<int> kValues);
    ~NiPSysRandomScript();
    NiPSysRandomScript(const NiPSysRandomScript&) = delete;
    NiPSysRandomScript& operator=(const NiPSysRandomScript&) = delete;

    std::uint32_t GetDrawCount() const { return m_uiDraws; }
    // Called by the draw: the next scripted value, or -1 when none is left.
    int Next();

private:
    std::vector<int> m_kValues;
    std::size_t m_uiNext = 0;
    std::uint32_t m_uiDraws = 0;
    NiPSysRandomScript* m_pkPrevious = nullptr;
};
