// Geometry data of particle geometry: every vertex is one particle with a
// radius, a size and an optional rotation (a quaternion, or an angle and an
// axis). The active vertex count is the number of live particles, the vertex
// count the capacity; a removed particle's place is taken by the last live
// one.
#pragma once

#include "engine/main/geometry_data.h"
#include "engine/main/ni_quaternion.h"

#include <cstdint>

class NiParticlesData : public NiGeometryData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiParticlesData();
    ~NiParticlesData() override;

    float* GetRadii() const { return m_pfRadii; }
    float* GetSizes() const { return m_pfSizes; }
    NiQuaternion* GetRotations() const { return m_pkRotations; }
    float* GetRotationAngles() const { return m_pfRotationAngles; }
    NiPoint3* GetRotationAxes() const { return m_pkRotationAxes; }
    // Each frees the array held and takes the given one (engine-allocated,
    // one entry per vertex; null for none), which the object then owns.
    void SetRadii(float* pfRadii);
    void SetSizes(float* pfSizes);
    void SetRotations(NiQuaternion* pkRotations);
    void SetRotationAngles(float* pfAngles);
    void SetRotationAxes(NiPoint3* pkAxes);

    // Never more than the vertex count.
    void SetActiveVertexCount(std::uint16_t usActive) override;
    // Particles have no surface to take normals from.
    void ComputeNormals() override {}
    // Moves the last live particle into the place (indices at or past the
    // live count are ignored) and drops the live count by one.
    virtual void RemoveParticle(std::uint16_t usIndex);

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    float* m_pfRadii = nullptr;
    float* m_pfSizes = nullptr;
    NiQuaternion* m_pkRotations = nullptr;
    float* m_pfRotationAngles = nullptr;
    NiPoint3* m_pkRotationAxes = nullptr;
};

using NiParticlesDataPtr = NiRefPtr<NiParticlesData>;
