// A node that turns itself toward the camera each time it is found visible,
// so that its children (sprites, flares, impostor quads) face the viewer;
// then it updates its children with the new orientation. Billboard flags:
// bits 0-2 the mode, bit 3 the update-controllers argument for that update.
#pragma once

#include "engine/main/node.h"

class NiBillboardNode : public NiNode {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum FaceMode : std::uint16_t {
        ALWAYS_FACE_CAMERA = 0,
        ROTATE_ABOUT_UP = 1,
        RIGID_FACE_CAMERA = 2,
        ALWAYS_FACE_CENTER = 3,
        RIGID_FACE_CENTER = 4,
    };
    static constexpr std::uint16_t FACE_MODE_MASK = 0x0007;
    static constexpr std::uint16_t UPDATE_CONTROLLERS_MASK = 0x0008;
    static constexpr std::uint16_t DEFAULT_FLAGS = ROTATE_ABOUT_UP | UPDATE_CONTROLLERS_MASK;

    NiBillboardNode() = default;

    FaceMode GetMode() const { return static_cast<FaceMode>(m_usBillboardFlags & FACE_MODE_MASK); }
    // Replaces the low three bits, keeps the others.
    void SetMode(FaceMode eMode) {
        m_usBillboardFlags = static_cast<std::uint16_t>((m_usBillboardFlags & ~FACE_MODE_MASK) | eMode);
    }
    std::uint16_t GetBillboardFlags() const { return m_usBillboardFlags; }
    // Turns the node's world rotation toward the camera (its scene-object
    // part) and updates the children.
    void RotateToCamera(const NiAVObject* pkCamera);

    void UpdateDownwardPass(float fTime, bool bUpdateControllers) override;
    void UpdateSelectedDownwardPass(float fTime) override;
    void UpdateRigidDownwardPass(float fTime) override;
    void UpdateWorldBound() override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    std::uint16_t m_usBillboardFlags = DEFAULT_FLAGS;
    float m_fUpdateTime = 0.0f;
};
