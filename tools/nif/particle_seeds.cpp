#include "tools/nif/particle_seeds.h"

#include "tools/nif/geometry_records.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"

namespace nif_particle_seeds {

constexpr std::uint32_t kuiRoot = 0;
constexpr std::uint32_t kuiSystem = 1;
constexpr std::uint32_t kuiData = 2;
constexpr std::uint32_t kuiSpawn = 5;
constexpr std::uint32_t kuiColorData = 8;
constexpr std::uint32_t kuiManager = 14;
constexpr std::uint32_t kuiSphere = 15;
constexpr std::uint32_t kuiPlane = 16;
constexpr std::uint32_t kuiFirstField = 17;
constexpr std::uint32_t kuiKeyData = 23;

// Name, order, system link and the active byte.
NifRecordWriter Modifier(NifFixtureWriter& kFile, const char* pcName, std::uint32_t uiOrder) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    NifWriteName(kRecord, kFile, pcName);
    kRecord.U32(uiOrder).U32(kuiSystem).U8(1);
    return kRecord;
}

void Point(NifRecordWriter& kRecord, float fX, float fY, float fZ) { kRecord.F32(fX).F32(fY).F32(fZ); }

std::vector<std::uint8_t> ParticleData(NifFixtureWriter& kFile) {
    const std::uint32_t uiVersion = kFile.GetVersion();
    NifGeometryDataFields kFields;
    kFields.m_usVertices = 2;
    kFields.m_kPositions = {0, 0, 0, 1, 2, 3};
    kFields.m_kColors = {1, 1, 1, 1, 1, 0, 0, 1};
    kFields.m_afBound[3] = 4.0f;
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGeometryDataFields(kRecord, kFile, kFields);
    kRecord.U8(1).F32(1).F32(1);  // radii
    kRecord.U16(1);               // live particles
    kRecord.U8(1).F32(1).F32(0.5f);
    kRecord.U8(0);  // no quaternions
    if (uiVersion >= NifVersion(10, 3, 0, 5)) {
        kRecord.U8(1).F32(0.25f).F32(0);
        kRecord.U8(1);
        Point(kRecord, 0, 0, 1);
        Point(kRecord, 1, 0, 0);
    }
    for (int i = 0; i < 2; ++i) {
        Point(kRecord, 0, 1, static_cast<float>(i));
        if (uiVersion < NifVersion(10, 3, 0, 5)) {
            Point(kRecord, 9, 9, 9);  // read and dropped
        }
        kRecord.F32(0.5f).F32(3).F32(0).U16(static_cast<std::uint16_t>(i)).U16(7);
    }
    if (uiVersion >= NifVersion(20, 0, 0, 2)) {
        kRecord.U8(1).F32(2).F32(0);
    }
    kRecord.U16(0).U16(1);
    return kRecord.Data();
}

std::vector<std::uint8_t> Field(NifFixtureWriter& kFile, const char* pcName, std::uint32_t uiOrder) {
    NifRecordWriter kRecord = Modifier(kFile, pcName, uiOrder);
    kRecord.U32(kuiRoot).F32(2).F32(0.5f).U8(1).F32(50);
    std::string kName = pcName;
    if (kName == "Gravity Field") {
        Point(kRecord, 0, 0, -1);
    } else if (kName == "Vortex") {
        Point(kRecord, 0, 1, 0);
    } else if (kName == "Radial") {
        kRecord.F32(1);
    } else if (kName == "Drag Field") {
        kRecord.U8(1);
        Point(kRecord, 1, 0, 0);
    } else if (kName == "Turbulence") {
        kRecord.F32(2);
    } else {
        Point(kRecord, 0, 0, 2);
        kRecord.F32(0.5f).F32(1).U8(1).U8(0).U8(1).F32(0.5f);
    }
    return kRecord.Data();
}

std::vector<std::uint8_t> Collider(NifFixtureWriter& kFile, std::uint32_t uiSpawn, std::uint32_t uiNext) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.F32(0.5f).U8(uiSpawn != NIF_NULL_LINK).U8(0);
    kRecord.U32(uiSpawn).U32(kuiManager).U32(uiNext).U32(kuiRoot);
    return kRecord.Data();
}

