// The projected-texture effect: an effect of type 8 that projects a texture
// as a light, a shadow, an environment map or a fog map. Only the texture
// kind lives here; the projection and the record are the material system's.
#pragma once

#include "engine/main/dynamic_effect.h"

class NiTextureEffect : public NiDynamicEffect {
    NiDeclareRTTI;

public:
    enum TextureType : std::uint32_t {
        PROJECTED_LIGHT = 0,
        PROJECTED_SHADOW = 1,
        ENVIRONMENT_MAP = 2,
        FOG_MAP = 3,
        TEXTURE_TYPE_MAX = 4,
    };

    NiTextureEffect() { m_ucEffectType = TEXTURE_EFFECT; }
    // The current renderer releases the effect's renderer data first.
    ~NiTextureEffect() override;

    TextureType GetTextureType() const { return m_eTextureType; }
    void SetTextureType(TextureType eType) { m_eTextureType = eType; }

protected:
    TextureType m_eTextureType = PROJECTED_LIGHT;
};
