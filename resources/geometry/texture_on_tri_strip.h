#pragma once
// A texture stretched along a ribbon of points on the ground or in the air
// (paths, borders, single quads). The texture loads through the resource
// manager; the strip repeats it about once every 6 units and is shown by
// posting render requests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/geometry_kinds.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/node.h"
#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/texturing_property.h"

class ResMgrMessage11000;

class TextureOnTriStrip : public NiRefObject {
public:
    TextureOnTriStrip();
    ~TextureOnTriStrip() override;
    TextureOnTriStrip(const TextureOnTriStrip&) = delete;
    TextureOnTriStrip& operator=(const TextureOnTriStrip&) = delete;

    // Points in pairs (even: first edge, odd: second edge). Only when not shown.
    void Show(std::int32_t mode, const std::vector<NiPoint3>& points, const std::string& texturePath,
              const NiColorA& colour);
    // A square of side size around centre facing along normal.
    void ShowQuad(std::int32_t mode, float size, const NiPoint3& centre, const NiPoint3& normal,
                  const std::string& texturePath, const NiColorA& colour);
    // Out of the scene and back to not shown; the texture (and a pending load) stay.
    void Clear();
    void SetHidden(bool flag);

    // The load's completion (main thread); its context names the object.
    static void OnTextureLoaded(ResMgrMessage11000* request);
    static bool IsLive(const TextureOnTriStrip* strip);

    NiNode* GetNode() const { return m_spNode; }
    NiTriStrips* GetStrip() const { return m_pkStrip; }
    NiTexturingProperty* GetTexturing() const { return m_spTexturing; }
    std::uint32_t GetPendingRequest() const { return m_pendingRequest; }
    const std::vector<NiPoint3>& GetPoints() const { return m_points; }
    const std::vector<NiPoint2>& GetTexCoords() const { return m_texCoords; }
    bool IsShown() const { return m_shown != 0; }

    // The texture repeats about once along this many units.
    static constexpr float kRepeatLength = 6.0f;
    static constexpr std::uint32_t kRenderFlags = 10;

private:
    void ComputeTexCoords();
    void BuildQuad(float size, const NiPoint3& centre, const NiPoint3& normal);
    void Refresh();
    void RequestTexture();
    void Rebuild();
    NiRefPtr<NiTriStrips> BuildStrip();

    std::uint8_t m_shown = 0;
    std::int32_t m_renderMode = 1;
    NiRefPtr<NiNode> m_spNode;
    NiRefPtr<NiTexturingProperty> m_spTexturing;
    std::uint32_t m_pendingRequest = 0xFFFFFFFF;
    NiTriStrips* m_pkStrip = nullptr;  // owned by the node
    std::vector<NiPoint3> m_points;
    std::vector<NiPoint2> m_texCoords;  // one per point, until handed to the strip
    std::string m_texturePath;
    NiColorA m_colour{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t m_renderFlags = kRenderFlags;
    std::uint8_t m_hidden = 0;
};
