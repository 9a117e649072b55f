// The renderable leaves of the scene graph: a scene object that carries vertex
// data (NiGeometryData, possibly shared with other geometries), an optional
// skin binding, the property and effect states the scene graph pushes down to
// it, and a list of materials of which one is active. The renderer asks the
// geometry for its shader; the active material decides whether the shader it
// produced earlier is still right for the geometry's current states.
#pragma once

#include "engine/main/av_object.h"
#include "engine/main/effect_state.h"
#include "engine/main/geometry_data.h"
#include "engine/main/material.h"
#include "engine/main/shader.h"
#include "engine/main/shader_declaration.h"
#include "engine/main/skin_instance.h"
#include "engine/system/mem_object.h"

#include <cstdint>
#include <vector>

class NiRenderer;

// One applied material of a geometry with the shader it last produced for it.
class NiMaterialInstance : public NiMemObject {
public:
    // Evaluation states of the cached shader.
    enum : std::uint32_t {
        SHADER_TRUSTED = 0,    // used as it is
        SHADER_DIRTY = 1,      // must be re-evaluated
        SHADER_EVALUATED = 2,  // re-validated when the geometry rechecks shaders
    };

    NiMaterialInstance() = default;
    NiMaterialInstance(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData)
        : m_spMaterial(pkMaterial), m_uiMaterialExtraData(uiMaterialExtraData) {}

    NiMaterial* GetMaterial() const { return m_spMaterial; }
    NiShader* GetCachedShader() const { return m_spCachedShader; }
    std::uint32_t GetMaterialExtraData() const { return m_uiMaterialExtraData; }
    std::uint32_t GetEvaluationState() const { return m_uiEvaluationState; }
    void SetEvaluationState(std::uint32_t uiState) { m_uiEvaluationState = uiState; }
    void ClearCachedShader() { m_spCachedShader = nullptr; }
    // Releases shader and material; the state becomes dirty.
    void Reset();

    // The shader for the geometry (see NiGeometry::GetShader).
    NiShader* GetCurrentShader(NiGeometry* pkGeometry, const NiPropertyState* pkProperties,
                               const NiEffectState* pkEffects);
    // The cached shader when it is still valid, else null; never makes one.
    NiShader* GetValidCachedShader(NiGeometry* pkGeometry, const NiPropertyState* pkProperties,
                                   const NiEffectState* pkEffects) const;

private:
    friend class NiGeometry;
    NiShaderPtr m_spCachedShader;
    NiMaterialPtr m_spMaterial;
    std::uint32_t m_uiMaterialExtraData = 0xFFFFFFFFu;
    std::uint32_t m_uiEvaluationState = SHADER_DIRTY;
};

class NiGeometry : public NiAVObject {
    NiDeclareRTTI;

public:
    static constexpr std::uint32_t NO_MATERIAL = 0xFFFFFFFFu;
    // Extra data the renderer's default material is applied with.
    static constexpr std::uint32_t DEFAULT_EXTRA_DATA = 0xFFFFFFFFu;

    ~NiGeometry() override;

    // ---- model data and skin
    NiGeometryData* GetModelData() const { return m_spModelData; }
    // A null argument is ignored. A collision object first recomputes its
    // model data and world data.
    virtual void SetModelData(NiGeometryData* pkModelData);
    virtual void CalculateNormals();
    // Writes STATIC or VOLATILE into the model data's consistency: VOLATILE
    // when a controller animates the vertices, or for skinned geometry
    // without a partition, or (unless a partition is assumed) when the
    // renderer cannot skin on the device.
    virtual void CalculateConsistency(bool bAssumeSkinPartition);
    NiSkinInstance* GetSkinInstance() const { return m_spSkinInstance; }
    void SetSkinInstance(NiSkinInstance* pkSkinInstance);
    // The model data's answer, else the skin's (VertexInput values).
    bool HasVertexData(std::uint32_t uiInput) const;

