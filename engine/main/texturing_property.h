// The render-state property that says which textures a piece of geometry
// uses and how: nine named slots (base, dark, detail, gloss, glow, bump,
// normal, parallax, then decals from slot 8 on) and an open list of shader
// maps that materials find by number. Each occupied slot is a map record:
// texture, coordinate set, filtering, wrapping and an optional coordinate
// transform. The property owns its maps.
//
// Flags word: bit 0 set while any slot but the base holds a map; bits 1-3 the
// apply mode; bits 4-11 the number of decal maps; bits 12-15 are kept as
// they are.
#pragma once

#include "engine/main/property.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"
#include "engine/main/texture.h"
#include "engine/main/texture_transform.h"

#include <cstdint>

class NiTexturingProperty : public NiProperty {
    NiDeclareRTTI;
    NiDeclareCreateObject;
    NiDeclarePropertyDefault(NiTexturingProperty);

public:
    static constexpr std::uint16_t DEFAULT_FLAGS = 0x0004;

    enum ApplyMode : std::uint32_t {
        APPLY_REPLACE = 0,
        APPLY_DECAL = 1,
        APPLY_MODULATE = 2,
        APPLY_MAX = 3,
    };
    enum FilterMode : std::uint32_t {
        FILTER_NEAREST = 0,
        FILTER_BILERP = 1,
        FILTER_TRILERP = 2,
        FILTER_NEAREST_MIPNEAREST = 3,
        FILTER_NEAREST_MIPLERP = 4,
        FILTER_BILERP_MIPNEAREST = 5,
        FILTER_MAX = 6,
    };
    enum ClampMode : std::uint32_t {
        CLAMP_S_CLAMP_T = 0,
        CLAMP_S_WRAP_T = 1,
        WRAP_S_CLAMP_T = 2,
        WRAP_S_WRAP_T = 3,
        CLAMP_MAX = 4,
    };
    // Slots of the maps array; decal i sits at DECAL_BASE + i.
    enum MapIndex : std::uint32_t {
        BASE_INDEX = 0,
        DARK_INDEX = 1,
        DETAIL_INDEX = 2,
        GLOSS_INDEX = 3,
        GLOW_INDEX = 4,
        BUMP_INDEX = 5,
        NORMAL_INDEX = 6,
        PARALLAX_INDEX = 7,
        DECAL_BASE = 8,
    };
    // Map-name table indexes: the eight slots, "Decal" and "Shader".
    static constexpr std::uint32_t DECAL_NAME = 8;
    static constexpr std::uint32_t SHADER_NAME = 9;
    static constexpr std::uint32_t NUM_MAP_NAMES = 10;
    // Bits 4-11 count the decals.
    static constexpr std::uint32_t MAX_DECALS = 255;

    // ---- map records
    class Map : public NiMemObject {
    public:
        enum Kind : std::uint32_t { KIND_MAP = 0, KIND_BUMP = 1, KIND_PARALLAX = 2, KIND_SHADER = 3 };
        static constexpr std::uint16_t DEFAULT_FLAGS = 0x3100;

        // Coordinate set 0, FILTER_BILERP, WRAP_S_WRAP_T, no texture.
        Map() = default;
        Map(NiTexture* pkTexture, std::uint32_t uiTextureIndex, std::uint32_t eClamp = WRAP_S_WRAP_T,
            std::uint32_t eFilter = FILTER_BILERP, NiTextureTransform* pkTransform = nullptr);
        // Flags, texture (counted) and a copy of the transform.
        Map(const Map& kOther);
        Map& operator=(const Map&) = delete;
        virtual ~Map();

        virtual void LoadBinary(NiStream& kStream);
        virtual void SaveBinary(NiStream& kStream);
        virtual std::uint32_t GetKind() const { return KIND_MAP; }

        std::uint16_t GetFlags() const { return m_usFlags; }
        void SetFlags(std::uint16_t usFlags) { m_usFlags = usFlags; }
        std::uint32_t GetTextureIndex() const { return m_usFlags & 0x00FFu; }
        std::uint32_t GetFilterMode() const { return (m_usFlags & 0x0F00u) >> 8; }
        std::uint32_t GetClampMode() const { return (m_usFlags & 0x3000u) >> 12; }
        void SetTextureIndex(std::uint32_t ui);
        void SetFilterMode(std::uint32_t eFilter = FILTER_NEAREST);
        void SetClampMode(std::uint32_t eClamp);
        NiTexture* GetTexture() const { return m_spTexture; }
        void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }
        NiTextureTransform* GetTextureTransform() const { return m_pkTextureTransform; }
        // The map owns the transform; the previous one is deleted.
        void SetTextureTransform(NiTextureTransform* pkTransform);

        bool IsEqual(const Map* pkOther) const;

