#include "resources/geometry/box_outline.h"

#include <algorithm>

#include "client/core/interface/interface_manager.h"
#include "client/core/requests/requests_10000.h"
#include "engine/main/alpha_property.h"
#include "engine/main/material_property.h"
#include "engine/main/screen_elements.h"
#include "engine/main/screen_elements_data.h"
#include "resources/geometry/primitive_meshes.h"
#include "resources/geometry/scene_requests.h"

namespace {

constexpr NiColorA kMarqueeVertexColour(0.0f, 1.0f, 0.0f, 0.3f);

void RemoveAllChildren(NiNode* node) {
    for (std::uint16_t i = 0; i < node->GetArrayCount(); ++i) node->DetachChildAt(i);
}

}  // namespace

BoxOutline::BoxOutline() : m_spNode(new NiNode(0)) { m_spNode->SetName(NiSharedString("box")); }

BoxOutline::~BoxOutline() { Clear(); }

void BoxOutline::Set(std::int32_t mode, const AxisAlignedBox& box, const NiColorA& colour) {
    Clear();
    m_renderMode = mode;
    m_box = box;
    m_colour = colour;
    BuildBoxMesh(m_spNode, box.m_min, box.m_max, colour, true);
    m_built = 1;
    Show(true);
}

void BoxOutline::SetBounds(const NiPoint3& min, const NiPoint3& max) {
    if (!m_built || (min == m_box.m_min && max == m_box.m_max)) return;
    Set(m_renderMode, AxisAlignedBox(min, max), m_colour);
}

void BoxOutline::SetColour(const NiColorA& colour) {
    if (!m_built) return;
    if (colour.r == m_colour.r && colour.g == m_colour.g && colour.b == m_colour.b && colour.a == m_colour.a)
        return;
    Set(m_renderMode, m_box, colour);
}

void BoxOutline::Show(bool flag) {
    if ((m_shown != 0) == flag || !m_built) return;
    m_shown = flag ? 1 : 0;
    if (flag) {
        PostAddToScene(m_spNode, kRenderFlags, static_cast<std::uint32_t>(m_renderMode));
    } else {
        PostRemoveFromScene(m_spNode);
    }
}

void BoxOutline::Clear() {
    Show(false);
    RemoveAllChildren(m_spNode);
    m_built = 0;
}

void BoxOutline::GetBounds(NiPoint3& min, NiPoint3& max) const {
    min = m_box.m_min;
    max = m_box.m_max;
}

SelectionMarquee::SelectionMarquee() : m_spNode(new NiNode(1)) {
    NiRefPtr<NiScreenElements> element =
        new NiScreenElements(new NiScreenElementsData(false, true, 0, 1, 1, 4, 1, 2, 1));
    element->SetName(NiSharedString("marquee"));
    const int polygon = element->Insert(4);
    element->SetRectangle(polygon, 0.0f, 0.0f, 0.0f, 0.0f);
    element->GetElementsData()->SetColors(polygon, kMarqueeVertexColour, kMarqueeVertexColour,
                                          kMarqueeVertexColour, kMarqueeVertexColour);
    NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetAlphaTesting(false);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    element->AttachProperty(alpha);
    NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
    material->SetAlpha(m_colour.a);
    material->SetEmittance(NiColor(1.0f, 1.0f, 1.0f));
    element->AttachProperty(material);
    m_spNode->AttachChild(element);
    m_spNode->UpdateProperties();
    m_spNode->Update(0.0f, true);
}

SelectionMarquee::~SelectionMarquee() { Hide(); }

void SelectionMarquee::Show(std::int32_t mode) {
    if (m_shown) return;
    m_shown = 1;
    PostAddToScene(m_spNode, kRenderFlags, static_cast<std::uint32_t>(mode));
}

void SelectionMarquee::Hide() {
    if (!m_shown) return;
    PostRemoveFromScene(m_spNode);
    m_shown = 0;
}

void SelectionMarquee::SetRect(const NiPoint2& cornerA, const NiPoint2& cornerB) {
    RenderMessage10039 screen;
    ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &screen);
    if (screen.m_width == 0 || screen.m_height == 0) return;
    const float width = static_cast<float>(screen.m_width);
    const float height = static_cast<float>(screen.m_height);
    const float x = std::min(cornerA.x, cornerB.x) / width;
    const float y = std::min(cornerA.y, cornerB.y) / height;
    const float w = std::max(cornerA.x, cornerB.x) / width - x;
    const float h = std::max(cornerA.y, cornerB.y) / height - y;
    auto* element = NiDynamicCast<NiScreenElements>(m_spNode->GetAt(0));
    if (element) element->SetRectangle(0, x, y, w, h);
}

void SelectionMarquee::ResetColour() {
    auto* element = NiDynamicCast<NiScreenElements>(m_spNode->GetAt(0));
    if (!element || !element->GetElementsData()) return;
    element->GetElementsData()->SetColors(0, kMarqueeVertexColour, kMarqueeVertexColour, kMarqueeVertexColour,
                                          kMarqueeVertexColour);
    element->UpdateProperties();
}
