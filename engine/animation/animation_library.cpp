#include "engine/animation/animation_library.h"

#include "engine/animation/alpha_controller.h"
#include "engine/animation/animation_actor.h"
#include "engine/animation/blend_accum_transform.h"
#include "engine/animation/bool_timeline_interpolator.h"
#include "engine/animation/controller_manager.h"
#include "engine/animation/bspline_data.h"
#include "engine/animation/extra_data_controllers.h"
#include "engine/animation/geom_morpher.h"
#include "engine/animation/bspline_interpolators.h"
#include "engine/animation/key_data.h"
#include "engine/animation/interpolators.h"
#include "engine/animation/key_interpolators.h"
#include "engine/animation/legacy_controllers.h"
#include "engine/animation/look_at_interpolator.h"
#include "engine/animation/morph_update_task.h"
#include "engine/animation/path_interpolator.h"
#include "engine/animation/property_controllers.h"
#include "engine/animation/text_keys.h"
#include "engine/animation/transform_controllers.h"
#include "engine/main/stream.h"
#include "engine/system/static_data_manager.h"

namespace ni_animation_library {

struct StreamableClass {
    const char* m_pcName;
    NiCreateFunction m_pfnCreate;
};

// Every streamable class of the library by the names files use for it.
const StreamableClass g_akStreamables[] = {
    {"NiFloatData", &NiFloatData::CreateObject},
    {"NiTextKeyExtraData", &NiTextKeyExtraData::CreateObject},
    {"NiExtraTextKeyExtraData", &NiExtraTextKeyExtraData::CreateObject},
    {"NiStringPalette", &NiStringPalette::CreateObject},
    {"NiPosData", &NiPosData::CreateObject},
    {"NiRotData", &NiRotData::CreateObject},
    {"NiColorData", &NiColorData::CreateObject},
    {"NiBoolData", &NiBoolData::CreateObject},
    {"NiTransformData", &NiTransformData::CreateObject},
    {"NiKeyframeData", &NiTransformData::CreateObject},
    {"NiFloatInterpolator", &NiFloatInterpolator::CreateObject},
    {"NiPoint3Interpolator", &NiPoint3Interpolator::CreateObject},
    {"NiQuaternionInterpolator", &NiQuaternionInterpolator::CreateObject},
    {"NiColorInterpolator", &NiColorInterpolator::CreateObject},
    {"NiBoolInterpolator", &NiBoolInterpolator::CreateObject},
    {"NiBoolTimelineInterpolator", &NiBoolTimelineInterpolator::CreateObject},
    {"NiTransformInterpolator", &NiTransformInterpolator::CreateObject},
    {"NiPathInterpolator", &NiPathInterpolator::CreateObject},
    {"NiLookAtInterpolator", &NiLookAtInterpolator::CreateObject},
    {"NiBlendFloatInterpolator", &NiBlendFloatInterpolator::CreateObject},
    {"NiBlendPoint3Interpolator", &NiBlendPoint3Interpolator::CreateObject},
    {"NiBlendColorInterpolator", &NiBlendColorInterpolator::CreateObject},
    {"NiBlendBoolInterpolator", &NiBlendBoolInterpolator::CreateObject},
    {"NiBlendQuaternionInterpolator", &NiBlendQuaternionInterpolator::CreateObject},
    {"NiBlendTransformInterpolator", &NiBlendTransformInterpolator::CreateObject},
    {"NiBlendAccumTransformInterpolator", &NiBlendAccumTransformInterpolator::CreateObject},
    {"NiAlphaController", &NiAlphaController::CreateObject},
    {"NiTransformController", &NiTransformController::CreateObject},
    {"NiKeyframeController", &NiTransformController::CreateObject},
    {"NiMultiTargetTransformController", &NiMultiTargetTransformController::CreateObject},
    {"NiMorphData", &NiMorphData::CreateObject},
    {"NiGeomMorpherController", &NiGeomMorpherController::CreateObject},
    {"NiLightDimmerController", &NiLightDimmerController::CreateObject},
    {"NiFlipController", &NiFlipController::CreateObject},
    {"NiVisController", &NiVisController::CreateObject},
    {"NiTextureTransformController", &NiTextureTransformController::CreateObject},
    {"NiMaterialColorController", &NiMaterialColorController::CreateObject},
    {"NiLightColorController", &NiLightColorController::CreateObject},
    {"NiFloatExtraDataController", &NiFloatExtraDataController::CreateObject},
    {"NiFloatsExtraDataController", &NiFloatsExtraDataController::CreateObject},
    {"NiFloatsExtraDataPoint3Controller", &NiFloatsExtraDataPoint3Controller::CreateObject},
    {"NiColorExtraDataController", &NiColorExtraDataController::CreateObject},
    {"NiRollController", &NiRollController::CreateObject},
    {"NiPathController", &NiPathController::CreateObject},
    {"NiLookAtController", &NiLookAtController::CreateObject},
    {"NiBSplineData", &NiBSplineData::CreateObject},
    {"NiBSplineBasisData", &NiBSplineBasisData::CreateObject},
    {"NiBSplineFloatInterpolator", &NiBSplineFloatInterpolator::CreateObject},
    {"NiBSplinePoint3Interpolator", &NiBSplinePoint3Interpolator::CreateObject},
    {"NiBSplineColorInterpolator", &NiBSplineColorInterpolator::CreateObject},
    {"NiBSplineTransformInterpolator", &NiBSplineTransformInterpolator::CreateObject},
    {"NiBSplineCompFloatInterpolator", &NiBSplineCompFloatInterpolator::CreateObject},
    {"NiBSplineCompPoint3Interpolator", &NiBSplineCompPoint3Interpolator::CreateObject},
    {"NiBSplineCompColorInterpolator", &NiBSplineCompColorInterpolator::CreateObject},
    {"NiBSplineCompTransformInterpolator", &NiBSplineCompTransformInterpolator::CreateObject},
    {"NiControllerSequence", &NiControllerSequence::CreateObject},
    {"NiControllerManager", &NiControllerManager::CreateObject},
};

}  // namespace ni_animation_library

void NiAnimationLibrary::Register() {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        s_bRegistered =
            NiStaticDataManager::AddLibrary(&NiAnimationLibrary::Init, &NiAnimationLibrary::Shutdown);
    }
}

void NiAnimationLibrary::Init() {
    NiKeyOperations::RegisterAll();
    NiGeomMorpherUpdateTask::CreatePool();
    NiAnimationActor::CreateSharedTexts();
    for (const auto& kClass : ni_animation_library::g_akStreamables) {
        NiStream::RegisterLoader(kClass.m_pcName, kClass.m_pfnCreate);
    }
}

void NiAnimationLibrary::Shutdown() {
    NiGeomMorpherUpdateTask::DestroyPool();
    NiAnimationActor::ReleaseSharedTexts();
    for (const auto& kClass : ni_animation_library::g_akStreamables) {
        NiStream::UnregisterLoader(kClass.m_pcName);
    }
}