    protected:
        std::uint16_t m_usFlags = DEFAULT_FLAGS;
        NiTexturePtr m_spTexture;
        NiTextureTransform* m_pkTextureTransform = nullptr;
    };

    class BumpMap : public Map {
    public:
        BumpMap() = default;
        BumpMap(const BumpMap& kOther) = default;
        void LoadBinary(NiStream& kStream) override;
        void SaveBinary(NiStream& kStream) override;
        std::uint32_t GetKind() const override { return KIND_BUMP; }
        bool IsEqual(const BumpMap* pkOther) const;

        float m_fLumaScale = 1.0f;
        float m_fLumaOffset = 0.0f;
        float m_fBumpMat00 = 0.5f;
        float m_fBumpMat01 = 0.0f;
        float m_fBumpMat10 = 0.0f;
        float m_fBumpMat11 = 0.5f;
    };

    class ParallaxMap : public Map {
    public:
        ParallaxMap() = default;
        ParallaxMap(const ParallaxMap& kOther) = default;
        void LoadBinary(NiStream& kStream) override;
        void SaveBinary(NiStream& kStream) override;
        std::uint32_t GetKind() const override { return KIND_PARALLAX; }
        bool IsEqual(const ParallaxMap* pkOther) const;

        float m_fParallaxOffset = 0.5f;
    };

    class ShaderMap : public Map {
    public:
        ShaderMap() = default;
        ShaderMap(const ShaderMap& kOther) = default;
        void LoadBinary(NiStream& kStream) override;
        void SaveBinary(NiStream& kStream) override;
        std::uint32_t GetKind() const override { return KIND_SHADER; }
        std::uint32_t GetID() const { return m_uiID; }
        void SetID(std::uint32_t uiID) { m_uiID = uiID; }

        std::uint32_t m_uiID = 0;
    };

    using NiMapArray = NiTPrimitiveArray<Map*>;
    using NiShaderMapArray = NiTPrimitiveArray<ShaderMap*>;

    // Nine empty slots, no shader maps, apply mode APPLY_MODULATE.
    NiTexturingProperty();
    // A base map (set 0, WRAP_S_WRAP_T, FILTER_BILERP) of a source texture
    // made from the image path with the default format preferences.
    explicit NiTexturingProperty(const char* pcImagePath);
    ~NiTexturingProperty() override;

    std::uint32_t Type() const override { return TEXTURING; }

    std::uint32_t GetApplyMode() const { return GetField(0x000E, 1); }
    void SetApplyMode(std::uint32_t eMode) { SetField(eMode, 0x000E, 1); }
    std::uint32_t GetDecalMapCount() const { return GetField(0x0FF0, 4); }
    bool GetMultiTexture() const { return GetBit(0x0001); }

    // The slots. Standard slots take their maps with SetMap; decals go
    // through SetDecalMap.
    const NiMapArray& GetMaps() const { return m_kMaps; }
    Map* GetMap(std::uint32_t uiIndex) const;
    Map* GetBaseMap() const { return GetMap(BASE_INDEX); }
    Map* GetGlowMap() const { return GetMap(GLOW_INDEX); }
    NiTexture* GetBaseTexture() const;
    // Deletes the previous base map (when it differs) and takes the new one.
    void SetBaseMap(Map* pkMap);
    void SetBaseTexture(NiTexture* pkTexture);
    void SetBaseClampMode(std::uint32_t eClamp);
    // Stores the map (taking it) without deleting what was there: the caller
    // has taken that one. A slot past the array grows it.
    void SetMap(std::uint32_t uiIndex, Map* pkMap);
    // Decal i at slot 8 + i; the previous decal there is deleted. False (the
    // map deleted) when a new decal would make more than MAX_DECALS.
    bool SetDecalMap(std::uint32_t uiDecal, Map* pkMap);
    Map* GetDecalMap(std::uint32_t uiDecal) const { return GetMap(DECAL_BASE + uiDecal); }

    // Shader maps by index; the previous map at the index is deleted.
    void SetShaderMap(std::uint32_t uiIndex, ShaderMap* pkMap);
    ShaderMap* GetShaderMap(std::uint32_t uiIndex) const;
    const NiShaderMapArray* GetShaderMaps() const { return m_pkShaderMaps; }

    // A counted object the resource layer attaches; clones share it.
    NiRefObject* GetSharedTag() const { return m_spSharedTag; }
    void SetSharedTag(NiRefObject* pkTag) { m_spSharedTag = pkTag; }

    // The map-name table: "Base" ... "Parallax", "Decal", "Shader".
    static const NiSharedString& GetMapName(std::uint32_t uiIndex);
    static bool GetMapIndexFromName(const NiSharedString& kName, std::uint32_t& uiIndex);
    // Viewer lines "%s = <mode name>" (or "%s = UNKNOWN!!!"), engine-allocated.
    static char* GetFilterModeText(const char* pcLabel, std::uint32_t eFilter);
    static char* GetClampModeText(const char* pcLabel, std::uint32_t eClamp);

    // Engine start-up and shut-down: the map names and the default property.
    static void InitClassData();
    static void ShutdownClassData();

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    // Bit 0 with a hint: set when the hint is a map, else set exactly when a
    // slot other than the base holds one.
    void UpdateMultiTextureBit(const Map* pkHint);
    void SetDecalCount(std::uint32_t uiCount) { SetField(uiCount, 0x0FF0, 4); }
    static Map* CopyMap(const Map* pkMap, std::uint32_t uiSlot);
    void DeleteMaps();

    NiMapArray m_kMaps;
    NiShaderMapArray* m_pkShaderMaps = nullptr;
    NiRefPtr<NiRefObject> m_spSharedTag;
};

using NiTexturingPropertyPtr = NiRefPtr<NiTexturingProperty>;
