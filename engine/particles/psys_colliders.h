// Colliders: shapes that follow scene objects and that particles bounce
// off, stick to, spawn from or die on. The colliders of a system form a
// chain that one collider manager (a modifier) holds; each collider holds
// the next. For each particle the chain answers the collision that comes
// first in time.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/ni_transform.h"
#include "engine/main/object.h"

#include <cstdint>

class NiPSysColliderManager;
class NiPSysData;
class NiPSysSpawnModifier;

class NiPSysCollider : public NiObject {
    NiDeclareRTTI;

public:
    // Releases the next collider; a chain held by nobody else is released
    // link by link, so a long chain never recurses.
    ~NiPSysCollider() override;

    NiPSysCollider* GetNext() const { return m_spNext; }
    // Refuses (false, nothing changes) a collider that would close a loop.
    bool SetNext(NiPSysCollider* pkNext);
    float GetBounce() const { return m_fBounce; }
    void SetBounce(float f) { m_fBounce = f; }
    bool GetSpawnOnCollide() const { return m_bSpawnOnCollide; }
    void SetSpawnOnCollide(bool b) { m_bSpawnOnCollide = b; }
    bool GetDieOnCollide() const { return m_bDieOnCollide; }
    void SetDieOnCollide(bool b) { m_bDieOnCollide = b; }
    NiPSysSpawnModifier* GetSpawnModifier() const { return m_pkSpawnModifier; }
    void SetSpawnModifier(NiPSysSpawnModifier* pk) { m_pkSpawnModifier = pk; }
    NiPSysColliderManager* GetManager() const { return m_pkManager; }
    void SetManager(NiPSysColliderManager* pk) { m_pkManager = pk; }
    NiAVObject* GetColliderObj() const { return m_pkColliderObj; }
    void SetColliderObj(NiAVObject* pk) { m_pkColliderObj = pk; }
    const NiPoint3& GetCollisionPoint() const { return m_kCollisionPoint; }
    float GetCollisionTime() const { return m_fCollisionTime; }

    // The collider of the chain (from this one) that the particle hits first
    // between the start time and rfEndTime, or null; rfEndTime drops to each
    // collision found, so a later collider wins only with an earlier
    // collision. The winner keeps the collision point and time.
    virtual NiPSysCollider* Test(float fStartTime, float& rfEndTime, NiPSysData* pkData,
                                 std::uint16_t usIndex);
    // Applies the recorded collision to the particle: the shape's velocity
    // change, then the collision point, spawning and dying.
    virtual void Resolve(float fTime, NiPSysData* pkData, std::uint16_t usIndex);
    // Brings the placement of every shape of the chain (from this one) in
    // the system's space up to date.
    virtual void UpdatePlacement();

    // Head: bounce, spawn and die flags, links to the spawn modifier, the
    // manager and the next collider, then the collider object; the shape's
    // fields follow. The chain is walked without recursion.
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    // A next collider that would close a loop fails the load.
    void LinkObject(NiStream& kStream) override;
    // The collider object must be one the file holds, the spawn modifier one
    // of a system the file holds, and the manager the one holding the chain.
    void AfterLink(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    enum TestResult { NO_HIT, HIT, CONTACT };

    explicit NiPSysCollider(float fBounce) : m_fBounce(fBounce) {}
    // This shape alone: HIT lowers rfEndTime and records the collision;
    // CONTACT (a particle resting on the shape) ends the chain's test.
    virtual TestResult TestShape(float fStartTime, float& rfEndTime, NiPSysData* pkData,
                                 std::uint16_t usIndex) = 0;
    virtual void PlaceShape() = 0;
    // A new collider of the class with this one's own fields (no chain).
    virtual NiPSysCollider* CreateShapeClone() = 0;
    // This collider's own fields (not the chain's rest).
    virtual bool IsEqualShape(NiPSysCollider* pkOther);
    virtual void AddShapeViewerStrings(NiViewerStringsArray* pkStrings) {}
    // The world transform of the manager's system (identity without one).
    NiTransform GetSystemTransform() const;
    void SetCollision(const NiPoint3& kPoint, float fTime) {
        m_kCollisionPoint = kPoint;
        m_fCollisionTime = fTime;
    }

    float m_fBounce;
    bool m_bSpawnOnCollide = false;
    bool m_bDieOnCollide = false;
    NiPSysSpawnModifier* m_pkSpawnModifier = nullptr;  // owned by a system
    NiPoint3 m_kCollisionPoint{0.0f, 0.0f, 0.0f};
    float m_fCollisionTime = 0.0f;
    NiPSysColliderManager* m_pkManager = nullptr;  // holds the chain
    NiRefPtr<NiPSysCollider> m_spNext;
    NiAVObject* m_pkColliderObj = nullptr;  // owned by the scene graph
};

using NiPSysColliderPtr = NiRefPtr<NiPSysCollider>;

class NiPSysSphericalCollider : public NiPSysCollider {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // A negative radius is ignored (the radius stays 1).
    explicit NiPSysSphericalCollider(float fBounce = 1.0f, float fRadius = 1.0f);

