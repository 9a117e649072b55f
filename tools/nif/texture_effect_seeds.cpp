#include "tools/nif/texture_effect_seeds.h"

#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/scene_records.h"

std::vector<unsigned char> NifWriteTextureEffectFile(std::uint32_t uiVersion, std::uint32_t uiFilter,
                                                     std::uint32_t uiClamp, std::uint32_t uiTexture,
                                                     std::uint32_t uiCoord) {
    NifFixtureWriter kFile(uiVersion);
    NifRecordWriter kRecord = NifNamedRecord(kFile, "projector");
    NifAVObjectFields kFields;
    kFields.m_afTranslate[0] = 3.0f;
    NifWriteAVObjectFields(kRecord, kFields);
    NifWriteDynamicEffectFields(kRecord, kFile, true, {});
    for (float f : {0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f}) {
        kRecord.F32(f);
    }
    kRecord.F32(0.25f).F32(0.5f).F32(0.0f);
    kRecord.U32(uiFilter).U32(uiClamp).U32(uiTexture).U32(uiCoord);
    kRecord.U32(NIF_NULL_LINK);
    kRecord.U8(1);
    kRecord.F32(0.0f).F32(1.0f).F32(0.0f).F32(2.0f);
    if (uiVersion < NifVersion(10, 3, 0, 4)) {
        kRecord.U16(7).U16(9);
    }
    std::uint32_t uiEffect = kFile.AddObject(kFile.AddClass("NiTextureEffect"), kRecord.Data());
    kFile.AddTopObject(uiEffect);
    return kFile.Build();
}

std::vector<std::pair<std::string, std::vector<unsigned char>>> NifBuildTextureEffectSeedFiles() {
    return {
        {"texture_effect_10_3_0_3.nif", NifWriteTextureEffectFile(NifVersion(10, 3, 0, 3), 5, 0, 2, 2)},
        {"texture_effect_20_3_0_9.nif", NifWriteTextureEffectFile(NifVersion(20, 3, 0, 9), 2, 3, 1, 4)},
    };
}
