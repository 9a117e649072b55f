#include "resources/geometry/texture_on_tri_strip.h"

#include <cmath>
#include <set>

#include "client/core/log/logger.h"
#include "client/core/records/game_extra_data.h"
#include "client/core/requests/requests_11000.h"
#include "resources/geometry/scene_requests.h"
#include "resources/geometry/texture_requests.h"

namespace {

// Every live strip, so that a late completion can tell whether its object is gone.
std::set<const TextureOnTriStrip*>& LiveStrips() {
    static std::set<const TextureOnTriStrip*> live;
    return live;
}

// The game's extra data, owned by the node it hangs on.
class OwnedGameExtraData : public NiNodeOwnedObject {
public:
    NiRefPtr<GameExtraData> m_spData = new GameExtraData;
};

NiPoint3 StripUnit(NiPoint3 v) {
    v.Unitize();
    return v;
}

}  // namespace

TextureOnTriStrip::TextureOnTriStrip() : m_spNode(new NiNode(1)) { LiveStrips().insert(this); }

TextureOnTriStrip::~TextureOnTriStrip() {
    LiveStrips().erase(this);
    Clear();
    if (m_pendingRequest != kNoLoadRequest) CancelTextureLoad(m_pendingRequest);
}

bool TextureOnTriStrip::IsLive(const TextureOnTriStrip* strip) { return LiveStrips().count(strip) != 0; }

void TextureOnTriStrip::Show(std::int32_t mode, const std::vector<NiPoint3>& points,
                             const std::string& texturePath, const NiColorA& colour) {
    if (m_shown) return;
    m_shown = 1;
    m_renderMode = mode;
    m_points = points;
    m_texturePath = texturePath;
    m_colour = colour;
    ComputeTexCoords();
    Refresh();
}

void TextureOnTriStrip::ShowQuad(std::int32_t mode, float size, const NiPoint3& centre,
                                 const NiPoint3& normal, const std::string& texturePath,
                                 const NiColorA& colour) {
    if (m_shown) return;
    m_shown = 1;
    m_renderMode = mode;
    m_texturePath = texturePath;
    m_colour = colour;
    BuildQuad(size, centre, normal);
    Refresh();
}

void TextureOnTriStrip::Clear() {
    PostRemoveFromScene(m_spNode);
    for (std::uint16_t i = 0; i < m_spNode->GetArrayCount(); ++i) m_spNode->DetachChildAt(i);
    m_texCoords.clear();
    m_points.clear();
    m_pkStrip = nullptr;
    m_shown = 0;
}

void TextureOnTriStrip::SetHidden(bool flag) {
    m_hidden = flag ? 1 : 0;
    if (m_pkStrip) m_pkStrip->SetAppCulled(flag);
}

void TextureOnTriStrip::ComputeTexCoords() {
    m_texCoords.assign(m_points.size(), NiPoint2(0.0f, 0.0f));
    if (m_points.empty()) return;
    std::vector<float> cumulative{0.0f};
    for (std::size_t i = 2; i < m_points.size(); i += 2)
        cumulative.push_back(cumulative.back() + (m_points[i] - m_points[i - 2]).Length());
    const float length = cumulative.back();
    const float repeats = std::trunc(length / kRepeatLength);
    // A ribbon of length 0 has no scale: its texture is not repeated (u = 0).
    const float scale = length > 0.0f ? repeats / length : 0.0f;
    for (std::size_t k = 0; k < cumulative.size(); ++k) {
        m_texCoords[2 * k] = NiPoint2(cumulative[k] * scale, 0.0f);
        if (2 * k + 1 < m_points.size()) m_texCoords[2 * k + 1] = NiPoint2(cumulative[k] * scale, 1.0f);
    }
}

