// Seed files with scene graphs: nodes of every kind, properties in the record
// forms of the file's version, lights, extra data, a controller, a leaf with
// a collision object.
#include "tools/nif/scene_seeds.h"

#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"
#include "tools/nif/test_scene_objects.h"

namespace nif_scene_seeds {

// Object indices of the scene file.
enum : std::uint32_t {
    ROOT,
    SWITCH,
    LEAF,
    SPOT,
    ALPHA,
    MATERIAL,
    ZBUFFER,
    STENCIL,
    FLOATS,
    STRINGS,
    CONTROLLER,
    BILLBOARD,
    SORT,
    BSP,
    COLLISION,
    COLLISION_SWITCH,
    VERTEX_COLOR,
    OBJECT_COUNT,
};

void WriteColor(NifRecordWriter& kRecord, float f) { kRecord.F32(f).F32(f).F32(f); }

std::vector<std::uint8_t> NodeRecord(NifFixtureWriter& kFile, const char* pcName,
                                     const std::vector<std::uint32_t>& kChildren,
                                     const NifAVObjectFields& kFields = {},
                                     const std::vector<std::uint32_t>& kEffects = {},
                                     const std::vector<std::uint32_t>& kExtra = {},
                                     std::uint32_t uiController = NIF_NULL_LINK) {
    NifRecordWriter kRecord = NifNamedRecord(kFile, pcName, kExtra, uiController);
    NifWriteAVObjectFields(kRecord, kFields);
    NifWriteNodeFields(kRecord, kChildren, kEffects);
    return kRecord.Data();
}

std::vector<std::uint8_t> SceneFile(std::uint32_t uiVersion, bool bBigEndian) {
    NifFixtureWriter kFile(uiVersion);
    if (bBigEndian) {
        kFile.SetEndianFlag(0);
    }
    const bool bOldForms = uiVersion < NifVersion(20, 1, 0, 2);
    const char* apcClasses[OBJECT_COUNT] = {
        "NiNode",
        "NiSwitchNode",
        "NiTestLeaf",
        "NiSpotLight",
        "NiAlphaProperty",
        "NiMaterialProperty",
        "NiZBufferProperty",
        "NiStencilProperty",
        "NiFloatsExtraData",
        "NiStringsExtraData",
        "NiTestController",
        "NiBillboardNode",
        "NiSortAdjustNode",
        "NiBSPNode",
        "NiTestCollisionObject",
        "NiCollisionSwitch",
        "NiVertexColorProperty",
    };
    std::vector<std::vector<std::uint8_t>> kRecords(OBJECT_COUNT);

    NifAVObjectFields kRootFields;
    kRootFields.m_usFlags = 0x004E;
    kRootFields.m_afTranslate[2] = 5.0f;
    kRootFields.m_fScale = 2.0f;
    kRootFields.m_kPropertyLinks = {ALPHA, MATERIAL, ZBUFFER};
    kRecords[ROOT] = NodeRecord(kFile, "root", {SWITCH, LEAF, NIF_NULL_LINK, SPOT, COLLISION_SWITCH},
                                kRootFields, {SPOT}, {FLOATS, STRINGS}, CONTROLLER);

    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, "switch");
        NifAVObjectFields kFields;
        kFields.m_kPropertyLinks = {STENCIL, VERTEX_COLOR};
        NifWriteAVObjectFields(kRecord, kFields);
        NifWriteNodeFields(kRecord, {BILLBOARD});
        kRecord.U16(0x0001).U32(0);
        kRecords[SWITCH] = kRecord.Data();
    }
    kRecords[LEAF] = NifWriteTestLeaf(kFile, "leaf", 0x0010, {ALPHA}, COLLISION);
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, "spot");
        NifWriteAVObjectFields(kRecord, {});
        NifWriteDynamicEffectFields(kRecord, kFile, true, {SWITCH});
        kRecord.F32(1.0f);
        WriteColor(kRecord, 0.2f);
        WriteColor(kRecord, 0.8f);
        WriteColor(kRecord, 1.0f);
        kRecord.F32(0.0f).F32(1.0f).F32(0.0f).F32(45.0f);
        if (uiVersion >= NifVersion(20, 2, 0, 5)) {
            kRecord.F32(30.0f);
        }
        kRecord.F32(2.0f);
        kRecords[SPOT] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, "alpha");
        kRecord.U16(0x12ED).U8(40);
        kRecords[ALPHA] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, nullptr);
        for (float f : {0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.1f, 4.0f, 1.0f}) {
            kRecord.F32(f);
        }
        kRecords[MATERIAL] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, nullptr);
        kRecord.U16(0x000F);
        if (bOldForms) {
            kRecord.U32(3);
        }
        kRecords[ZBUFFER] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, nullptr);
        if (bOldForms) {
            kRecord.U8(1).U32(3).U32(7).U32(0xFF).U32(0).U32(1).U32(2).U32(3);
        } else {
            kRecord.U16(0x4181).U32(7).U32(0xFF);
        }
        kRecords[STENCIL] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, nullptr);
        kRecord.U16(0x0008);
        if (bOldForms) {
            kRecord.U32(1).U32(1);
        }
        kRecords[VERTEX_COLOR] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = kFile.Record();
        std::vector<std::uint8_t> kHead = NifWriteExtraData(kFile, "weights");
        kRecord.Bytes(kHead.data(), kHead.size()).U32(2).F32(0.25f).F32(0.75f);
        kRecords[FLOATS] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = kFile.Record();
        std::vector<std::uint8_t> kHead = NifWriteExtraData(kFile, "tags");
        kRecord.Bytes(kHead.data(), kHead.size()).U32(2).Text("a").Text("");
        kRecords[STRINGS] = kRecord.Data();
    }
    {
        NifControllerBase kBase;
        kBase.m_usFlags = 0x00C2;
        kBase.m_fLoKeyTime = 0.0f;
        kBase.m_fHiKeyTime = 2.0f;
        kBase.m_uiTargetLink = ROOT;
        kRecords[CONTROLLER] = NifWriteTestController(kFile, 9, kBase);
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, "board");
        NifWriteAVObjectFields(kRecord, {});
        NifWriteNodeFields(kRecord, {SORT});
        kRecord.U16(0x0002);
        kRecords[BILLBOARD] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, "sort");
        NifWriteAVObjectFields(kRecord, {});
        NifWriteNodeFields(kRecord, {BSP});
        kRecord.U32(1);
        if (uiVersion < NifVersion(20, 0, 0, 4)) {
            kRecord.U32(NIF_NULL_LINK);
        }
        kRecords[SORT] = kRecord.Data();
    }
    {
        NifRecordWriter kRecord = NifNamedRecord(kFile, "bsp");
        NifWriteAVObjectFields(kRecord, {});
        NifWriteNodeFields(kRecord, {NIF_NULL_LINK, NIF_NULL_LINK});
        kRecord.F32(0.0f).F32(0.0f).F32(1.0f).F32(2.0f);
        kRecords[BSP] = kRecord.Data();
    }
    kRecords[COLLISION] = NifWriteTestCollisionObject(kFile, LEAF);
    kRecords[COLLISION_SWITCH] = NodeRecord(kFile, "collision switch", {});

    for (std::uint32_t i = 0; i < OBJECT_COUNT; ++i) {
        kFile.AddObject(kFile.AddClass(apcClasses[i]), kRecords[i]);
    }
    kFile.AddTopObject(ROOT);
    return kFile.Build();
}

}  // namespace nif_scene_seeds

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildSceneSeedFiles() {
    using nif_scene_seeds::SceneFile;
    return {
        {"scene_20_3_0_9.nif", SceneFile(NifVersion(20, 3, 0, 9), false)},
        {"scene_20_3_0_9_big.nif", SceneFile(NifVersion(20, 3, 0, 9), true)},
        {"scene_20_1_0_3.nif", SceneFile(NifVersion(20, 1, 0, 3), false)},
        {"scene_20_0_0_3.nif", SceneFile(NifVersion(20, 0, 0, 3), false)},
        {"scene_10_1_0_101.nif", SceneFile(NifVersion(10, 1, 0, 101), false)},
    };
}
