#include "tools/nif/camera_records.h"

#include "tools/nif/scene_records.h"

void NifWriteCameraFields(NifRecordWriter& kRecord, const NifCameraFields& kFields) {
    kRecord.U16(kFields.m_usReserved);
    kRecord.F32s(kFields.m_afFrustum);
    kRecord.U8(kFields.m_ucOrtho);
    kRecord.F32s(kFields.m_afPort);
    kRecord.F32(kFields.m_fLODAdjust);
    kRecord.U32(NIF_NULL_LINK);
    for (const std::vector<std::uint32_t>* pkList : {&kFields.m_kListA, &kFields.m_kListB}) {
        kRecord.U32(static_cast<std::uint32_t>(pkList->size()));
        kRecord.U32s(*pkList);
    }
}

std::vector<std::uint8_t> NifBuildCameraSeedFile(std::uint32_t uiVersion) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usNode = kFile.AddClass("NiNode");
    std::uint16_t usCamera = kFile.AddClass("NiCamera");
    kFile.AddObject(usNode, NifWriteNode(kFile, "rig", {1}));
    NifRecordWriter kRecord = NifNamedRecord(kFile, "eye");
    NifWriteAVObjectFields(kRecord, {});
    NifCameraFields kFields;
    kFields.m_kListA = {0};
    NifWriteCameraFields(kRecord, kFields);
    kFile.AddObject(usCamera, kRecord.Data());
    kFile.AddTopObject(0);
    return kFile.Build();
}
