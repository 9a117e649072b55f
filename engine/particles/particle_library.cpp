#include "engine/particles/particle_library.h"

#include "engine/main/tobject_pool.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_collider_manager.h"
#include "engine/particles/psys_controllers.h"
#include "engine/particles/psys_fields.h"
#include "engine/particles/psys_force_modifiers.h"
#include "engine/particles/psys_life_modifiers.h"
#include "engine/particles/psys_modifier_ctlrs.h"
#include "engine/particles/psys_modifier_kinds.h"
#include "engine/particles/psys_spawn_modifier.h"
#include "engine/system/static_data_manager.h"

#include <mutex>

std::uint32_t NiParticleLibrary::ms_uiRegisterCount = 0;
bool NiParticleLibrary::ms_bStarted = false;

namespace ni_particle_library {

// The particle classes by the names files use for them, in the library's
// registration order. Classes still to come add their rows in that order.
const NiParticleLibrary::StreamableClass g_akStreamables[] = {
    {"NiParticleSystem", &NiParticleSystem::CreateObject},
    {"NiPSysAirFieldModifier", &NiPSysAirFieldModifier::CreateObject},
    {"NiPSysAgeDeathModifier", &NiPSysAgeDeathModifier::CreateObject},
    {"NiPSysBombModifier", &NiPSysBombModifier::CreateObject},
    {"NiPSysBoundUpdateModifier", &NiPSysBoundUpdateModifier::CreateObject},
    {"NiPSysColliderManager", &NiPSysColliderManager::CreateObject},
    {"NiPSysColorModifier", &NiPSysColorModifier::CreateObject},
    {"NiPSysData", &NiPSysData::CreateObject},
    {"NiPSysDragFieldModifier", &NiPSysDragFieldModifier::CreateObject},
    {"NiPSysDragModifier", &NiPSysDragModifier::CreateObject},
    {"NiPSysEmitterCtlr", &NiPSysEmitterCtlr::CreateObject},
    {"NiPSysEmitterCtlrData", &NiPSysEmitterCtlrData::CreateObject},
    {"NiPSysGravityModifier", &NiPSysGravityModifier::CreateObject},
    {"NiPSysGravityFieldModifier", &NiPSysGravityFieldModifier::CreateObject},
    {"NiPSysGrowFadeModifier", &NiPSysGrowFadeModifier::CreateObject},
    {"NiPSysMeshUpdateModifier", &NiPSysMeshUpdateModifier::CreateObject},
    {"NiPSysPlanarCollider", &NiPSysPlanarCollider::CreateObject},
    {"NiPSysPositionModifier", &NiPSysPositionModifier::CreateObject},
    {"NiPSysRadialFieldModifier", &NiPSysRadialFieldModifier::CreateObject},
    {"NiPSysRotationModifier", &NiPSysRotationModifier::CreateObject},
    {"NiPSysSpawnModifier", &NiPSysSpawnModifier::CreateObject},
    {"NiPSysSphericalCollider", &NiPSysSphericalCollider::CreateObject},
    {"NiPSysTurbulenceFieldModifier", &NiPSysTurbulenceFieldModifier::CreateObject},
    {"NiPSysVortexFieldModifier", &NiPSysVortexFieldModifier::CreateObject},
    {"NiPSysModifierActiveCtlr", &NiPSysModifierActiveCtlr::CreateObject},
    {"NiPSysInitialRotSpeedVarCtlr", &NiPSysInitialRotSpeedVarCtlr::CreateObject},
    {"NiPSysInitialRotSpeedCtlr", &NiPSysInitialRotSpeedCtlr::CreateObject},
    {"NiPSysInitialRotAngleVarCtlr", &NiPSysInitialRotAngleVarCtlr::CreateObject},
    {"NiPSysInitialRotAngleCtlr", &NiPSysInitialRotAngleCtlr::CreateObject},
    {"NiPSysGravityStrengthCtlr", &NiPSysGravityStrengthCtlr::CreateObject},
    {"NiPSysFieldMaxDistanceCtlr", &NiPSysFieldMaxDistanceCtlr::CreateObject},
    {"NiPSysFieldMagnitudeCtlr", &NiPSysFieldMagnitudeCtlr::CreateObject},
    {"NiPSysFieldAttenuationCtlr", &NiPSysFieldAttenuationCtlr::CreateObject},
    {"NiPSysEmitterSpeedCtlr", &NiPSysEmitterSpeedCtlr::CreateObject},
    {"NiPSysEmitterPlanarAngleVarCtlr", &NiPSysEmitterPlanarAngleVarCtlr::CreateObject},
    {"NiPSysEmitterPlanarAngleCtlr", &NiPSysEmitterPlanarAngleCtlr::CreateObject},
    {"NiPSysEmitterLifeSpanCtlr", &NiPSysEmitterLifeSpanCtlr::CreateObject},
    {"NiPSysEmitterInitialRadiusCtlr", &NiPSysEmitterInitialRadiusCtlr::CreateObject},
    {"NiPSysEmitterDeclinationVarCtlr", &NiPSysEmitterDeclinationVarCtlr::CreateObject},
    {"NiPSysEmitterDeclinationCtlr", &NiPSysEmitterDeclinationCtlr::CreateObject},
    {"NiPSysAirFieldSpreadCtlr", &NiPSysAirFieldSpreadCtlr::CreateObject},
    {"NiPSysAirFieldInheritVelocityCtlr", &NiPSysAirFieldInheritVelocityCtlr::CreateObject},
    {"NiPSysAirFieldAirFrictionCtlr", &NiPSysAirFieldAirFrictionCtlr::CreateObject},
};

NiTObjectPool<NiParticleInfo>* g_pkPool = nullptr;
std::mutex g_kPoolLock;

}  // namespace ni_particle_library

