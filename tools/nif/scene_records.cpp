#include "tools/nif/scene_records.h"

#include "tools/nif/test_named_object.h"

NifRecordWriter NifNamedRecord(NifFixtureWriter& kFile, const char* pcName,
                               const std::vector<std::uint32_t>& kExtraLinks,
                               std::uint32_t uiControllerLink) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteNamedObjectBase(kRecord, kFile, pcName, kExtraLinks, uiControllerLink);
    return kRecord;
}

void NifWriteAVObjectFields(NifRecordWriter& kRecord, const NifAVObjectFields& kFields) {
    kRecord.U16(kFields.m_usFlags);
    kRecord.F32s(kFields.m_afTranslate);
    kRecord.F32s(kFields.m_afRotate);
    kRecord.F32(kFields.m_fScale);
    kRecord.U32(static_cast<std::uint32_t>(kFields.m_kPropertyLinks.size()));
    kRecord.U32s(kFields.m_kPropertyLinks);
    kRecord.U32(kFields.m_uiCollisionLink);
}

void NifWriteNodeFields(NifRecordWriter& kRecord, const std::vector<std::uint32_t>& kChildLinks,
                        const std::vector<std::uint32_t>& kEffectLinks) {
    kRecord.U32(static_cast<std::uint32_t>(kChildLinks.size()));
    kRecord.U32s(kChildLinks);
    kRecord.U32(static_cast<std::uint32_t>(kEffectLinks.size()));
    kRecord.U32s(kEffectLinks);
}

std::vector<std::uint8_t> NifWriteNode(NifFixtureWriter& kFile, const char* pcName,
                                       const std::vector<std::uint32_t>& kChildLinks,
                                       const NifAVObjectFields& kFields,
                                       const std::vector<std::uint32_t>& kEffectLinks) {
    NifRecordWriter kRecord = NifNamedRecord(kFile, pcName);
    NifWriteAVObjectFields(kRecord, kFields);
    NifWriteNodeFields(kRecord, kChildLinks, kEffectLinks);
    return kRecord.Data();
}

void NifWriteDynamicEffectFields(NifRecordWriter& kRecord, const NifFixtureWriter& kFile, bool bSwitch,
                                 const std::vector<std::uint32_t>& kNodeLinks) {
    if (kFile.GetVersion() >= NifVersion(10, 1, 0, 102)) {
        kRecord.U8(bSwitch ? 1 : 0);
    }
    kRecord.U32(static_cast<std::uint32_t>(kNodeLinks.size()));
    kRecord.U32s(kNodeLinks);
}
