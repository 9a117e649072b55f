// What a skinned model fixes about its bones: the transform from the root
// parent's space to the skin's model space and, per bone, the bind pose
// (skin space to bone space), the bone's bounding sphere in bone space and
// the vertices it moves with their weights. Several geometries may share one
// skin data; each binds it to its bones through its own skin instance.
#pragma once

#include "engine/main/ni_bound.h"
#include "engine/main/ni_transform.h"
#include "engine/main/object.h"
#include "engine/system/mem_object.h"

#include <cstdint>

class NiSkinPartition;

class NiSkinData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // One vertex a bone moves and how much.
    struct BoneVertData {
        std::uint16_t m_usVert = 0;
        float m_fWeight = 0.0f;
    };

    class BoneData : public NiMemObject {
    public:
        NiTransform m_kSkinToBone;
        NiBound m_kBound;
        // Engine-allocated; null when the data carries no vertex weights
        // (m_usVerts keeps its count even then).
        BoneVertData* m_pkBoneVertData = nullptr;
        std::uint16_t m_usVerts = 0;
    };

    NiSkinData();
    ~NiSkinData() override;
    NiSkinData(const NiSkinData&) = delete;
    NiSkinData& operator=(const NiSkinData&) = delete;

    std::uint32_t GetBoneCount() const { return m_uiBones; }
    // The bone records (null without bones).
    BoneData* GetBoneData() const { return m_pkBoneData; }
    // Replaces every bone by uiBones identity bones without weights.
    void SetBoneCount(std::uint32_t uiBones);
    // Replaces a bone's weights with a copy (false for a bone out of range).
    bool SetBoneVertData(std::uint32_t uiBone, std::uint16_t usVerts, const BoneVertData* pkVertData);
    // Frees every bone's weight array (the counts stay).
    void FreeBoneVertexData();

    const NiTransform& GetRootParentToSkin() const { return m_kRootParentToSkin; }
    void SetRootParentToSkin(const NiTransform& kTransform) { m_kRootParentToSkin = kTransform; }

    // Only files older than 10.1.0.101 keep the partition here; the skin
    // instance takes it after linking.
    NiSkinPartition* GetSkinPartition() const;
    void SetSkinPartition(NiSkinPartition* pkPartition);

    // True when every weight names a vertex below the count.
    bool AreVertexIndicesBelow(std::uint32_t uiVertices) const;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;

protected:
    void FreeBones();

    NiRefPtr<NiSkinPartition> m_spSkinPartition;
    NiTransform m_kRootParentToSkin;
    BoneData* m_pkBoneData = nullptr;
    std::uint32_t m_uiBones = 0;
};

using NiSkinDataPtr = NiRefPtr<NiSkinData>;
