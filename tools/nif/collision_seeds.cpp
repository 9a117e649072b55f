#include "tools/nif/collision_seeds.h"

#include "tools/nif/collision_records.h"
#include "tools/nif/scene_records.h"

namespace nif_collision_seeds {

const float g_afOrigin[3] = {0.0f, 0.0f, 0.0f};
const float g_afCenter[3] = {1.0f, 2.0f, 3.0f};
const float g_afExtent[3] = {1.0f, 0.5f, 2.0f};
const float g_afAxisX[3] = {1.0f, 0.0f, 0.0f};
const float g_afUp[3] = {0.0f, 2.0f, 0.0f};

// A node whose collision data (object 1) carries the volume.
std::vector<unsigned char> CollisionFile(std::uint32_t uiVersion, std::uint32_t uiMode,
                                         std::vector<std::uint8_t> (*pfnVolume)(const NifFixtureWriter&),
                                         bool bBigEndian = false) {
    NifFixtureWriter kFile(uiVersion);
    if (bBigEndian) {
        kFile.SetEndianFlag(0);
    }
    NifAVObjectFields kFields;
    kFields.m_uiCollisionLink = 1;
    std::uint32_t uiRoot =
        kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Root", {}, kFields));
    std::vector<std::uint8_t> kVolume = pfnVolume ? pfnVolume(kFile) : std::vector<std::uint8_t>{};
    kFile.AddObject(kFile.AddClass("NiCollisionData"),
                    NifWriteCollisionData(kFile, uiRoot, 2, uiMode, kVolume));
    kFile.AddTopObject(uiRoot);
    return kFile.Build();
}

std::vector<std::uint8_t> Sphere(const NifFixtureWriter& kFile) {
    return NifSphereVolume(kFile, g_afCenter, 6.0f);
}
std::vector<std::uint8_t> Box(const NifFixtureWriter& kFile) {
    return NifBoxVolume(kFile, g_afCenter, g_afExtent);
}
std::vector<std::uint8_t> Capsule(const NifFixtureWriter& kFile) {
    return NifCapsuleVolume(kFile, g_afCenter, g_afAxisX, 3.0f, 1.0f);
}
std::vector<std::uint8_t> HalfSpace(const NifFixtureWriter& kFile) {
    return NifHalfSpaceVolume(kFile, g_afUp, 4.0f, g_afOrigin);
}
std::vector<std::uint8_t> OldLozenge(const NifFixtureWriter& kFile) {
    // Three points and three floats.
    return NifTaggedVolume(kFile, 3, {1, 2, 3, 7, 8, 9, 10, 11, 12, 4, 5, 6});
}
std::vector<std::uint8_t> UnknownTag(const NifFixtureWriter& kFile) { return NifTaggedVolume(kFile, 6, {}); }
std::vector<std::uint8_t> Union(const NifFixtureWriter& kFile) {
    return NifUnionVolume(
        kFile, {Sphere(kFile), Box(kFile), NifUnionVolume(kFile, {Capsule(kFile), HalfSpace(kFile)})});
}

}  // namespace nif_collision_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildCollisionSeedFiles() {
    using namespace nif_collision_seeds;
    const std::uint32_t uiNew = NifVersion(20, 3, 0, 9);
    const std::uint32_t uiOld = NifVersion(20, 3, 0, 4);
    return {
        {"collision_sphere_20_3_0_9.nif", CollisionFile(uiNew, 1, &Sphere)},
        {"collision_box_20_3_0_9.nif", CollisionFile(uiNew, 2, &Box)},
        {"collision_capsule_20_3_0_9_big.nif", CollisionFile(uiNew, 4, &Capsule, true)},
        {"collision_halfspace_20_3_0_9.nif", CollisionFile(uiNew, 8, &HalfSpace)},
        {"collision_union_20_3_0_9.nif", CollisionFile(uiNew, 1, &Union)},
        {"collision_old_tag_20_3_0_4.nif", CollisionFile(uiOld, 3, &OldLozenge)},
        {"collision_unknown_tag_20_3_0_4.nif", CollisionFile(uiOld, 0, &UnknownTag)},
        {"collision_none_10_1_0_0.nif", CollisionFile(NifVersion(10, 1, 0, 0), 1, nullptr)},
    };
}
