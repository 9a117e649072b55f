// Controllers that keep their keys or their look-at object themselves, the
// form of older files: the float controller base and the roll controller,
// the path controller and the look-at controller; and the bone
// level-of-detail controller's fields.
#pragma once

#include "engine/animation/key_data.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/time_controller.h"

#include <cstdint>
#include <vector>

class NiAVObject;

// Animates one float from float key data.
class NiFloatController : public NiTimeController {
    NiDeclareRTTI;

public:
    NiFloatData* GetFloatData() const { return m_spFloatData; }
    // Keys, count, type and size of the data; all zero without data.
    NiAnimationKey* GetAnim(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                            std::uint8_t& ucSize) const;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiFloatController() = default;
    void CopyMembers(NiFloatController* pkDest, NiCloningProcess& kCloning);

    std::uint32_t m_uiLastIdx = 0;
    NiRefPtr<NiFloatData> m_spFloatData;
};

// Rolls its target about its local Z axis by the keyed angle (radians), on
// top of the rotation the target has at each update.
class NiRollController : public NiFloatController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiRollController() = default;

    void AssignRollData(NiFloatData* pkData) { m_spFloatData = pkData; }

    void Update(float fTime) override;
    bool DrivesTransform() const override { return true; }
    bool IsTargetTypeSupported() const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
};

// Moves its target along a keyed position curve; the percent keys map the
// controller's time to a fraction of the path.
class NiPathController : public NiTimeController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Path flags.
    static constexpr std::uint16_t LENGTHS_DIRTY = 0x01;
    static constexpr std::uint16_t OPEN_CURVE = 0x02;
    static constexpr std::uint16_t CURVATURE_FRAME = 0x04;
    static constexpr std::uint16_t BANK = 0x08;
    static constexpr std::uint16_t CONSTANT_VELOCITY = 0x10;
    static constexpr std::uint16_t FOLLOW = 0x20;
    static constexpr std::uint16_t FLIP = 0x40;

    NiPathController() = default;

    NiPosData* GetPathData() const { return m_spPathData; }
    NiFloatData* GetPercentData() const { return m_spPercentData; }
    void AssignPathData(NiPosData* pkData);
    void AssignPercentData(NiFloatData* pkData) { m_spPercentData = pkData; }
    std::uint16_t GetPathFlags() const { return m_usPathFlags; }
    void SetPathFlags(std::uint16_t usFlags) { m_usPathFlags = usFlags; }
    void SetBankDirection(std::int32_t iDirection) { m_iBankDir = iDirection; }
    void SetMaxBankAngle(float fAngle) { m_fMaxBankAngle = fAngle; }
    void SetSmoothing(float fSmoothing) { m_fSmoothing = fSmoothing; }
    void SetFollowAxis(std::int16_t sAxis) { m_sFollowAxis = sAxis; }
    float GetMaxCurvature() const { return m_fMaxCurvature; }
    void SetMaxCurvature(float fCurvature) { m_fMaxCurvature = fCurvature; }

    // The path segment (i1, i2) and its parameter t for a path fraction.
    void FindPercentKeys(float fPercent, std::uint32_t& uiI1, std::uint32_t& uiI2, float& fT);
    // The same by arc length (constant velocity): fractions wrap into 0..1.
    void FindKeysByDistance(float fPercent, std::uint32_t& uiI1, std::uint32_t& uiI2, float& fT);
    float SpeedAt(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const;
    // Arc length of the segment from its start to t (5-point Gauss rule).
    float SegmentLength(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const;
    // The total arc length, rebuilding the length table when it is unknown.
    float PathLength();
    void RebuildLengths();
    NiMatrix3 RotationAt(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const;
    NiPoint3 PositionAt(std::uint32_t uiI1, std::uint32_t uiI2, float fT) const;

    // A path of one key puts the target on it (rotation identity when
    // following).
    void Update(float fTime) override;
    bool DrivesTransform() const override { return true; }
    bool IsTargetTypeSupported() const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

private:
    std::uint32_t NumPathKeys() const { return m_spPathData ? m_spPathData->GetNumKeys() : 0; }
    float PathKeyTime(std::uint32_t uiIndex) const { return m_spPathData->GetKeyAt(uiIndex)->m_fTime; }
    // Tangent, normal and bend of the path at t of segment (i1, i2).
    void Frame(std::uint32_t uiI1, std::uint32_t uiI2, float fT, NiPoint3& kTangent, NiPoint3& kNormal,
               float& fCurvature) const;

    std::uint16_t m_usPathFlags = LENGTHS_DIRTY | OPEN_CURVE;
    std::uint32_t m_uiLastPathIdx = 0;
    std::uint32_t m_uiLastPercentIdx = 0;
    NiRefPtr<NiPosData> m_spPathData;
    NiRefPtr<NiFloatData> m_spPercentData;
    std::vector<float> m_kLengths;
    float m_fTotalLength = -1.0f;
    float m_fMaxBankAngle = 0.0f;
    float m_fSmoothing = 0.0f;
    std::int16_t m_sFollowAxis = 0;
    float m_fMaxCurvature = 0.0f;
    std::int32_t m_iBankDir = 1;
};

// Turns its target so that one of its axes points at (or away from) another
// object. The look-at object is not counted: a file must hold it itself.
class NiLookAtController : public NiTimeController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint16_t POINT_AT_MASK = 0x0001;
    static constexpr std::uint16_t AXIS_MASK = 0x0006;

    NiLookAtController();

    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* pkLookAt) { m_pkLookAt = pkLookAt; }
    std::uint16_t GetLookAtFlags() const { return m_usLookAtFlags; }
    void SetLookAtFlags(std::uint16_t usFlags) { m_usLookAtFlags = usFlags; }

    // Looking straight up or down takes +Y as up; axis 3 leaves the
    // rotation as it is.
    void Update(float fTime) override;
    bool DrivesTransform() const override { return true; }
    bool IsTargetTypeSupported() const override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    // A look-at object the file does not hold itself fails the load.
    void AfterLink(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

private:
    std::uint16_t m_usLookAtFlags = 0;
    NiAVObject* m_pkLookAt = nullptr;
};

// Levels of detail of a skinned skeleton; its switching lies with the
// scene objects.
class NiBoneLODController : public NiTimeController {
    NiDeclareRTTI;

public:
    NiBoneLODController() = default;

    std::int32_t GetBoneLOD() const { return m_iLOD; }

    void Update(float) override {}
    bool IsTargetTypeSupported() const override;

protected:
    // The level-of-detail switching of the scene objects fills these.
    std::int32_t m_iLOD = -1;
    std::uint32_t m_uiNumLODs = 0;
    std::vector<void*> m_kBoneArrays;
    std::vector<void*> m_kSkinArrays;
    std::vector<std::uint8_t> m_kBlock;
    std::uint32_t m_uiSkinCount = 0;
    std::uint32_t m_uiShapeCount = 0;
};
