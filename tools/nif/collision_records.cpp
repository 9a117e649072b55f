#include "tools/nif/collision_records.h"

#include "tools/nif/test_named_object.h"

namespace {

NifRecordWriter& PutPoint(NifRecordWriter& kRecord, const float af[3]) {
    return kRecord.F32(af[0]).F32(af[1]).F32(af[2]);
}

}  // namespace

std::vector<std::uint8_t> NifSphereVolume(const NifFixtureWriter& kFile, const float afCenter[3],
                                          float fRadius) {
    NifRecordWriter kRecord = kFile.Record();
    kRecord.U32(0);
    PutPoint(kRecord, afCenter).F32(fRadius);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifBoxVolume(const NifFixtureWriter& kFile, const float afCenter[3],
                                       const float afExtent[3]) {
    NifRecordWriter kRecord = kFile.Record();
    kRecord.U32(1);
    PutPoint(kRecord, afCenter);
    kRecord.F32(1).F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1);
    PutPoint(kRecord, afExtent);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifCapsuleVolume(const NifFixtureWriter& kFile, const float afCenter[3],
                                           const float afAxis[3], float fExtent, float fRadius) {
    NifRecordWriter kRecord = kFile.Record();
    kRecord.U32(2);
    PutPoint(kRecord, afCenter);
    PutPoint(kRecord, afAxis).F32(fExtent).F32(fRadius);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifHalfSpaceVolume(const NifFixtureWriter& kFile, const float afNormal[3],
                                             float fConstant, const float afCenter[3]) {
    NifRecordWriter kRecord = kFile.Record();
    kRecord.U32(5);
    PutPoint(kRecord, afNormal).F32(fConstant);
    PutPoint(kRecord, afCenter);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifTaggedVolume(const NifFixtureWriter& kFile, std::int32_t iTag,
                                          const std::vector<float>& kFloats) {
    NifRecordWriter kRecord = kFile.Record();
    kRecord.U32(static_cast<std::uint32_t>(iTag)).F32s(kFloats);
    return kRecord.Data();
}

std::vector<std::uint8_t> NifUnionVolume(const NifFixtureWriter& kFile,
                                         const std::vector<std::vector<std::uint8_t>>& kChildren) {
    NifRecordWriter kRecord = kFile.Record();
    kRecord.U32(4).U32(static_cast<std::uint32_t>(kChildren.size()));
    for (const auto& kChild : kChildren) {
        kRecord.Bytes(kChild.data(), kChild.size());
    }
    return kRecord.Data();
}

std::vector<std::uint8_t> NifWriteCollisionData(const NifFixtureWriter& kFile, std::uint32_t uiSceneLink,
                                                std::uint32_t uiPropagation, std::uint32_t uiCollision,
                                                const std::vector<std::uint8_t>& kVolume) {
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(uiSceneLink).U32(uiPropagation).U32(uiCollision);
    kRecord.U8(kVolume.empty() ? 0 : 1);
    kRecord.Bytes(kVolume.data(), kVolume.size());
    return kRecord.Data();
}
