// Streamable scene classes for tests, fuzzing and seed files: a drawable
// leaf that keeps the property and effect state pushed to it and appends
// itself when visible, and a concrete collision object that counts the
// world updates it is told about.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/collision_object.h"
#include "engine/main/effect_state.h"
#include "tools/nif/nif_fixture_writer.h"

#include <cstdint>
#include <vector>

class NiTestLeaf : public NiAVObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiPropertyStatePtr m_spPropertyState;
    NiEffectStatePtr m_spEffectState;
    std::uint32_t m_uiWorldUpdates = 0;
    // Set by ApplyTransform.
    NiMatrix3 m_kAppliedRotate = NiMatrix3::IDENTITY;
    NiPoint3 m_kAppliedTranslate{0.0f, 0.0f, 0.0f};

    void UpdatePropertiesDownward(NiPropertyState* pkParentState) override;
    void UpdateEffectsDownward(NiEffectState* pkParentState) override;
    void UpdateWorldData() override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override;
    void ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bIsChild) override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
};

class NiTestCollisionObject : public NiCollisionObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    std::uint32_t m_uiWorldUpdates = 0;
    std::uint32_t m_uiPostLinks = 0;

    void UpdateWorldData() override { ++m_uiWorldUpdates; }
    void RecomputeModelData() override {}
    void PostLinkObject(std::uint32_t, std::uint32_t) override { ++m_uiPostLinks; }
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
};

void NifRegisterTestSceneClasses();
void NifUnregisterTestSceneClasses();

// A leaf record: named part and scene-object part.
std::vector<std::uint8_t> NifWriteTestLeaf(NifFixtureWriter& kFile, const char* pcName,
                                           std::uint16_t usFlags = 0x0010,
                                           const std::vector<std::uint32_t>& kPropertyLinks = {},
                                           std::uint32_t uiCollisionLink = 0xFFFFFFFFu);
std::vector<std::uint8_t> NifWriteTestCollisionObject(NifFixtureWriter& kFile, std::uint32_t uiSceneLink);
