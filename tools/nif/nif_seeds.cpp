#include "tools/nif/nif_seeds.h"

#include "tools/nif/animation_seeds.h"
#include "tools/nif/controller_seeds.h"

#include "tools/nif/camera_records.h"
#include "tools/nif/collision_seeds.h"
#include "tools/nif/geokind_seeds.h"
#include "tools/nif/geometry_seeds.h"
#include "tools/nif/palette_seeds.h"
#include "tools/nif/particle_seeds.h"
#include "tools/nif/texture_effect_seeds.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/scene_seeds.h"
#include "tools/nif/skin_seeds.h"
#include "tools/nif/test_named_object.h"

namespace nif_seeds {

std::vector<unsigned char> GraphFile(std::uint32_t uiVersion, bool bBigEndian) {
    NifFixtureWriter kFile(uiVersion);
    if (bBigEndian) {
        kFile.SetEndianFlag(0);
    }
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    std::uint16_t usExtra = kFile.AddClass("NiExtraData");
    std::uint16_t usCtrl = kFile.AddClass("NiTestController");
    // 0 root -> 1 child; 2 extra data on the root; 3 controller of the root.
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "root", 7, {1.0f, 2.5f}, 1, {2}, 3));
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, "child", 8, {}, 0xFFFFFFFFu));
    kFile.AddObject(usExtra, NifWriteExtraData(kFile, "tag"));
    kFile.AddObject(usCtrl, NifWriteTestController(kFile, 42));
    kFile.AddTopObject(0);
    kFile.AddTopObject(0xFFFFFFFFu);
    return kFile.Build();
}

std::vector<unsigned char> SkippableFile() {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    std::uint16_t usUnknown = kFile.AddClass("NiUnknownThing");
    std::uint16_t usNamed = kFile.AddClass("NiTestNamedObject");
    kFile.AddObject(usUnknown, {1, 2, 3, 4, 5}, true);
    kFile.AddObject(usNamed, NifWriteTestNamedObject(kFile, nullptr, 1, {}, 0xFFFFFFFFu));
    kFile.AddTopObject(1);
    return kFile.Build();
}

}  // namespace nif_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildSeedFiles() {
    using nif_seeds::GraphFile;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> kSeeds = {
        {"graph_20_3_0_9.nif", GraphFile(NifVersion(20, 3, 0, 9), false)},
        {"graph_20_3_0_9_big.nif", GraphFile(NifVersion(20, 3, 0, 9), true)},
        {"graph_20_1_0_3.nif", GraphFile(NifVersion(20, 1, 0, 3), false)},
        {"graph_20_0_0_5.nif", GraphFile(NifVersion(20, 0, 0, 5), false)},
        {"graph_10_1_0_0.nif", GraphFile(NifVersion(10, 1, 0, 0), false)},
        {"skippable.nif", nif_seeds::SkippableFile()},
        {"camera_20_3_0_9.nif", NifBuildCameraSeedFile(NifVersion(20, 3, 0, 9))},
        {"camera_10_1_0_0.nif", NifBuildCameraSeedFile(NifVersion(10, 1, 0, 0))},
    };
    for (auto& kScene : NifBuildSceneSeedFiles()) {
        kSeeds.push_back(std::move(kScene));
    }
    for (auto& kSkin : NifBuildSkinSeedFiles()) {
        kSeeds.push_back(std::move(kSkin));
    }
    for (auto& kGeoKind : NifBuildGeoKindSeedFiles()) {
        kSeeds.push_back(std::move(kGeoKind));
    }
    for (auto& kGeometry : NifBuildGeometrySeedFiles()) {
        kSeeds.push_back(std::move(kGeometry));
    }
    for (auto& kAnimation : NifBuildOldAnimationSeedFiles()) {
        kSeeds.push_back(std::move(kAnimation));
    }
    for (auto& kController : NifBuildOldControllerSeedFiles()) {
        kSeeds.push_back(std::move(kController));
    }
    for (auto& kPalette : NifBuildPaletteSeedFiles()) {
        kSeeds.push_back(std::move(kPalette));
    }
    for (auto& kParticles : NifBuildParticleSeedFiles()) {
        kSeeds.push_back(std::move(kParticles));
    }
    for (auto& kCollision : NifBuildCollisionSeedFiles()) {
        kSeeds.push_back(std::move(kCollision));
    }
    for (auto& kEffect : NifBuildTextureEffectSeedFiles()) {
        kSeeds.push_back(std::move(kEffect));
    }
    return kSeeds;
}
