// Fuzz target of the box trees: any mesh (positions and triangle indices
// from the input, NaN and huge values included) builds a tree or is
// refused, and the trees of two copies placed against each other walk
// without trouble: the yes/no test, the contact search with callbacks on
// both sides, depth-limited walks and a ray search.
//
// Input: u16 vertex count, u16 triangle count, the vertices (three f32
// each), the triangles (three u16 each), then optionally the second copy's
// offset and velocity (three f32 each). Counts are cut to the bytes there
// are, and the triangles to a thousand.
#include "engine/collision/ni_box_tree.h"
#include "engine/collision/ni_collision_data.h"
#include "engine/main/node.h"
#include "engine/main/ref_object.h"
#include "engine/system/engine_log.h"
#include "engine/system/static_data_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ni_box_tree_fuzz {

constexpr std::size_t MAX_TRIANGLES = 1024;
void QuietLog(const char*) {}
int g_iCalls = 0;
int CountingCallback(NiCollisionRecord&) {
    ++g_iCalls;
    return g_iCalls % 5 == 0 ? 1 : 0;
}

// Reads little-endian values from the input, zero past its end.
struct Reader {
    const std::uint8_t* m_puc;
    std::size_t m_stSize;
    std::size_t m_stAt = 0;
    std::uint16_t U16() {
        std::uint16_t us = 0;
        if (m_stAt + 2 <= m_stSize) {
            us = static_cast<std::uint16_t>(m_puc[m_stAt] | (m_puc[m_stAt + 1] << 8));
        }
        m_stAt += 2;
        return us;
    }
    float F32() {
        float f = 0.0f;
        if (m_stAt + 4 <= m_stSize) {
            std::memcpy(&f, m_puc + m_stAt, 4);
        }
        m_stAt += 4;
        return f;
    }
    NiPoint3 Point() {
        const float fX = F32();
        const float fY = F32();
        return NiPoint3(fX, fY, F32());
    }
};

NiNodePtr MakeObject(const NiPoint3& kPlace) {
    NiNodePtr spNode = new NiNode;
    spNode->SetTranslate(kPlace);
    spNode->Update(0.0f);
    auto* pkData = new NiCollisionData;
    pkData->SetCollideCallback(&CountingCallback);
    spNode->SetCollisionObject(pkData);
    return spNode;
}

std::uint32_t g_uiLibraryObjects = 0;

}  // namespace ni_box_tree_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NiSetEngineLogFunction(&ni_box_tree_fuzz::QuietLog);
    NiStaticDataManager::Init();
    ni_box_tree_fuzz::g_uiLibraryObjects = NiRefObject::GetTotalObjectCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    using namespace ni_box_tree_fuzz;
    if (stSize > (1u << 16)) {
        return 0;
    }
    {
        Reader kIn{pucData, stSize};
        std::size_t stVertices = kIn.U16();
        std::size_t stTriangles = kIn.U16();
        stVertices = std::min(stVertices, (stSize - std::min<std::size_t>(stSize, 4)) / 12);
        std::vector<NiPoint3> kPoints(stVertices);
        for (NiPoint3& kPoint : kPoints) {
            kPoint = kIn.Point();
        }
        // The walks are quadratic in the worst case (every box overlapping):
        // a thousand triangles keep each input quick.
        stTriangles = std::min({stTriangles, (stSize - std::min(stSize, kIn.m_stAt)) / 6, MAX_TRIANGLES});
        std::vector<std::uint16_t> kList(3 * stTriangles);
        for (std::uint16_t& us : kList) {
            us = kIn.U16();
        }
        const NiPoint3 kOffset = kIn.Point();
        const NiPoint3 kVelocity = kIn.Point();

        NiBoxTree kA;
        NiBoxTree kB;
        const auto usVertices = static_cast<std::uint16_t>(stVertices);
        const auto usTriangles = static_cast<std::uint16_t>(stTriangles);
        const bool bBuilt = kA.Build(usTriangles, kList.data(), usVertices, kPoints.data());
        if (kB.Build(usTriangles, kList.data(), usVertices, kPoints.data()) != bBuilt) {
            std::abort();
        }
        if (bBuilt) {
            NiNodePtr spA = MakeObject(NiPoint3(0.0f, 0.0f, 0.0f));
            NiNodePtr spB = MakeObject(kOffset);
            kB.SetVelocity(kVelocity);
            g_iCalls = 0;
            kA.TestIntersect(&kB, spA, spB);
            bool bFound = false;
            kA.FindIntersections(&kB, spA, spB, spA, spB, bFound);
            kB.FindIntersections(&kA, spB, spA, spB, spA, bFound, 2, 3);
            kB.MarkMoved();
            kA.TestIntersect(&kB, spA, spB, 1, 0);
            NiBoxTreeRayHit kHit;
            kA.FindRayIntersections(kOffset, kVelocity, &kHit, true, spA);
            kA.FindRayIntersections(NiPoint3(0.0f, 0.0f, 10.0f), NiPoint3(0.0f, 0.0f, -1.0f), &kHit, false,
                                    spA);
        }
    }
    if (NiRefObject::GetTotalObjectCount() != g_uiLibraryObjects) {
        std::abort();
    }
    return 0;
}