    // ---- materials
    // False for null or a material already applied; appends it (not active).
    bool ApplyMaterial(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData = 0);
    // The registered material of the name, else one a material library makes.
    bool ApplyMaterial(const NiSharedString& kName, std::uint32_t uiMaterialExtraData = 0);
    // An applied material becomes active (its extra data stays); null makes
    // none active; another is appended and made active. Always true.
    bool SetActiveMaterial(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData = 0);
    // False (and none active) when the material is not applied.
    bool SelectAppliedMaterial(NiMaterial* pkMaterial);
    NiMaterial* GetActiveMaterial() const;
    std::uint32_t GetActiveMaterialIndex() const { return m_uiActiveMaterial; }
    bool IsMaterialApplied(NiMaterial* pkMaterial) const;
    // The last record moves into the freed place; the active index follows
    // it, or becomes none when the removed record was active.
    bool RemoveMaterial(NiMaterial* pkMaterial);
    std::uint32_t GetMaterialCount() const { return static_cast<std::uint32_t>(m_kMaterials.size()); }
    // No bounds check.
    NiMaterialInstance* GetMaterialInstance(std::uint32_t uiIndex) const {
        return const_cast<NiMaterialInstance*>(&m_kMaterials[uiIndex]);
    }
    void ClearCachedShader(std::uint32_t uiIndex) { m_kMaterials[uiIndex].ClearCachedShader(); }
    void SetMaterialNeedsUpdate(bool bNeedsUpdate) override;
    void SetRecheckShaders(bool bRecheck) override { m_bRecheckShaders = bRecheck; }
    bool GetRecheckShaders() const { return m_bRecheckShaders; }
    // The active material's shader for the current states (made when needed);
    // null without an active material or when the material has none.
    NiShader* GetShader();
    NiShader* GetCachedShader() const;

    NiShaderDeclaration* GetShaderDecl() const { return m_spShaderDecl; }
    void SetShaderDecl(NiShaderDeclaration* pkDecl) { m_spShaderDecl = pkDecl; }

    // ---- states pushed down by the scene graph
    NiPropertyStatePtr GetPropertyState() const { return m_spPropertyState; }
    void SetPropertyState(NiPropertyState* pkState);
    NiEffectStatePtr GetEffectState() const { return m_spEffectState; }
    void SetEffectState(NiEffectState* pkState);

    // ---- scene-graph operations
    void UpdatePropertiesDownward(NiPropertyState* pkParentState) override;
    void UpdateEffectsDownward(NiEffectState* pkParentState) override;
    void UpdateWorldBound() override;
    void SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bSelectiveUpdateTransforms,
                                 bool& bRigid) override;
    void OnVisible(NiCullingProcess& kCuller) override;
    void AppendToList(NiAVObject* pkCamera, NiVisibleArray& kList) override;
    void ApplyTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, bool bInParentSpace) override;
    // Hands the states to the renderer and runs the controllers' pre-draw
    // hooks; the kinds then draw.
    virtual void RenderImmediate(NiRenderer* pkRenderer);
    // The renderer drops what it keeps for the geometry; the cached shaders
    // are released.
    void PurgeRendererData(NiRenderer* pkRenderer) override;

    // ---- object model
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;

protected:
    NiGeometry();
    explicit NiGeometry(NiGeometryData* pkModelData);

    void CopyMembers(NiGeometry* pkDest, NiCloningProcess& kCloning);
    // The kind of model data a file may link to this geometry.
    virtual const NiRTTI* GetModelDataKind() const { return &NiGeometryData::ms_RTTI; }
    std::uint32_t FindMaterial(const NiMaterial* pkMaterial) const;
    // Appends a record; its index.
    std::uint32_t AppendMaterial(NiMaterial* pkMaterial, std::uint32_t uiMaterialExtraData);
    void RemoveAllMaterials();

    NiPropertyStatePtr m_spPropertyState;
    NiEffectStatePtr m_spEffectState;
    NiGeometryDataPtr m_spModelData;
    NiSkinInstancePtr m_spSkinInstance;
    std::vector<NiMaterialInstance> m_kMaterials;
    std::uint32_t m_uiActiveMaterial = NO_MATERIAL;
    NiShaderDeclarationPtr m_spShaderDecl;
    bool m_bRecheckShaders = true;
};

using NiGeometryPtr = NiRefPtr<NiGeometry>;

class NiTriBasedGeom : public NiGeometry {
    NiDeclareRTTI;

public:
    NiTriBasedGeom() = default;
    explicit NiTriBasedGeom(NiTriBasedGeomData* pkModelData) : NiGeometry(pkModelData) {}

    // The triangle count of the model data; 0 without triangle data.
    std::uint16_t GetTriangleCount() const;
    std::uint16_t GetActiveTriangleCount() const;
    // The addresses of the three vertex positions of a triangle in the
    // model data's position array; false (outputs null) for a triangle past
    // the count, an index past the vertices or data without positions.
    virtual bool GetTrianglePositions(std::uint16_t usTriangle, NiPoint3*& pkP0, NiPoint3*& pkP1,
                                      NiPoint3*& pkP2) const;

    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    const NiRTTI* GetModelDataKind() const override { return &NiTriBasedGeomData::ms_RTTI; }
};

using NiTriBasedGeomPtr = NiRefPtr<NiTriBasedGeom>;
