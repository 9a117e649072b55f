#include "tools/nif/animation_seeds.h"

#include "engine/animation/text_keys.h"

#include "engine/animation/bspline_interpolators.h"
#include "engine/animation/interpolators.h"
#include "engine/animation/key_interpolators.h"
#include "engine/animation/look_at_interpolator.h"
#include "engine/animation/path_interpolator.h"
#include "engine/animation/text_keys.h"
#include "engine/main/stream.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/sequence_seeds.h"
#include "tools/nif/test_named_object.h"

#include <initializer_list>

namespace nif_animation_seeds {

using Key = NiAnimationKey;

std::vector<unsigned char> Save(std::initializer_list<NiObject*> kObjects) {
    return NifSaveObjects(kObjects);
}

// n keys of the record type at times 0, 1, 2, ...; every float after the
// time (derived fields included) set from a small pattern.
template <class R>
R* MakeKeys(Key::KeyContent eContent, Key::KeyType eType, std::uint32_t uiCount) {
    R* pk = static_cast<R*>(NiKeyOperations::NewKeys(eContent, eType)(uiCount));
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        float* pf = &pk[i].m_fTime;
        pf[0] = static_cast<float>(i);
        for (std::size_t f = 1; f < sizeof(R) / sizeof(float); ++f) {
            pf[f] = 0.25f * static_cast<float>((i * 7 + f * 3) % 11);
        }
    }
    return pk;
}

NiFloatData* FloatData(Key::KeyType eType, std::uint32_t uiCount) {
    auto* pkData = new NiFloatData;
    NiAnimationKey* pk = nullptr;
    switch (eType) {
        case Key::BEZKEY:
            pk = MakeKeys<NiFloatKeyBezier>(Key::FLOATKEY, eType, uiCount);
            break;
        case Key::TCBKEY:
            pk = MakeKeys<NiFloatKeyTCB>(Key::FLOATKEY, eType, uiCount);
            break;
        case Key::HOLDKEY:
            pk = MakeKeys<NiFloatKeyHold>(Key::FLOATKEY, eType, uiCount);
            break;
        default:
            pk = MakeKeys<NiFloatKeyLinear>(Key::FLOATKEY, eType, uiCount);
            break;
    }
    NiKeyOperations::ComputeDerived(Key::FLOATKEY, eType)(pk, uiCount,
                                                          NiKeyOperations::KeySize(Key::FLOATKEY, eType));
    pkData->ReplaceKeys(static_cast<NiFloatKey*>(pk), uiCount, eType);
    return pkData;
}

NiPosData* PosData(Key::KeyType eType, std::uint32_t uiCount) {
    auto* pkData = new NiPosData;
    NiAnimationKey* pk = nullptr;
    switch (eType) {
        case Key::BEZKEY:
            pk = MakeKeys<NiPositionKeyBezier>(Key::POSKEY, eType, uiCount);
            break;
        case Key::TCBKEY:
            pk = MakeKeys<NiPositionKeyTCB>(Key::POSKEY, eType, uiCount);
            break;
        case Key::HOLDKEY:
            pk = MakeKeys<NiPositionKeyHold>(Key::POSKEY, eType, uiCount);
            break;
        default:
            pk = MakeKeys<NiPositionKeyLinear>(Key::POSKEY, eType, uiCount);
            break;
    }
    NiKeyOperations::ComputeDerived(Key::POSKEY, eType)(pk, uiCount,
                                                        NiKeyOperations::KeySize(Key::POSKEY, eType));
    pkData->ReplaceKeys(static_cast<NiPositionKey*>(pk), uiCount, eType);
    return pkData;
}

