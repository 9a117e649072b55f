#include "tools/nif/controller_seeds.h"

#include "engine/animation/alpha_controller.h"
#include "engine/animation/blend_accum_transform.h"
#include "engine/animation/extra_data_controllers.h"
#include "engine/animation/bool_timeline_interpolator.h"
#include "engine/animation/geom_morpher.h"
#include "engine/animation/legacy_controllers.h"
#include "engine/animation/property_controllers.h"
#include "engine/animation/transform_controllers.h"
#include "engine/main/extra_data_arrays.h"
#include "engine/main/extra_data_values.h"
#include "engine/main/geometry_kinds.h"
#include "engine/main/lights.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/tri_shape_data.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <initializer_list>

namespace nif_controller_seeds {

constexpr std::uint32_t NO_LINK = 0xFFFFFFFFu;

// The time-controller part: next link, flags, frequency, phase, key range,
// target link; 10.1.0.104 to 10.1.0.108 add the manager-controlled byte.
void TimeController(NifRecordWriter& kRecord, const NifFixtureWriter& kFile,
                    std::uint32_t uiTarget = NO_LINK) {
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(NO_LINK).U16(0x004C).F32(1.0f).F32(0.0f).F32(0.0f).F32(2.0f).U32(uiTarget);
    std::uint32_t uiVersion = kFile.GetVersion();
    if (uiVersion >= NifVersion(10, 1, 0, 104) && uiVersion < NifVersion(10, 1, 0, 109)) {
        kRecord.U8(1);
    }
}

// Float keys of one linear key.
void FloatData(NifFixtureWriter& kFile, std::uint16_t usClass, float fValue) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(1).U32(1).F32(0.0f).F32(fValue);
    kFile.AddObject(usClass, kRecord.Data());
}

// Morph data of two targets of three vertices.
void MorphData(NifFixtureWriter& kFile, std::uint16_t usClass) {
    std::uint32_t uiVersion = kFile.GetVersion();
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(2).U32(3).U8(1);
    for (std::uint32_t t = 0; t < 2; ++t) {
        if (uiVersion < NifVersion(10, 1, 0, 104)) {
            // Target 0 without keys, target 1 with two linear keys.
            kRecord.U32(t).U32(1);
            for (std::uint32_t k = 0; k < t; ++k) {
                kRecord.F32(0.0f).F32(0.25f);
            }
        } else {
            NifWriteName(kRecord, kFile, t == 0 ? "Base" : "Smile");
            if (uiVersion < NifVersion(20, 1, 0, 3)) {
                kRecord.F32(t == 0 ? 1.0f : 0.5f);
            }
        }
        for (std::uint32_t v = 0; v < 9; ++v) {
            kRecord.F32(static_cast<float>(t * 9 + v));
        }
    }
    kFile.AddObject(usClass, kRecord.Data());
}