void NiParticleLibrary::RegisterStaticData() {
    if (ms_uiRegisterCount++ == 0) {
        NiStaticDataManager::AddLibrary(&NiParticleLibrary::Init, &NiParticleLibrary::Shutdown);
    }
}

const NiParticleLibrary::StreamableClass* NiParticleLibrary::GetStreamables(std::uint32_t& uiCount) {
    uiCount = sizeof(ni_particle_library::g_akStreamables) / sizeof(ni_particle_library::g_akStreamables[0]);
    return ni_particle_library::g_akStreamables;
}

void NiParticleLibrary::Init() {
    if (ms_bStarted) {
        return;
    }
    ms_bStarted = true;
    for (const StreamableClass& kClass : ni_particle_library::g_akStreamables) {
        NiStream::RegisterLoader(kClass.m_pcName, kClass.m_pfnCreate);
    }
    std::lock_guard<std::mutex> kLock(ni_particle_library::g_kPoolLock);
    ni_particle_library::g_pkPool = new NiTObjectPool<NiParticleInfo>(8);
}

void NiParticleLibrary::Shutdown() {
    if (!ms_bStarted) {
        return;
    }
    ms_bStarted = false;
    for (const StreamableClass& kClass : ni_particle_library::g_akStreamables) {
        NiStream::UnregisterLoader(kClass.m_pcName);
    }
    std::lock_guard<std::mutex> kLock(ni_particle_library::g_kPoolLock);
    if (ni_particle_library::g_pkPool) {
        ni_particle_library::g_pkPool->Empty();
        delete ni_particle_library::g_pkPool;
        ni_particle_library::g_pkPool = nullptr;
    }
}

NiParticleInfo* NiParticleLibrary::AllocatePoolRecord() {
    std::lock_guard<std::mutex> kLock(ni_particle_library::g_kPoolLock);
    return ni_particle_library::g_pkPool ? ni_particle_library::g_pkPool->Allocate() : nullptr;
}

void NiParticleLibrary::ReleasePoolRecord(NiParticleInfo* pkRecord) {
    std::lock_guard<std::mutex> kLock(ni_particle_library::g_kPoolLock);
    if (ni_particle_library::g_pkPool) {
        ni_particle_library::g_pkPool->Release(pkRecord);
    }
}

bool NiParticleLibrary::HasPool() {
    std::lock_guard<std::mutex> kLock(ni_particle_library::g_kPoolLock);
    return ni_particle_library::g_pkPool != nullptr;
}