NiRotData* RotData(Key::KeyType eType, std::uint32_t uiCount) {
    auto* pkData = new NiRotData;
    NiAnimationKey* pk = nullptr;
    switch (eType) {
        case Key::BEZKEY:
            pk = MakeKeys<NiRotationKeyBezier>(Key::ROTKEY, eType, uiCount);
            break;
        case Key::TCBKEY:
            pk = MakeKeys<NiRotationKeyTCB>(Key::ROTKEY, eType, uiCount);
            break;
        case Key::HOLDKEY:
            pk = MakeKeys<NiRotationKeyHold>(Key::ROTKEY, eType, uiCount);
            break;
        case Key::XYZKEY: {
            auto* pkEuler =
                static_cast<NiEulerAnglesKey*>(NiKeyOperations::NewKeys(Key::ROTKEY, Key::XYZKEY)(1));
            pkEuler->ReplaceAxis(0, MakeKeys<NiFloatKeyLinear>(Key::FLOATKEY, Key::LINKEY, 3), 3,
                                 Key::LINKEY);
            pkEuler->ReplaceAxis(2, MakeKeys<NiFloatKeyTCB>(Key::FLOATKEY, Key::TCBKEY, 2), 2, Key::TCBKEY);
            pk = pkEuler;
            uiCount = 1;
            break;
        }
        default:
            pk = MakeKeys<NiRotationKeyLinear>(Key::ROTKEY, eType, uiCount);
            break;
    }
    NiKeyOperations::ComputeDerived(Key::ROTKEY, eType)(pk, uiCount,
                                                        NiKeyOperations::KeySize(Key::ROTKEY, eType));
    pkData->ReplaceKeys(static_cast<NiRotationKey*>(pk), uiCount, eType);
    return pkData;
}

NiColorData* ColorData(Key::KeyType eType, std::uint32_t uiCount) {
    auto* pkData = new NiColorData;
    NiAnimationKey* pk =
        eType == Key::HOLDKEY
            ? static_cast<NiAnimationKey*>(MakeKeys<NiColorKeyHold>(Key::COLORKEY, eType, uiCount))
            : MakeKeys<NiColorKeyLinear>(Key::COLORKEY, eType, uiCount);
    pkData->ReplaceKeys(static_cast<NiColorKey*>(pk), uiCount, eType);
    return pkData;
}

NiBoolData* BoolData(std::uint32_t uiCount) {
    auto* pkData = new NiBoolData;
    auto* pk = static_cast<NiBoolKeyHold*>(NiKeyOperations::NewKeys(Key::BOOLKEY, Key::HOLDKEY)(uiCount));
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        pk[i].m_fTime = static_cast<float>(i);
        pk[i].m_bBool = (i % 2) == 0;
    }
    pkData->ReplaceKeys(pk, uiCount, Key::HOLDKEY);
    return pkData;
}

// Old layouts, byte by byte.

void KeyGroup(NifRecordWriter& kRecord, std::uint32_t uiCount, std::uint32_t uiType,
              std::initializer_list<float> kFloats) {
    kRecord.U32(uiCount);
    if (uiCount > 0) {
        kRecord.U32(uiType);
        for (float f : kFloats) {
            kRecord.F32(f);
        }
    }
}

std::vector<unsigned char> OldFile(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usBool = kFile.AddClass("NiBoolData");
    std::uint16_t usBoolInterp = kFile.AddClass("NiBoolInterpolator");
    std::uint16_t usKeyframe = kFile.AddClass("NiKeyframeData");
    std::uint16_t usTransform = kFile.AddClass("NiTransformInterpolator");
    std::uint16_t usRot = kFile.AddClass("NiRotData");
    std::uint16_t usQuat = kFile.AddClass("NiQuaternionInterpolator");

    // 0: bool keys (no key type before 10.1.0.104).
    NifRecordWriter kBool = kFile.Record();
    NifWriteGroupID(kBool, kFile);
    kBool.U32(2);
    if (uiVersion >= NifVersion(10, 1, 0, 104)) {
        kBool.U32(Key::HOLDKEY);
    }
    kBool.F32(0.0f).U8(1).F32(1.0f).U8(0);
    kFile.AddObject(usBool, kBool.Data());
    // 1: bool interpolator of it.
    NifRecordWriter kBoolInterp = kFile.Record();
    NifWriteGroupID(kBoolInterp, kFile);
    kBoolInterp.U8(2).U32(0);
    kFile.AddObject(usBoolInterp, kBoolInterp.Data());
    // 2: transform keys under the old class name: linear rotations, linear
    // positions, no scale keys.
    NifRecordWriter kKeys = kFile.Record();
    NifWriteGroupID(kKeys, kFile);
    KeyGroup(kKeys, 2, Key::LINKEY, {0.0f, 1, 0, 0, 0, 1.0f, 0, 1, 0, 0});
    KeyGroup(kKeys, 2, Key::LINKEY, {0.0f, 1, 2, 3, 1.0f, 4, 5, 6});
    KeyGroup(kKeys, 0, 0, {});
    kFile.AddObject(usKeyframe, kKeys.Data());
    // 3: transform interpolator (validity bytes before 10.1.0.110).
    NifRecordWriter kTransform = kFile.Record();
    NifWriteGroupID(kTransform, kFile);
    kTransform.F32(1).F32(2).F32(3).F32(1).F32(0).F32(0).F32(0).F32(2);
    if (uiVersion < NifVersion(10, 1, 0, 110)) {
        kTransform.U8(1).U8(0).U8(1);
    }
    kTransform.U32(2);
    kFile.AddObject(usTransform, kTransform.Data());
    // 4: Euler rotation keys (a leading word before 10.1.0.104).
    NifRecordWriter kRot = kFile.Record();
    NifWriteGroupID(kRot, kFile);
    kRot.U32(1).U32(Key::XYZKEY);
    if (uiVersion < NifVersion(10, 1, 0, 104)) {
        kRot.U32(0);
    }
    KeyGroup(kRot, 0, 0, {});
    KeyGroup(kRot, 2, Key::LINKEY, {0.0f, 0.0f, 1.0f, 1.5f});
    KeyGroup(kRot, 1, Key::HOLDKEY, {0.0f, 0.5f});
    kFile.AddObject(usRot, kRot.Data());
    // 5: quaternion interpolator of it.
    NifRecordWriter kQuat = kFile.Record();
    NifWriteGroupID(kQuat, kFile);
    kQuat.F32(1).F32(0).F32(0).F32(0).U32(4);
    kFile.AddObject(usQuat, kQuat.Data());
    kFile.AddTopObject(1);
    kFile.AddTopObject(3);
    kFile.AddTopObject(5);
    return kFile.Build();
}

}  // namespace nif_animation_seeds