void TextureOnTriStrip::BuildQuad(float size, const NiPoint3& centre, const NiPoint3& normal) {
    NiPoint3 n = normal;
    if (n.Unitize() == 0.0f) n = NiPoint3(0.0f, 1.0f, 0.0f);
    const float ax = std::fabs(n.x);
    const float ay = std::fabs(n.y);
    const float az = std::fabs(n.z);
    NiPoint3 axis;
    if (ay > ax) {
        axis = ax <= az ? NiPoint3(1.0f, 0.0f, 0.0f) : NiPoint3(0.0f, 0.0f, 1.0f);
    } else {
        axis = ay <= az ? NiPoint3(0.0f, 1.0f, 0.0f) : NiPoint3(0.0f, 0.0f, 1.0f);
    }
    const NiPoint3 perp = StripUnit(n.Cross(axis));
    const NiPoint3 u = perp * (size / 2.0f);
    const NiPoint3 w = StripUnit(u.Cross(n)) * (size / 2.0f);
    m_points = {centre - u - w, centre - u + w, centre + u - w, centre + u + w};
    m_texCoords = {NiPoint2(0, 0), NiPoint2(0, 1), NiPoint2(1, 0), NiPoint2(1, 1)};
}

void TextureOnTriStrip::Refresh() {
    if (m_spTexturing) {
        Rebuild();
    } else if (m_pendingRequest == kNoLoadRequest) {
        RequestTexture();
    }
}

void TextureOnTriStrip::RequestTexture() {
    m_pendingRequest = RequestTextureLoad(m_texturePath, &TextureOnTriStrip::OnTextureLoaded, this);
}

void TextureOnTriStrip::OnTextureLoaded(ResMgrMessage11000* request) {
    auto* strip = static_cast<TextureOnTriStrip*>(request ? request->m_context : nullptr);
    if (!IsLive(strip)) {
        Logger::Get()->LogChannel(5, kLogChannelResource,
                                  u"Attempting To Call DELETED TextureOnTriStrip Callback!");
        return;
    }
    NiTexturingProperty* texturing = LoadedTexturing(request);
    if (!texturing) return;
    if (request->m_requestId == strip->m_pendingRequest) {
        strip->m_spTexturing = texturing;
        strip->m_pendingRequest = kNoLoadRequest;
    }
    if (strip->m_spTexturing) strip->Rebuild();
}

void TextureOnTriStrip::Rebuild() {
    PostRemoveFromScene(m_spNode);
    for (std::uint16_t i = 0; i < m_spNode->GetArrayCount(); ++i) m_spNode->DetachChildAt(i);
    NiRefPtr<NiTriStrips> strip = BuildStrip();
    m_pkStrip = strip;
    if (!strip) return;
    m_spNode->AttachChild(strip);
    strip->SetAppCulled(m_hidden != 0);
    m_spNode->UpdateProperties();
    m_spNode->Update(0.0f, true);
    m_spNode->SetOwnedObject(new OwnedGameExtraData);
    PostAddToScene(m_spNode, static_cast<std::uint32_t>(m_renderFlags),
                   static_cast<std::uint32_t>(m_renderMode));
}

NiRefPtr<NiTriStrips> TextureOnTriStrip::BuildStrip() {
    const std::size_t n = m_points.size();
    // Fewer than 3 points make no triangle; 16-bit indices reach 65535 points.
    if (n < 3 || n > 0xFFFF) return nullptr;
    const std::vector<NiColorA> colours(n, m_colour);
    std::vector<std::uint16_t> indices(n);
    for (std::size_t i = 0; i < n; ++i) indices[i] = static_cast<std::uint16_t>(i);
    const std::uint16_t stripLength = static_cast<std::uint16_t>(n);
    const NiPoint2* texture = m_texCoords.size() == n ? m_texCoords.data() : nullptr;
    NiRefPtr<NiTriStrips> strip = new NiTriStrips(new NiTriStripsData(
        static_cast<std::uint16_t>(n), m_points.data(), nullptr, colours.data(), texture, texture ? 1 : 0, 0,
        static_cast<std::uint16_t>(n - 2), 1, &stripLength, indices.data()));
    // The coordinates stay with the object too, so that a later rebuild
    // (a second completion) still textures the strip.
    strip->AttachProperty(m_spTexturing);
    return strip;
}