std::vector<unsigned char> OldFile(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    bool bLegacy = uiVersion < NifVersion(10, 1, 0, 104);
    std::uint16_t usFloatData = kFile.AddClass("NiFloatData");
    std::uint16_t usAlpha = kFile.AddClass("NiAlphaController");
    std::uint16_t usFlip = kFile.AddClass("NiFlipController");
    std::uint16_t usMorphData = kFile.AddClass("NiMorphData");
    std::uint16_t usMorpher = kFile.AddClass("NiGeomMorpherController");
    std::uint16_t usFloatExtra = kFile.AddClass("NiFloatExtraDataController");
    std::uint16_t usTextureTransform = kFile.AddClass("NiTextureTransformController");
    std::uint16_t usKeyframe = kFile.AddClass("NiKeyframeController");
    std::uint16_t usFloatInterp = kFile.AddClass("NiFloatInterpolator");

    // 0: float data; 1: a float interpolator (read only by newer files).
    FloatData(kFile, usFloatData, 0.75f);
    NifRecordWriter kInterp = kFile.Record();
    NifWriteGroupID(kInterp, kFile);
    kInterp.F32(0.5f).U32(0);
    kFile.AddObject(usFloatInterp, kInterp.Data());
    std::uint32_t uiInterp = bLegacy ? NO_LINK : 1;

    // 2: alpha controller.
    NifRecordWriter kAlpha = kFile.Record();
    TimeController(kAlpha, kFile);
    kAlpha.U32(bLegacy ? 0 : uiInterp);
    kFile.AddObject(usAlpha, kAlpha.Data());

    // 3: flip controller of three textures (none in the file).
    NifRecordWriter kFlip = kFile.Record();
    TimeController(kFlip, kFile);
    if (!bLegacy) {
        kFlip.U32(uiInterp);
    }
    kFlip.U32(0);
    if (bLegacy) {
        kFlip.F32(1.0f).F32(0.5f);
    }
    kFlip.U32(3).U32(NO_LINK).U32(NO_LINK).U32(NO_LINK);
    kFile.AddObject(usFlip, kFlip.Data());

    // 4: morph data; 5: its controller.
    MorphData(kFile, usMorphData);
    NifRecordWriter kMorpher = kFile.Record();
    TimeController(kMorpher, kFile);
    kMorpher.U16(1).U32(4).U8(1);
    if (uiVersion >= NifVersion(10, 1, 0, 104) && uiVersion < NifVersion(20, 1, 0, 3)) {
        kMorpher.U32(3).U32(NO_LINK).U32(1).U32(1);  // one link more than targets
    } else if (uiVersion >= NifVersion(20, 1, 0, 3)) {
        kMorpher.U32(3).U32(NO_LINK).F32(0.0f).U32(1).F32(0.5f).U32(1).F32(0.25f);  // one record more
    }
    kFile.AddObject(usMorpher, kMorpher.Data());

    // 6: float extra-data controller.
    NifRecordWriter kExtra = kFile.Record();
    TimeController(kExtra, kFile);
    if (!bLegacy) {
        kExtra.U32(uiInterp);
    }
    NifWriteName(kExtra, kFile, "Glow");
    if (bLegacy) {
        kExtra.U32(0);
    }
    kFile.AddObject(usFloatExtra, kExtra.Data());

    // 7: texture-transform controller of standard map 6.
    NifRecordWriter kTT = kFile.Record();
    TimeController(kTT, kFile);
    if (!bLegacy) {
        kTT.U32(uiInterp);
    }
    kTT.U8(0).U32(6).U32(2);
    if (bLegacy) {
        kTT.U32(0);
    }
    kFile.AddObject(usTextureTransform, kTT.Data());

    // 8: a transform controller under its old name, without data.
    NifRecordWriter kKeyframe = kFile.Record();
    TimeController(kKeyframe, kFile);
    kKeyframe.U32(NO_LINK);
    kFile.AddObject(usKeyframe, kKeyframe.Data());

    for (std::uint32_t i = 0; i < 9; ++i) {
        kFile.AddTopObject(i);
    }
    return kFile.Build();
}

std::vector<unsigned char> Save(std::initializer_list<NiObject*> kObjects) {
    return NifSaveObjects(kObjects);
}

}  // namespace nif_controller_seeds

NifSeedFiles NifBuildOldControllerSeedFiles() {
    using nif_controller_seeds::OldFile;
    return {
        {"ctlr_old_10_1_0_103.nif", OldFile(NifVersion(10, 1, 0, 103))},
        {"ctlr_old_10_1_0_105.nif", OldFile(NifVersion(10, 1, 0, 105))},
        {"ctlr_old_20_0_0_4.nif", OldFile(NifVersion(20, 0, 0, 4))},
        {"ctlr_old_20_1_0_3.nif", OldFile(NifVersion(20, 1, 0, 3))},
    };
}