    float GetRadius() const { return m_fRadius; }
    void SetRadius(float fRadius) { m_fRadius = fRadius; }
    const NiPoint3& GetCenter() const { return m_kCenter; }
    float GetScaledRadius() const { return m_fScaledRadius; }

    void Resolve(float fTime, NiPSysData* pkData, std::uint16_t usIndex) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;

protected:
    TestResult TestShape(float fStartTime, float& rfEndTime, NiPSysData* pkData,
                         std::uint16_t usIndex) override;
    void PlaceShape() override;
    NiPSysCollider* CreateShapeClone() override;
    bool IsEqualShape(NiPSysCollider* pkOther) override;
    void AddShapeViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    float m_fRadius = 1.0f;
    float m_fScaledRadius = 1.0f;
    float m_fScaledRadiusSqr = 1.0f;
    NiPoint3 m_kCenter{0.0f, 0.0f, 0.0f};
    NiTransform m_kLastObjectTransform = InvalidTransform();
    NiTransform m_kLastSystemTransform = InvalidTransform();

    static NiTransform InvalidTransform();
};

class NiPSysPlanarCollider : public NiPSysCollider {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPSysPlanarCollider(float fBounce = 1.0f, float fWidth = 1.0f, float fHeight = 1.0f,
                         const NiPoint3& kXAxis = NiPoint3(1.0f, 0.0f, 0.0f),
                         const NiPoint3& kYAxis = NiPoint3(0.0f, 1.0f, 0.0f));

    float GetWidth() const { return m_fWidth; }
    void SetWidth(float f) { m_fWidth = f; }
    float GetHeight() const { return m_fHeight; }
    void SetHeight(float f) { m_fHeight = f; }
    const NiPoint3& GetXAxis() const { return m_kXAxis; }
    void SetXAxis(const NiPoint3& k) { m_kXAxis = k; }
    const NiPoint3& GetYAxis() const { return m_kYAxis; }
    void SetYAxis(const NiPoint3& k) { m_kYAxis = k; }
    const NiPoint3& GetPlaneNormal() const { return m_kNormal; }
    float GetPlaneConstant() const { return m_fConstant; }

    void Resolve(float fTime, NiPSysData* pkData, std::uint16_t usIndex) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;

protected:
    TestResult TestShape(float fStartTime, float& rfEndTime, NiPSysData* pkData,
                         std::uint16_t usIndex) override;
    void PlaceShape() override;
    NiPSysCollider* CreateShapeClone() override;
    bool IsEqualShape(NiPSysCollider* pkOther) override;
    void AddShapeViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    bool InRectangle(const NiPoint3& kPoint) const;

    float m_fWidth;
    float m_fHeight;
    NiPoint3 m_kXAxis;
    NiPoint3 m_kYAxis;
    float m_fHalfWidthSqr = 0.5f;
    float m_fHalfHeightSqr = 0.5f;
    NiPoint3 m_kNormal{0.0f, 0.0f, 0.0f};
    float m_fConstant = 0.0f;
    NiPoint3 m_kOrigin{0.0f, 0.0f, 0.0f};
    NiMatrix3 m_kRotation = NiMatrix3::IDENTITY;
    NiTransform m_kLastObjectTransform;
    NiTransform m_kLastSystemTransform;
};
