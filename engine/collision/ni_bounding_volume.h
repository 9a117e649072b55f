// Collision volumes: the shape of a scene object for the collision library.
// Each kind has a fixed type number, which is also the tag of its stream
// record and its index in the intersection tables. Type 3 is an old record
// that loads as a sphere; no class writes it.
#pragma once

#include "engine/collision/ni_box.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"
#include "engine/system/mem_object.h"

#include <cstdint>
#include <vector>

class NiStream;
class NiTransform;
class NiViewerStringsArray;

class NiBoundingVolume : public NiMemObject {
public:
    enum {
        BASE_BV = -1,
        SPHERE_BV = 0,
        BOX_BV = 1,
        CAPSULE_BV = 2,
        LOZENGE_BV = 3,  // old records only
        UNION_BV = 4,
        HALFSPACE_BV = 5,
        BV_MAX = 6,
    };

    NiBoundingVolume() = default;
    NiBoundingVolume(const NiBoundingVolume&) = delete;
    NiBoundingVolume& operator=(const NiBoundingVolume&) = delete;
    virtual ~NiBoundingVolume() = default;

    // The kind's data (the tag is read by CreateFromStream).
    virtual void LoadBinary(NiStream& kStream) {}
    // The 32-bit type tag, then the kind's data.
    virtual void SaveBinary(NiStream& kStream) const;
    virtual int Type() const { return BASE_BV; }
    // The index of the union child behind the last hit; 0 for other kinds.
    virtual std::uint32_t GetIntersectedChild() const { return 0; }
    // This volume = the model volume (same kind) carried by the transform.
    virtual void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) = 0;
    // A new volume of this kind with default values.
    virtual NiBoundingVolume* Create() const = 0;
    virtual NiBoundingVolume* Clone() const = 0;
    virtual void Copy(const NiBoundingVolume& kOther) = 0;
    // False for another kind, else exact comparison of the kind's fields.
    virtual bool operator==(const NiBoundingVolume& kOther) const = 0;
    bool operator!=(const NiBoundingVolume& kOther) const { return !(*this == kOther); }
    virtual void AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const = 0;

    // Reads a type tag and the record of that kind. Null for an unknown tag
    // or when the load failed.
    static NiBoundingVolume* CreateFromStream(NiStream& kStream);

    // Pair queries over the interval [0, fTime]; both volumes (and the
    // triangle) move at constant velocities. The entry of the pair in the
    // given order is used when present, else that of the swapped order, with
    // the outputs swapped back so kNormal0 always belongs to pkA.
    static bool TestIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                              const NiBoundingVolume* pkB, const NiPoint3& kV1);
    static bool FindIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                              const NiBoundingVolume* pkB, const NiPoint3& kV1, float& fIntrTime,
                              NiPoint3& kIntrPt, bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
    static bool TestTriIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                 const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                 const NiPoint3& kV1);
    static bool FindTriIntersect(float fTime, const NiBoundingVolume* pkA, const NiPoint3& kV0,
                                 const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                                 const NiPoint3& kV1, float& fIntrTime, NiPoint3& kIntrPt, bool bCalcNormals,
                                 NiPoint3& kNormal0, NiPoint3& kNormal1);
    // Deepest union nesting a record may have.
    static constexpr std::uint32_t MAX_UNION_DEPTH = 32;
};

