#pragma once
// Feedback drawn by the brick-building mode: BoxOutline, a coloured wire box
// around a selection or a model, rebuilt when its box or colour changes; and
// SelectionMarquee, the translucent green rectangle shown in screen space
// while the player drags a selection.
#include <cstdint>

#include "client/core/records/axis_aligned_box.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_point2.h"
#include "engine/main/node.h"
#include "engine/main/ref_ptr.h"

class BoxOutline {
public:
    BoxOutline();
    ~BoxOutline();
    BoxOutline(const BoxOutline&) = delete;
    BoxOutline& operator=(const BoxOutline&) = delete;

    // Rebuilds the outline of box in colour and shows it.
    void Set(std::int32_t mode, const AxisAlignedBox& box, const NiColorA& colour);
    // Rebuild only when built and something changed (exact comparison).
    void SetBounds(const NiPoint3& min, const NiPoint3& max);
    void SetColour(const NiColorA& colour);
    // Posts the add or remove request when the state changes (built only).
    void Show(bool flag);
    void Clear();
    void GetBounds(NiPoint3& min, NiPoint3& max) const;

    NiNode* GetNode() const { return m_spNode; }
    bool IsBuilt() const { return m_built != 0; }
    bool IsShown() const { return m_shown != 0; }

    static constexpr std::uint32_t kRenderFlags = 11;

private:
    std::int32_t m_renderMode = 0;
    std::uint8_t m_built = 0;
    std::uint8_t m_shown = 0;
    NiRefPtr<NiNode> m_spNode;
    AxisAlignedBox m_box;
    NiColorA m_colour{0.0f, 0.0f, 0.0f, 0.0f};
};

class SelectionMarquee {
public:
    SelectionMarquee();
    ~SelectionMarquee();
    SelectionMarquee(const SelectionMarquee&) = delete;
    SelectionMarquee& operator=(const SelectionMarquee&) = delete;

    void Show(std::int32_t mode);
    void Hide();
    // Corners in screen pixels, in any order; the rectangle is kept in
    // normalised screen coordinates. Nothing changes while the render
    // interface reports no screen size.
    void SetRect(const NiPoint2& cornerA, const NiPoint2& cornerB);
    void ResetColour();

    NiNode* GetNode() const { return m_spNode; }
    bool IsShown() const { return m_shown != 0; }

    static constexpr std::uint32_t kRenderFlags = 16;

private:
    std::uint8_t m_shown = 0;
    NiRefPtr<NiNode> m_spNode;
    NiColorA m_colour{0.0f, 0.8f, 0.0f, 0.3f};
};