NifSeedFiles NifBuildAnimationSeedFiles() {
    using namespace nif_animation_seeds;
    NiRefPtr<NiFloatInterpolator> spLinear = new NiFloatInterpolator(FloatData(Key::LINKEY, 4));
    NiRefPtr<NiFloatInterpolator> spBezier = new NiFloatInterpolator(FloatData(Key::BEZKEY, 3));
    NiRefPtr<NiFloatInterpolator> spTCB = new NiFloatInterpolator(FloatData(Key::TCBKEY, 3));
    NiRefPtr<NiFloatInterpolator> spHold = new NiFloatInterpolator(FloatData(Key::HOLDKEY, 2));
    NiRefPtr<NiFloatInterpolator> spPose = new NiFloatInterpolator(2.5f);

    NiRefPtr<NiPoint3Interpolator> spPosLin = new NiPoint3Interpolator(PosData(Key::LINKEY, 3));
    NiRefPtr<NiPoint3Interpolator> spPosBez = new NiPoint3Interpolator(PosData(Key::BEZKEY, 3));
    NiRefPtr<NiPoint3Interpolator> spPosTCB = new NiPoint3Interpolator(PosData(Key::TCBKEY, 3));
    NiRefPtr<NiPoint3Interpolator> spPosHold = new NiPoint3Interpolator(PosData(Key::HOLDKEY, 2));

    NiRefPtr<NiQuaternionInterpolator> aspQuat[5];
    Key::KeyType aeRot[5] = {Key::LINKEY, Key::BEZKEY, Key::TCBKEY, Key::HOLDKEY, Key::XYZKEY};
    for (int i = 0; i < 5; ++i) {
        aspQuat[i] = new NiQuaternionInterpolator;
        aspQuat[i]->SetQuaternionData(RotData(aeRot[i], 3));
    }

    NiRefPtr<NiColorInterpolator> spColorLin = new NiColorInterpolator(ColorData(Key::LINKEY, 3));
    NiRefPtr<NiColorInterpolator> spColorHold = new NiColorInterpolator(ColorData(Key::HOLDKEY, 2));
    NiRefPtr<NiBoolInterpolator> spBool = new NiBoolInterpolator(BoolData(3));
    NiRefPtr<NiBoolInterpolator> spBoolPose = new NiBoolInterpolator(true);

    NiRefPtr<NiTransformData> spTransformData = new NiTransformData;
    {
        // The rotation keys move from a rotation data object.
        NiRefPtr<NiRotData> spRot = RotData(Key::TCBKEY, 3);
        std::uint32_t uiCount = 0;
        Key::KeyType eType = Key::NULLKEY;
        std::uint8_t ucSize = 0;
        NiRotationKey* pkKeys = spRot->GetKeys(uiCount, eType, ucSize);
        spRot->SetKeys(nullptr, 0, Key::NULLKEY);
        spTransformData->ReplaceRotKeys(pkKeys, uiCount, eType);
        spTransformData->GetPosKeyArray().Replace(MakeKeys<NiPositionKeyLinear>(Key::POSKEY, Key::LINKEY, 2),
                                                  2, Key::LINKEY);
        spTransformData->GetScaleKeyArray().Replace(MakeKeys<NiFloatKeyHold>(Key::FLOATKEY, Key::HOLDKEY, 2),
                                                    2, Key::HOLDKEY);
    }
    NiRefPtr<NiTransformInterpolator> spTransform = new NiTransformInterpolator(spTransformData.Get());
    NiQuatTransform kPose(NiPoint3(1, 2, 3), NiQuaternion::IDENTITY, 1.0f);
    kPose.SetRotateValid(false);
    NiRefPtr<NiTransformInterpolator> spTransformPose = new NiTransformInterpolator(kPose);

    NiRefPtr<NiPathInterpolator> spPath =
        new NiPathInterpolator(PosData(Key::BEZKEY, 4), FloatData(Key::LINKEY, 2));
    spPath->SetPathFlags(NiPathInterpolator::CONSTANT_VELOCITY | NiPathInterpolator::FOLLOW |
                         NiPathInterpolator::BANK | NiPathInterpolator::CURVE_FRAME);
    spPath->SetBankLimit(0.5f);
    spPath->SetFrameBlend(0.1f);
    spPath->SetForwardAxis(1);

    NiRefPtr<NiBSplineData> spSpline = new NiBSplineData;
    float afPoints[40];
    for (int i = 0; i < 40; ++i) {
        afPoints[i] = 0.5f * static_cast<float>(i % 9);
    }
    std::int16_t asCompact[40];
    for (int i = 0; i < 40; ++i) {
        asCompact[i] = static_cast<std::int16_t>((i * 3277) % 32767 - 16000);
    }
    spSpline->SetControlPoints(afPoints, 40);
    spSpline->SetCompactControlPoints(asCompact, 40);
    NiRefPtr<NiBSplineBasisData> spBasis = new NiBSplineBasisData;
    spBasis->GetBasis().SetNumControlPoints(5);
    NiRefPtr<NiBSplineFloatInterpolator> spBFloat = new NiBSplineFloatInterpolator;
    NiRefPtr<NiBSplinePoint3Interpolator> spBPoint = new NiBSplinePoint3Interpolator;
    NiRefPtr<NiBSplineColorInterpolator> spBColor = new NiBSplineColorInterpolator;
    NiRefPtr<NiBSplineTransformInterpolator> spBTransform = new NiBSplineTransformInterpolator;
    NiRefPtr<NiBSplineCompFloatInterpolator> spCFloat = new NiBSplineCompFloatInterpolator;
    NiRefPtr<NiBSplineCompPoint3Interpolator> spCPoint = new NiBSplineCompPoint3Interpolator;
    NiRefPtr<NiBSplineCompColorInterpolator> spCColor = new NiBSplineCompColorInterpolator;
    NiRefPtr<NiBSplineCompTransformInterpolator> spCTransform = new NiBSplineCompTransformInterpolator;
    NiBSplineInterpolator* apkSplines[8] = {spBFloat, spBPoint, spBColor, spBTransform,
                                            spCFloat, spCPoint, spCColor, spCTransform};
    for (NiBSplineInterpolator* pkSpline : apkSplines) {
        pkSpline->SetData(spSpline, spBasis);
        pkSpline->SetTimeRange(0.0f, 2.0f);
        pkSpline->SetChannelHandle(0, 0);
    }
    spBTransform->SetChannelHandle(15, 1);
    spCTransform->SetChannelHandle(20, 2);
    spCFloat->SetCompactRange(0, 1.0f, 2.0f);
    spCTransform->SetCompactRange(2, 0.5f, 0.25f);

    // Blend interpolators: items at two priorities, a free slot, the one-item
    // shortcut and a manager-controlled one (saved without items).
    NiRefPtr<NiBlendFloatInterpolator> spBlendFloat = new NiBlendFloatInterpolator(false, 0.1f, 3);
    spBlendFloat->AddItem(new NiFloatInterpolator(1.0f), 1.0f, 10, 1.0f);
    spBlendFloat->AddItem(new NiFloatInterpolator(2.0f), 0.5f, 5, 0.5f);
    std::uint8_t ucBlendFree = spBlendFloat->AddItem(new NiFloatInterpolator(3.0f), 1.0f, 10, 1.0f);
    float fBlendFloat = 0.0f;
    spBlendFloat->Update(0.5f, nullptr, fBlendFloat);
    spBlendFloat->RemoveItem(ucBlendFree);
    NiRefPtr<NiBlendPoint3Interpolator> spBlendPoint = new NiBlendPoint3Interpolator(false, 0.0f, 2);
    spBlendPoint->AddItem(new NiPoint3Interpolator(NiPoint3(1.0f, 2.0f, 3.0f)), 1.0f, 0, 1.0f);
    NiRefPtr<NiBlendColorInterpolator> spBlendColor = new NiBlendColorInterpolator(true, 0.0f, 2);
    NiRefPtr<NiBlendBoolInterpolator> spBlendBool = new NiBlendBoolInterpolator(false, 0.0f, 1);
    spBlendBool->AddItem(spBool, 1.0f, 0, 1.0f);
    spBlendBool->AddItem(spBoolPose, 1.0f, 0, 1.0f);
    NiRefPtr<NiBlendQuaternionInterpolator> spBlendQuat = new NiBlendQuaternionInterpolator(false, 0.0f, 0);
    spBlendQuat->AddItem(aspQuat[0], 1.0f, 2, 1.0f);
    NiRefPtr<NiBlendTransformInterpolator> spBlendTransform =
        new NiBlendTransformInterpolator(false, 0.0f, 2);
    spBlendTransform->AddItem(spTransform, 1.0f, 1, 1.0f);
    spBlendTransform->AddItem(spTransformPose, 2.0f, 1, 1.0f);
    spBlendTransform->SetOnlyUseHighestWeight(true);

    NiTextKey akTextKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(0.5f, "morph:step"),
                              NiTextKey(1.0f, "end")};
    NiRefPtr<NiTextKeyExtraData> spTextKeys = new NiTextKeyExtraData(akTextKeys, 3);
    spTextKeys->SetName("run");
    NiRefPtr<NiExtraTextKeyExtraData> spExtraTextKeys = new NiExtraTextKeyExtraData;
    spExtraTextKeys->SetKeys(akTextKeys + 1, 1);

    NiRefPtr<NiLookAtInterpolator> spLookAt =
        new NiLookAtInterpolator(nullptr, NiLookAtInterpolator::Y, true);
    spLookAt->SetLookAtName("target");
    spLookAt->SetChannelInterpolator(NiLookAtInterpolator::TRANSLATE, spPosLin);
    spLookAt->SetChannelInterpolator(NiLookAtInterpolator::ROLL, spLinear);

    NifSeedFiles kFiles = {
        {"anim_look_at.nif", Save({spLookAt})},
        {"anim_text_keys.nif", Save({spTextKeys, spExtraTextKeys})},
        {"anim_blend.nif",
         Save({spBlendFloat, spBlendPoint, spBlendColor, spBlendBool, spBlendQuat, spBlendTransform})},
        {"anim_float_keys.nif", Save({spLinear, spBezier, spTCB, spHold, spPose})},
        {"anim_point3_keys.nif", Save({spPosLin, spPosBez, spPosTCB, spPosHold})},
        {"anim_rotation_keys.nif", Save({aspQuat[0], aspQuat[1], aspQuat[2], aspQuat[3], aspQuat[4]})},
        {"anim_color_bool_keys.nif", Save({spColorLin, spColorHold, spBool, spBoolPose})},
        {"anim_transform_keys.nif", Save({spTransform, spTransformPose})},
        {"anim_path.nif", Save({spPath})},
        {"anim_bspline.nif",
         Save({spBFloat, spBPoint, spBColor, spBTransform, spCFloat, spCPoint, spCColor, spCTransform})},
    };
    for (auto& kSequences : NifBuildSequenceSeedFiles()) {
        kFiles.push_back(std::move(kSequences));
    }
    return kFiles;
}

NifSeedFiles NifBuildOldAnimationSeedFiles() {
    using nif_animation_seeds::OldFile;
    NifSeedFiles kFiles = {
        {"anim_old_10_1_0_0.nif", OldFile(NifVersion(10, 1, 0, 0))},
        {"anim_old_10_1_0_104.nif", OldFile(NifVersion(10, 1, 0, 104))},
        {"anim_old_20_0_0_5.nif", OldFile(NifVersion(20, 0, 0, 5))},
    };
    for (auto& kSequences : NifBuildOldSequenceSeedFiles()) {
        kFiles.push_back(std::move(kSequences));
    }
    return kFiles;
}
