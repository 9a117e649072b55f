// The projected-texture effect: an effect of type 8 that projects a texture
// as a light, a shadow, an environment map or a fog map. It keeps the
// projection in its own model space and recomputes the world projection and
// clipping plane at every world-data update.
#pragma once

#include "engine/main/dynamic_effect.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"
#include "engine/main/texture.h"

class NiTextureEffect : public NiDynamicEffect {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    enum TextureType : std::uint32_t {
        PROJECTED_LIGHT = 0,
        PROJECTED_SHADOW = 1,
        ENVIRONMENT_MAP = 2,
        FOG_MAP = 3,
        TEXTURE_TYPE_MAX = 4,
    };
    enum CoordGenType : std::uint32_t {
        WORLD_PARALLEL = 0,
        WORLD_PERSPECTIVE = 1,
        SPHERE_MAP = 2,
        SPECULAR_CUBE_MAP = 3,
        DIFFUSE_CUBE_MAP = 4,
        NUM_COORD_GEN = 5,
    };
    // The texturing property's filter and clamp ranges.
    static constexpr std::uint32_t FILTER_COUNT = 6;
    static constexpr std::uint32_t CLAMP_COUNT = 4;

    NiTextureEffect() { m_ucEffectType = TEXTURE_EFFECT; }

    // The texture-type names ("ProjectedLight", "ProjectedShadow",
    // "EnvironmentMap", "FogMap") live from the engine library's start-up to
    // its shut-down.
    static void InitTextureTypeNames();
    static void ShutdownTextureTypeNames();
    // By shared-string identity, then by text (case matters).
    static bool GetTextureTypeFromName(const NiSharedString& kName, std::uint32_t& uiType);
    // The empty string past the last type.
    static const NiSharedString& GetTextureTypeName(std::uint32_t uiType);
    // The current renderer releases the effect's renderer data first.
    ~NiTextureEffect() override;

    TextureType GetTextureType() const { return m_eTextureMode; }
    void SetTextureType(TextureType eType) { m_eTextureMode = eType; }
    CoordGenType GetTextureCoordGen() const { return m_eCoordMode; }
    void SetTextureCoordGen(CoordGenType eMode) { m_eCoordMode = eMode; }
    std::uint32_t GetTextureFilter() const { return m_eFilter; }
    void SetTextureFilter(std::uint32_t eFilter) { m_eFilter = eFilter; }
    std::uint32_t GetTextureClamp() const { return m_eClamp; }
    void SetTextureClamp(std::uint32_t eClamp) { m_eClamp = eClamp; }
    NiTexture* GetEffectTexture() const { return m_spTexture; }
    void SetEffectTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }

    const NiMatrix3& GetModelProjectionMatrix() const { return m_kModelProjMat; }
    void SetModelProjectionMatrix(const NiMatrix3& k) { m_kModelProjMat = k; }
    const NiPoint3& GetModelProjectionTranslation() const { return m_kModelProjTrans; }
    void SetModelProjectionTranslation(const NiPoint3& k) { m_kModelProjTrans = k; }
    const NiMatrix3& GetWorldProjectionMatrix() const { return m_kWorldProjMat; }
    const NiPoint3& GetWorldProjectionTranslation() const { return m_kWorldProjTrans; }
    bool GetClippingPlaneEnable() const { return m_bPlaneEnable; }
    void SetClippingPlaneEnable(bool bEnable) { m_bPlaneEnable = bEnable; }
    const NiPlane& GetModelClippingPlane() const { return m_kModelPlane; }
    void SetModelClippingPlane(const NiPlane& k) { m_kModelPlane = k; }
    const NiPlane& GetWorldClippingPlane() const { return m_kWorldPlane; }

    // The world-data update, then the world projection and plane.
    void UpdateWorldData() override;
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    // A filter, clamp, texture or coordinate mode out of its range fails
    // the load.
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    // The texture and the derived world values take no part.
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void UpdateProjection();

    NiMatrix3 m_kModelProjMat = NiMatrix3::IDENTITY;
    NiPoint3 m_kModelProjTrans = NiPoint3::ZERO;
    NiMatrix3 m_kWorldProjMat = NiMatrix3::IDENTITY;
    NiPoint3 m_kWorldProjTrans = NiPoint3::ZERO;
    NiTexturePtr m_spTexture;
    std::uint32_t m_eFilter = 0;
    std::uint32_t m_eClamp = 3;
    TextureType m_eTextureMode = PROJECTED_LIGHT;
    CoordGenType m_eCoordMode = WORLD_PARALLEL;
    bool m_bPlaneEnable = false;
    NiPlane m_kModelPlane{NiPoint3(1.0f, 0.0f, 0.0f), 0.0f};
    NiPlane m_kWorldPlane{NiPoint3(1.0f, 0.0f, 0.0f), 0.0f};
};

using NiTextureEffectPtr = NiRefPtr<NiTextureEffect>;
