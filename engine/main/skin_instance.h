// Binds a skin data to concrete scene objects: the root parent (whose space
// the skin transform starts from) and one scene object per skin-data bone,
// plus the optional hardware partitioning of the mesh. Each skinned geometry
// has its own instance; the scene objects are not counted (they live in the
// same scene graph as the geometry, which would otherwise hold itself).
#pragma once

#include "engine/main/ni_bound.h"
#include "engine/main/ni_transform.h"
#include "engine/main/object.h"
#include "engine/main/skin_data.h"
#include "engine/main/skin_partition.h"

#include <cstdint>

class NiAVObject;

class NiSkinInstance : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Bone-matrix buffers the renderer keeps for this instance; it frees them
    // in its skin-instance purge.
    struct RendererSkinningData {
        void* m_pvBoneMatrices = nullptr;
        std::uint32_t m_uiBoneMatrixBytes = 0;
        void* m_pvSkinMatrices = nullptr;
        std::uint32_t m_uiSkinMatrixBytes = 0;
        std::uint32_t m_uiBoneMatrixAlignment = 0;
    };

    NiSkinInstance();
    // One bone slot per skin-data bone, filled from ppkBones when given.
    NiSkinInstance(NiSkinData* pkSkinData, NiAVObject* pkRootParent, NiAVObject* const* ppkBones);
    ~NiSkinInstance() override;
    NiSkinInstance(const NiSkinInstance&) = delete;
    NiSkinInstance& operator=(const NiSkinInstance&) = delete;

    NiSkinData* GetSkinData() const { return m_spSkinData; }
    // Bone slots follow the data's bone count (kept bones stay, new ones are
    // null).
    void SetSkinData(NiSkinData* pkSkinData);
    NiSkinPartition* GetSkinPartition() const { return m_spSkinPartition; }
    void SetSkinPartition(NiSkinPartition* pkPartition) { m_spSkinPartition = pkPartition; }
    NiAVObject* GetRootParent() const { return m_pkRootParent; }
    void SetRootParent(NiAVObject* pkRootParent) { m_pkRootParent = pkRootParent; }

    std::uint32_t GetBoneCount() const { return m_uiBoneCount; }
    NiAVObject* const* GetBones() const { return m_ppkBones; }
    NiAVObject* GetBone(std::uint32_t uiBone) const {
        return uiBone < m_uiBoneCount ? m_ppkBones[uiBone] : nullptr;
    }
    // False for a slot out of range.
    bool SetBone(std::uint32_t uiBone, NiAVObject* pkBone);

    std::uint32_t GetFrameID() const { return m_uiFrameID; }
    void SetFrameID(std::uint32_t uiFrameID) { m_uiFrameID = uiFrameID; }
    RendererSkinningData& GetRendererSkinningData() { return m_kRendererData; }

    // Whether the skin supplies a vertex input (the kinds of the geometry
    // data): blend weights (1) with a partition, blend indices (2) when the
    // first partition uses more than four bones, anything else as the first
    // partition's renderer buffer data says.
    bool HasVertexData(std::uint32_t uiKind) const;

    // Bone uiBone's bind pose in world space: the bone's world transform
    // after its skin-to-bone transform (maps skin space to world space).
    // False without the bone or its data.
    bool GetBoneWorldMatrix(std::uint32_t uiBone, NiTransform& kMatrix) const;

    // The bound of the bones in skin space: bone 0 and every further bone
    // with the selective-update flag, each bone's bound moved by its world
    // transform, merged, then moved into skin space. An empty bound when the
    // instance has no skin data, root parent or bone 0.
    void UpdateModelBound(NiBound& kBound) const;

    // Skins on the processor: every destination array in use is cleared,
    // then each bone adds its weighted transform of the source positions
    // (and the rotation of the normal-space vectors) to the vertices it
    // weights, and the vectors are made unit length. The source normal block
    // holds uiVertices normals, optionally followed by two more blocks of
    // uiVertices vectors; without source normals or destination normals only
    // positions are deformed, and the two further blocks only when both
    // their destinations are given. Sources are packed; destinations are
    // uiStride bytes apart. Weights naming a vertex past uiVertices and bones
    // without a scene object are skipped; without skin data or root parent
    // nothing is written.
    void Deform(const NiPoint3* pkSrcVerts, const NiPoint3* pkSrcNormals, std::uint32_t uiVertices,
                NiPoint3* pkDstVerts, NiPoint3* pkDstNormals, NiPoint3* pkDstBinormals,
                NiPoint3* pkDstTangents, std::uint32_t uiStride) const;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiSkinInstance* pkDest, NiCloningProcess& kCloning);
    // Replaces the bone slots by uiCount nulls.
    void AllocateBones(std::uint32_t uiCount);
    // Why a linked instance cannot be used, or null.
    const char* CheckLinked(NiStream& kStream) const;

    NiSkinDataPtr m_spSkinData;
    NiSkinPartitionPtr m_spSkinPartition;
    NiAVObject* m_pkRootParent = nullptr;
    NiAVObject** m_ppkBones = nullptr;
    std::uint32_t m_uiBoneCount = 0;
    std::uint32_t m_uiFrameID = 0xFFFFFFFFu;
    RendererSkinningData m_kRendererData;
};

using NiSkinInstancePtr = NiRefPtr<NiSkinInstance>;
