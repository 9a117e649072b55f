// A culling process that tests every object's world bound against the
// camera's view frustum: an object wholly behind one active plane is culled
// with everything below it; a plane an object lies wholly in front of is not
// tested again for its descendants. What is not culled goes to its
// visibility callback (nodes hand on their children, geometry appends itself
// to the visible set).
#pragma once

#include "engine/culling/frustum_planes.h"
#include "engine/main/culling_process.h"

class NiFrustumCullingProcess : public NiCullingProcess {
public:
    explicit NiFrustumCullingProcess(NiVisibleArray* pkVisibleSet) : NiCullingProcess(pkVisibleSet, false) {}

    // Nothing without a camera or a root; a set passed here serves this
    // call only.
    void Cull(NiCamera* pkCamera, NiAVObject* pkScene, NiVisibleArray* pkVisibleSet) override;
    void Process(NiAVObject* pkObject) override;

    const NiFrustum& GetFrustum() const { return m_kFrustum; }
    const NiFrustumPlanes& GetPlanes() const { return m_kPlanes; }
    NiFrustumPlanes& GetPlanes() { return m_kPlanes; }

private:
    void SetFrustum();

    NiFrustum m_kFrustum;
    NiFrustumPlanes m_kPlanes;
};

using NiFrustumCullingProcessPtr = NiRefPtr<NiFrustumCullingProcess>;