// An emitter controller's key data: two linear birth-rate keys and one
// emitter-active key (without a type before 10.1.0.104).
std::vector<std::uint8_t> KeyData(const NifFixtureWriter& kFile, bool bKeys) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    if (!bKeys) {
        kRecord.U32(0).U32(0);
        return kRecord.Data();
    }
    kRecord.U32(2).U32(1).F32(0).F32(10).F32(1).F32(20);
    kRecord.U32(1);
    if (kFile.GetVersion() >= NifVersion(10, 1, 0, 104)) {
        kRecord.U32(5);
    }
    kRecord.F32(0.5f).U8(1);
    return kRecord.Data();
}

std::vector<unsigned char> SystemFile(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    kFile.AddObject(kFile.AddClass("NiNode"), NifWriteNode(kFile, "Root", {kuiSystem}));

    NifGeometryFields kGeometry;
    kGeometry.m_uiDataLink = kuiData;
    NifRecordWriter kSystem = kFile.Record();
    for (std::uint8_t uc : NifWriteGeometry(kFile, "Sparks", kGeometry)) {
        kSystem.U8(uc);
    }
    // The modifiers as a writer might list them: not by order.
    const std::vector<std::uint32_t> kModifiers = {3,  4,  13, 5,  6,  7,  9,  10, 11,
                                                   12, 14, 17, 18, 19, 20, 21, 22, 24};
    kSystem.U8(1).U32(static_cast<std::uint32_t>(kModifiers.size())).U32s(kModifiers);
    kFile.AddObject(kFile.AddClass("NiParticleSystem"), kSystem.Data());
    kFile.AddObject(kFile.AddClass("NiPSysData"), ParticleData(kFile));

    kFile.AddObject(kFile.AddClass("NiPSysPositionModifier"), Modifier(kFile, "Position", 1000).Data());
    NifRecordWriter kAge = Modifier(kFile, "Age", 500);
    kAge.U8(1).U32(kuiSpawn);
    kFile.AddObject(kFile.AddClass("NiPSysAgeDeathModifier"), kAge.Data());
    NifRecordWriter kSpawn = Modifier(kFile, "Spawn", 600);
    kSpawn.U16(2).F32(0.5f).U16(1).U16(3).F32(0.1f).F32(0.2f).F32(4).F32(1);
    kFile.AddObject(kFile.AddClass("NiPSysSpawnModifier"), kSpawn.Data());
    NifRecordWriter kGrow = Modifier(kFile, "Grow", 700);
    kGrow.F32(1).U16(0).F32(2).U16(1);
    kFile.AddObject(kFile.AddClass("NiPSysGrowFadeModifier"), kGrow.Data());
    NifRecordWriter kColor = Modifier(kFile, "Color", 700);
    kColor.U32(kuiColorData);
    kFile.AddObject(kFile.AddClass("NiPSysColorModifier"), kColor.Data());
    NifRecordWriter kColorKeys = kFile.Record();
    NifWriteGroupID(kColorKeys, kFile);
    kColorKeys.U32(2).U32(1).F32(0).F32(1).F32(0).F32(0).F32(1).F32(1).F32(0).F32(0).F32(1).F32(0);
    kFile.AddObject(kFile.AddClass("NiColorData"), kColorKeys.Data());
    NifRecordWriter kRotation = Modifier(kFile, "Spin", 800);
    kRotation.F32(3);
    if (uiVersion >= NifVersion(20, 0, 0, 2)) {
        kRotation.F32(0.5f).F32(1).F32(0.25f).U8(1);
    }
    kRotation.U8(0);
    Point(kRotation, 0, 1, 0);
    kFile.AddObject(kFile.AddClass("NiPSysRotationModifier"), kRotation.Data());
    NifRecordWriter kGravity = Modifier(kFile, "Gravity", 900);
    kGravity.U32(kuiRoot);
    Point(kGravity, 0, 0, -1);
    kGravity.F32(0.1f).F32(2).U32(1).F32(1).F32(0);
    kFile.AddObject(kFile.AddClass("NiPSysGravityModifier"), kGravity.Data());
    NifRecordWriter kDrag = Modifier(kFile, "Drag", 901);
    kDrag.U32(kuiRoot);
    Point(kDrag, 1, 0, 0);
    kDrag.F32(0.2f).F32(5).F32(10);
    kFile.AddObject(kFile.AddClass("NiPSysDragModifier"), kDrag.Data());
    NifRecordWriter kBomb = Modifier(kFile, "Bomb", 902);
    kBomb.U32(kuiRoot);
    Point(kBomb, 0, 1, 0);
    kBomb.F32(10).F32(3).U32(1).U32(2);
    kFile.AddObject(kFile.AddClass("NiPSysBombModifier"), kBomb.Data());
    NifRecordWriter kMeshes = Modifier(kFile, "Meshes", 42);
    kMeshes.U32(0);
    kFile.AddObject(kFile.AddClass("NiPSysMeshUpdateModifier"), kMeshes.Data());
    NifRecordWriter kManager = Modifier(kFile, "Colliders", 950);
    kManager.U32(kuiSphere);
    kFile.AddObject(kFile.AddClass("NiPSysColliderManager"), kManager.Data());
    NifRecordWriter kSphere = kFile.Record();
    for (std::uint8_t uc : Collider(kFile, kuiSpawn, kuiPlane)) {
        kSphere.U8(uc);
    }
    kSphere.F32(2);
    kFile.AddObject(kFile.AddClass("NiPSysSphericalCollider"), kSphere.Data());
    NifRecordWriter kPlane = kFile.Record();
    for (std::uint8_t uc : Collider(kFile, NIF_NULL_LINK, NIF_NULL_LINK)) {
        kPlane.U8(uc);
    }
    kPlane.F32(4).F32(3);
    Point(kPlane, 1, 0, 0);
    Point(kPlane, 0, 0, 1);
    kFile.AddObject(kFile.AddClass("NiPSysPlanarCollider"), kPlane.Data());

    const char* const apcFields[][2] = {
        {"NiPSysGravityFieldModifier", "Gravity Field"}, {"NiPSysVortexFieldModifier", "Vortex"},
        {"NiPSysRadialFieldModifier", "Radial"},         {"NiPSysDragFieldModifier", "Drag Field"},
        {"NiPSysTurbulenceFieldModifier", "Turbulence"}, {"NiPSysAirFieldModifier", "Air"},
    };
    std::uint32_t uiOrder = 300;
    for (const auto& apcField : apcFields) {
        kFile.AddObject(kFile.AddClass(apcField[0]), Field(kFile, apcField[1], uiOrder++));
    }
    kFile.AddObject(kFile.AddClass("NiPSysEmitterCtlrData"), KeyData(kFile, true));
    NifRecordWriter kBound = Modifier(kFile, "Bound", 9000);
    kBound.U16(3);
    kFile.AddObject(kFile.AddClass("NiPSysBoundUpdateModifier"), kBound.Data());
    kFile.AddTopObject(kuiRoot);
    kFile.AddTopObject(kuiKeyData);
    return kFile.Build();
}

std::vector<unsigned char> EmptyKeyDataFile() {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    kFile.AddTopObject(kFile.AddObject(kFile.AddClass("NiPSysEmitterCtlrData"), KeyData(kFile, false)));
    return kFile.Build();
}

}  // namespace nif_particle_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildParticleSeedFiles() {
    using namespace nif_particle_seeds;
    return {
        {"particles_20_3_0_9.nif", SystemFile(NifVersion(20, 3, 0, 9))},
        {"particles_20_0_0_1.nif", SystemFile(NifVersion(20, 0, 0, 1))},
        {"particles_10_1_0_0.nif", SystemFile(NifVersion(10, 1, 0, 0))},
        {"particles_empty_keys_20_3_0_9.nif", EmptyKeyDataFile()},
    };
}
