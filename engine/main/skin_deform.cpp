// Skinning on the processor.
#include "engine/main/av_object.h"
#include "engine/main/skin_instance.h"

#include <cstring>

namespace ni_skin_deform {

inline NiPoint3& At(NiPoint3* pkBase, std::uint32_t uiIndex, std::uint32_t uiStride) {
    return *reinterpret_cast<NiPoint3*>(reinterpret_cast<unsigned char*>(pkBase) +
                                        static_cast<std::size_t>(uiIndex) * uiStride);
}

void Clear(NiPoint3* pkDest, std::uint32_t uiCount, std::uint32_t uiStride) {
    if (uiStride == sizeof(NiPoint3)) {
        std::memset(static_cast<void*>(pkDest), 0, static_cast<std::size_t>(uiCount) * sizeof(NiPoint3));
        return;
    }
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        At(pkDest, i, uiStride) = NiPoint3(0.0f, 0.0f, 0.0f);
    }
}

// dest += w * (R * v), rotation only.
inline void AddRotated(NiPoint3& kDest, const NiMatrix3& kRotate, const NiPoint3& kSource, float fWeight) {
    NiPoint3 kRotated = kRotate * kSource;
    kDest.x += fWeight * kRotated.x;
    kDest.y += fWeight * kRotated.y;
    kDest.z += fWeight * kRotated.z;
}

}  // namespace ni_skin_deform

void NiSkinInstance::Deform(const NiPoint3* pkSrcVerts, const NiPoint3* pkSrcNormals,
                            std::uint32_t uiVertices, NiPoint3* pkDstVerts, NiPoint3* pkDstNormals,
                            NiPoint3* pkDstBinormals, NiPoint3* pkDstTangents, std::uint32_t uiStride) const {
    using ni_skin_deform::At;
    if (!m_spSkinData || !m_pkRootParent || !pkSrcVerts || !pkDstVerts) {
        return;
    }
    const bool bNormals = pkSrcNormals && pkDstNormals;
    const bool bFrame = bNormals && pkDstBinormals && pkDstTangents;
    const NiPoint3* pkSrcBinormals = bFrame ? pkSrcNormals + uiVertices : nullptr;
    const NiPoint3* pkSrcTangents =
        bFrame ? pkSrcNormals + 2 * static_cast<std::size_t>(uiVertices) : nullptr;

    ni_skin_deform::Clear(pkDstVerts, uiVertices, uiStride);
    if (bNormals) {
        ni_skin_deform::Clear(pkDstNormals, uiVertices, uiStride);
    }
    if (bFrame) {
        ni_skin_deform::Clear(pkDstBinormals, uiVertices, uiStride);
        ni_skin_deform::Clear(pkDstTangents, uiVertices, uiStride);
    }

    const NiTransform kToSkin =
        m_spSkinData->GetRootParentToSkin() * m_pkRootParent->GetWorldTransform().Invert();
    const NiSkinData::BoneData* pkBoneData = m_spSkinData->GetBoneData();
    const std::uint32_t uiBones =
        m_uiBoneCount < m_spSkinData->GetBoneCount() ? m_uiBoneCount : m_spSkinData->GetBoneCount();
    for (std::uint32_t b = 0; b < uiBones; ++b) {
        const NiAVObject* pkBone = m_ppkBones[b];
        const NiSkinData::BoneData& kBone = pkBoneData[b];
        if (!pkBone || !kBone.m_pkBoneVertData) {
            continue;
        }
        const NiTransform kBoneToSkin = (kToSkin * pkBone->GetWorldTransform()) * kBone.m_kSkinToBone;
        const NiMatrix3& kRotate = kBoneToSkin.m_Rotate;
        const NiPoint3& kTranslate = kBoneToSkin.m_Translate;
        const float fScale = kBoneToSkin.m_fScale;
        for (std::uint16_t w = 0; w < kBone.m_usVerts; ++w) {
            const std::uint32_t uiVertex = kBone.m_pkBoneVertData[w].m_usVert;
            if (uiVertex >= uiVertices) {
                continue;
            }
            const float fWeight = kBone.m_pkBoneVertData[w].m_fWeight;
            NiPoint3 kMoved = kRotate * pkSrcVerts[uiVertex];
            NiPoint3& kDest = At(pkDstVerts, uiVertex, uiStride);
            kDest.x += fWeight * (fScale * kMoved.x + kTranslate.x);
            kDest.y += fWeight * (fScale * kMoved.y + kTranslate.y);
            kDest.z += fWeight * (fScale * kMoved.z + kTranslate.z);
            if (bNormals) {
                ni_skin_deform::AddRotated(At(pkDstNormals, uiVertex, uiStride), kRotate,
                                           pkSrcNormals[uiVertex], fWeight);
            }
            if (bFrame) {
                ni_skin_deform::AddRotated(At(pkDstBinormals, uiVertex, uiStride), kRotate,
                                           pkSrcBinormals[uiVertex], fWeight);
                ni_skin_deform::AddRotated(At(pkDstTangents, uiVertex, uiStride), kRotate,
                                           pkSrcTangents[uiVertex], fWeight);
            }
        }
    }

    if (bNormals) {
        NiPoint3::UnitizeVectors(pkDstNormals, uiStride, uiVertices);
    }
    if (bFrame) {
        NiPoint3::UnitizeVectors(pkDstBinormals, uiStride, uiVertices);
        NiPoint3::UnitizeVectors(pkDstTangents, uiStride, uiVertices);
    }
}
