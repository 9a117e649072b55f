// A render view that covers its viewport with one screen-filling quad: it
// sets screen-space camera data and offers the quad as its visible set. All
// such views share one quad (made by the first view, forgotten with the
// last); each view dresses it with its own properties and effects before
// offering it.
#pragma once

#include "engine/main/dynamic_effect.h"
#include "engine/main/property.h"
#include "engine/main/render_view.h"
#include "engine/main/screen_elements.h"

#include <cstdint>

class NiScreenFillingRenderView : public NiRenderView {
public:
    static const NiRTTI ms_RTTI;

    NiScreenFillingRenderView();
    ~NiScreenFillingRenderView() override;

    const NiRTTI* GetRTTI() const override { return &ms_RTTI; }
    // Screen-space camera data for the viewport.
    void SetupCamera(const NiRect<float>& kViewport) override;
    // The shared quad, with this view's properties and effects.
    void ComputeVisibleSet() override;

    // Properties (counted) and effects (counted) the quad is drawn with.
    void AttachProperty(NiProperty* pkProperty);
    void DetachAllProperties();
    void AttachEffect(NiDynamicEffect* pkEffect);
    void DetachAllEffects();

    // The shared quad (null when no view exists).
    static NiScreenElements* GetScreenFillingQuad();

private:
    // Puts this view's properties and effects on the shared quad.
    void DressQuad();

    NiTPointerList<NiPropertyPtr> m_kProperties;
    NiTPointerList<NiDynamicEffectPtr> m_kEffects;
    bool m_bChanged = true;
};

using NiScreenFillingRenderViewPtr = NiRefPtr<NiScreenFillingRenderView>;
