#include "engine/engine_libraries.h"

#include "engine/animation/animation_library.h"
#include "engine/collision/collision_library.h"
#include "engine/dx9/dx9_library.h"
#include "engine/entities/entity_library.h"
#include "engine/main/main_library.h"
#include "engine/particles/particle_library.h"
#include "engine/system/static_data_manager.h"

void NiRegisterEngineLibraries() {
    NiMainLibrary::Register();
    NiDX9Library::Register();
    NiAnimationLibrary::Register();
    NiCollisionLibrary::RegisterStaticData();
    NiEntityLibrary::Register();
    NiParticleLibrary::RegisterStaticData();
}
