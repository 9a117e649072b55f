// The material of one named shader: it asks the shader factory for the
// shader of that name and the implementation given as material extra data.
#pragma once

#include "engine/main/material.h"
#include "engine/main/shader.h"

class NiSingleShaderMaterial : public NiMaterial {
public:
    static const NiRTTI ms_RTTI;

    // The implementation number that asks for the shader's default one.
    static constexpr std::uint32_t DEFAULT_IMPLEMENTATION = 0xFFFFFFFFu;

    NiSingleShaderMaterial(const NiSharedString& kShaderName, bool bKeepCachedShader = false);
    ~NiSingleShaderMaterial() override;

    // The material registered under a non-empty shader name (whatever its
    // class), else a new single-shader material of that name. With bPreload
    // the shader factory is asked once for the shader so that it has loaded
    // it. A new material comes without a reference: the caller keeps one.
    static NiMaterial* Create(const NiSharedString& kShaderName, bool bPreload = false);
    // The material registered under the shader's non-empty name, else a new
    // one of that name that caches the shader and keeps it when shaders are
    // unloaded; the shader is initialised when it is not yet. Null for null.
    static NiMaterial* Create(NiShader* pkShader);

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }
    bool IsShaderCurrent(NiShader* pkShader, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                         const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                         std::uint32_t uiMaterialExtraData) override;
    NiShader* GetCurrentShader(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                               const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                               std::uint32_t uiMaterialExtraData) override;
    bool GetVertexInputSemantics(NiGeometry* pkGeometry, std::uint32_t uiMaterialExtraData,
                                 NiShaderDeclarationEntry* pkList) override;
    void UnloadShaders() override;

    const NiSharedString& GetShaderName() const { return m_kShaderName; }
    NiShader* GetCachedShader() const { return m_spCachedShader; }
    void SetCachedShader(NiShader* pkShader) { m_spCachedShader = pkShader; }
    bool GetKeepCachedShader() const { return m_bKeepCachedShader; }
    void SetKeepCachedShader(bool bKeep) { m_bKeepCachedShader = bKeep; }

private:
    // The cached shader when it serves the implementation, else the
    // factory's; sets bNew when the answer is not the cached shader.
    NiShader* FindShader(std::uint32_t uiImplementation, bool& bNew);

    NiSharedString m_kShaderName;
    NiShaderPtr m_spCachedShader;
    bool m_bKeepCachedShader;
};