NifSeedFiles NifBuildControllerSeedFiles() {
    using nif_controller_seeds::Save;
    // A scene whose root carries a multi-target controller over two children,
    // one of which has its own transform controller with an accumulating
    // blend, a morpher over a triangle and extra-data controllers.
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiNode> spChild = new NiNode;
    spChild->SetName("Bip01");
    spRoot->AttachChild(spChild);
    NiRefPtr<NiMultiTargetTransformController> spMulti = new NiMultiTargetTransformController;
    spMulti->AllocateSlots(3);
    spMulti->SetTarget(spRoot);
    spMulti->AddSlotTarget(spChild);
    NiRefPtr<NiTransformController> spTransform = new NiTransformController;
    NiRefPtr<NiBlendAccumTransformInterpolator> spAccum =
        new NiBlendAccumTransformInterpolator(false, 0.0f, 2);
    spAccum->AddItem(new NiTransformInterpolator(
                         NiQuatTransform(NiPoint3(1.0f, 0.0f, 0.0f), NiQuaternion::IDENTITY, 1.0f)),
                     1.0f, 0, 1.0f);
    NiQuatTransform kValue;
    spAccum->Update(0.5f, nullptr, kValue);
    spTransform->SetSlotInterpolator(spAccum, 0);
    spTransform->SetTarget(spChild);

    const NiPoint3 akVerts[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    const std::uint16_t ausTriangle[3] = {0, 1, 2};
    NiRefPtr<NiTriShape> spShape =
        new NiTriShape(new NiTriShapeData(3, akVerts, nullptr, nullptr, nullptr, 0, 0, 1, ausTriangle));
    spRoot->AttachChild(spShape);
    NiRefPtr<NiMorphData> spMorphData = new NiMorphData;
    spMorphData->SetTargets(2, 3);
    spMorphData->SetTargetVerts(0, akVerts);
    spMorphData->SetTargetVerts(1, akVerts);
    spMorphData->SetTargetName(0, "Base");
    spMorphData->SetTargetName(1, "Smile");
    spMorphData->SetRelativeTargets(true);
    NiRefPtr<NiGeomMorpherController> spMorpher = new NiGeomMorpherController;
    spMorpher->SetMorphData(spMorphData, false);
    spMorpher->SetSlotInterpolator(new NiFloatInterpolator(0.5f), 1);
    spMorpher->SetTarget(spShape);

    // Extra data and their controllers on the root.
    const float afWobble[3] = {1.0f, 2.0f, 3.0f};
    spRoot->AddExtraData("Wobble", new NiFloatsExtraData(3, afWobble));
    spRoot->AddExtraData("Glow", new NiFloatExtraData(0.5f));
    spRoot->AddExtraData("Tint", new NiColorExtraData(1.0f, 0.5f, 0.25f, 1.0f));
    NiRefPtr<NiFloatsExtraDataController> spFloats = new NiFloatsExtraDataController;
    spFloats->SetTarget(spRoot);
    spFloats->SetExtraDataName("Wobble");
    spFloats->SetFloatsExtraDataIndex(1);
    spFloats->SetSlotInterpolator(new NiFloatInterpolator(4.0f), 0);
    NiRefPtr<NiFloatsExtraDataPoint3Controller> spPoint = new NiFloatsExtraDataPoint3Controller;
    spPoint->SetTarget(spRoot);
    spPoint->SetExtraDataName("Wobble");
    spPoint->SetFloatsExtraDataIndex(0);
    NiRefPtr<NiFloatExtraDataController> spFloat = new NiFloatExtraDataController;
    spFloat->SetTarget(spRoot);
    spFloat->SetExtraDataName("Glow");
    NiRefPtr<NiColorExtraDataController> spColor = new NiColorExtraDataController;
    spColor->SetTarget(spRoot);
    spColor->SetExtraDataName("Tint");
    spColor->SetSlotInterpolator(new NiColorInterpolator(NiColorA(0.0f, 1.0f, 0.0f, 1.0f)), 0);
    NiRefPtr<NiVisController> spVis = new NiVisController;
    spVis->SetSlotInterpolator(new NiBoolInterpolator(true), 0);
    spVis->SetTarget(spChild);

    // A light, a material and a texturing property with their controllers.
    NiRefPtr<NiPointLight> spLight = new NiPointLight;
    NiRefPtr<NiLightColorController> spLightColor = new NiLightColorController;
    spLightColor->SetColorFlags(1);
    spLightColor->SetSlotInterpolator(new NiPoint3Interpolator(NiPoint3(0.5f, 0.5f, 0.5f)), 0);
    spLightColor->SetTarget(spLight);
    NiRefPtr<NiLightDimmerController> spDimmer = new NiLightDimmerController;
    spDimmer->SetSlotInterpolator(new NiFloatInterpolator(0.5f), 0);
    spDimmer->SetTarget(spLight);
    NiRefPtr<NiMaterialProperty> spMaterial = new NiMaterialProperty;
    NiRefPtr<NiAlphaController> spAlpha = new NiAlphaController;
    spAlpha->SetSlotInterpolator(new NiFloatInterpolator(0.5f), 0);
    spAlpha->SetTarget(spMaterial);
    NiRefPtr<NiMaterialColorController> spMaterialColor = new NiMaterialColorController;
    spMaterialColor->SetColorFlags(0x0012);
    spMaterialColor->SetTarget(spMaterial);
    NiRefPtr<NiTexturingProperty> spTexturing = new NiTexturingProperty;
    NiRefPtr<NiFlipController> spFlip = new NiFlipController;
    spFlip->SetSlotInterpolator(new NiFloatInterpolator(1.0f), 0);
    spFlip->SetTexture(2, nullptr);
    spFlip->SetTarget(spTexturing);
    NiRefPtr<NiTextureTransformController> spTT = new NiTextureTransformController;
    spTT->SetShaderMap(true);
    spTT->SetMapIndex(2);
    spTT->SetOperation(NiTextureTransformController::TT_ROTATE);
    spTT->SetTarget(spTexturing);

    // Controllers that keep their own keys, on the child.
    auto* pkPathKeys = static_cast<NiPositionKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::POSKEY, NiAnimationKey::LINKEY)(3));
    auto* pkPercentKeys = static_cast<NiFloatKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY)(2));
    for (std::uint32_t i = 0; i < 3; ++i) {
        pkPathKeys[i].m_fTime = static_cast<float>(i);
        pkPathKeys[i].m_kPos = akVerts[i];
    }
    pkPercentKeys[0].m_fTime = 0.0f;
    pkPercentKeys[0].m_fValue = 0.0f;
    pkPercentKeys[1].m_fTime = 2.0f;
    pkPercentKeys[1].m_fValue = 1.0f;
    NiRefPtr<NiPosData> spPathData = new NiPosData;
    spPathData->ReplaceKeys(pkPathKeys, 3, NiAnimationKey::LINKEY);
    NiRefPtr<NiFloatData> spPercentData = new NiFloatData;
    spPercentData->ReplaceKeys(pkPercentKeys, 2, NiAnimationKey::LINKEY);
    NiRefPtr<NiPathController> spPath = new NiPathController;
    spPath->AssignPathData(spPathData);
    spPath->AssignPercentData(spPercentData);
    spPath->SetPathFlags(NiPathController::CONSTANT_VELOCITY | NiPathController::FOLLOW |
                         NiPathController::BANK);
    spPath->SetTarget(spChild);
    NiRefPtr<NiRollController> spRoll = new NiRollController;
    spRoll->AssignRollData(spPercentData);
    spRoll->SetTarget(spChild);
    NiRefPtr<NiLookAtController> spLook = new NiLookAtController;
    spLook->SetLookAt(spShape);
    spLook->SetLookAtFlags(0x0005);
    spLook->SetTarget(spChild);
    auto* pkBoolKeys = static_cast<NiBoolKeyHold*>(
        NiKeyOperations::NewKeys(NiAnimationKey::BOOLKEY, NiAnimationKey::HOLDKEY)(2));
    pkBoolKeys[0].m_fTime = 0.0f;
    pkBoolKeys[0].m_bBool = true;
    pkBoolKeys[1].m_fTime = 1.0f;
    pkBoolKeys[1].m_bBool = false;
    NiRefPtr<NiBoolData> spBoolData = new NiBoolData;
    spBoolData->ReplaceKeys(pkBoolKeys, 2, NiAnimationKey::HOLDKEY);
    NiRefPtr<NiVisController> spTimelineVis = new NiVisController;
    spTimelineVis->SetSlotInterpolator(new NiBoolTimelineInterpolator(spBoolData), 0);
    spTimelineVis->SetTarget(spShape);

    return {
        {"ctlr_scene.nif", Save({spRoot})},
        {"ctlr_properties.nif", Save({spLight, spMaterial, spTexturing})},
        {"ctlr_accum_blend.nif", Save({spAccum})},
    };
}