class NiSphereBV : public NiBoundingVolume {
public:
    NiSphereBV() = default;
    NiSphereBV(const NiPoint3& kCenter, float fRadius) : m_kCenter(kCenter), m_fRadius(fRadius) {}

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) const override;
    int Type() const override { return SPHERE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override { return new NiSphereBV; }
    NiBoundingVolume* Clone() const override { return new NiSphereBV(m_kCenter, m_fRadius); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    void AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const override;

    const NiPoint3& GetCenter() const { return m_kCenter; }
    float GetRadius() const { return m_fRadius; }
    void SetCenter(const NiPoint3& kCenter) { m_kCenter = kCenter; }
    void SetRadius(float fRadius) { m_fRadius = fRadius; }

private:
    NiPoint3 m_kCenter = NiPoint3(0.0f, 0.0f, 0.0f);
    float m_fRadius = 1.0f;
};

class NiBoxBV : public NiBoundingVolume {
public:
    NiBoxBV() = default;
    explicit NiBoxBV(const NiBox& kBox) : m_kBox(kBox) {}

    void LoadBinary(NiStream& kStream) override { m_kBox.LoadBinary(kStream); }
    void SaveBinary(NiStream& kStream) const override;
    int Type() const override { return BOX_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override { return new NiBoxBV; }
    NiBoundingVolume* Clone() const override { return new NiBoxBV(m_kBox); }
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    void AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const override;

    const NiBox& GetBox() const { return m_kBox; }
    NiBox& GetBox() { return m_kBox; }

private:
    NiBox m_kBox;
};

// A sphere swept along a segment: every point within the radius of the core
// segment origin .. origin + direction. The segment follows from the centre,
// axis, extent (half the length, caps included) and radius.
class NiCapsuleBV : public NiBoundingVolume {
public:
    NiCapsuleBV() { ComputeSegment(); }
    NiCapsuleBV(float fRadius, float fExtent, const NiPoint3& kCenter, const NiPoint3& kAxis);

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) const override;
    int Type() const override { return CAPSULE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override { return new NiCapsuleBV; }
    NiBoundingVolume* Clone() const override {
        return new NiCapsuleBV(m_fRadius, m_fExtent, m_kCenter, m_kAxis);
    }
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    void AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const override;

    const NiPoint3& GetCenter() const { return m_kCenter; }
    const NiPoint3& GetAxis() const { return m_kAxis; }
    float GetExtent() const { return m_fExtent; }
    float GetRadius() const { return m_fRadius; }
    const NiPoint3& GetSegmentOrigin() const { return m_kSegOrigin; }
    const NiPoint3& GetSegmentDirection() const { return m_kSegDirection; }
    void ComputeSegment();

private:
    NiPoint3 m_kCenter = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_kAxis = NiPoint3(1.0f, 0.0f, 0.0f);
    float m_fExtent = 1.0f;
    NiPoint3 m_kSegOrigin;
    NiPoint3 m_kSegDirection;
    float m_fRadius = 1.0f;
};

// The solid side normal . p >= constant of a plane.
class NiHalfSpaceBV : public NiBoundingVolume {
public:
    NiHalfSpaceBV() = default;

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) const override;
    int Type() const override { return HALFSPACE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override { return new NiHalfSpaceBV; }
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    void AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const override;

    const NiPlane& GetPlane() const { return m_kPlane; }
    // Normalises the normal and divides the constant by its length; a normal
    // of length up to 1e-6 leaves the plane as it was (false).
    bool SetPlane(const NiPlane& kPlane);
    const NiPoint3& GetCenter() const { return m_kCenter; }
    void SetCenter(const NiPoint3& kCenter) { m_kCenter = kCenter; }

private:
    NiPlane m_kPlane = NiPlane(NiPoint3(0.0f, 1.0f, 0.0f), 0.0f);
    NiPoint3 m_kCenter = NiPoint3(0.0f, 0.0f, 0.0f);
};

// Owns its children; slots may be empty.
class NiUnionBV : public NiBoundingVolume {
public:
    NiUnionBV() { m_kChildren.reserve(2); }
    ~NiUnionBV() override { RemoveAllBoundingVolumes(); }

    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) const override;
    int Type() const override { return UNION_BV; }
    std::uint32_t GetIntersectedChild() const override { return m_uiHitChild; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    void AddViewerStrings(const char* pcPrefix, NiViewerStringsArray* pkStrings) const override;

    // Ignores null and a volume already held; else the first empty slot or
    // a new one at the end. The union takes ownership.
    void AddBoundingVolume(NiBoundingVolume* pkVolume);
    void RemoveAllBoundingVolumes();
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_kChildren.size()); }
    NiBoundingVolume* GetBoundingVolume(std::uint32_t uiIndex) const {
        return uiIndex < m_kChildren.size() ? m_kChildren[uiIndex] : nullptr;
    }
    // Queries on const volumes record the hit child.
    void SetIntersectedChild(std::uint32_t uiChild) const { m_uiHitChild = uiChild; }

private:
    std::vector<NiBoundingVolume*> m_kChildren;
    mutable std::uint32_t m_uiHitChild = 0;
};
