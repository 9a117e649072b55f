// A shadow click generator makes the shadow render clicks of the shadow
// generators the shadow manager takes on. The base dispatches each generator
// to the handler of its light's kind; concrete generators implement them.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/render_click.h"
#include "engine/main/shared_string.h"
#include "engine/main/tarray.h"

class NiShadowGenerator;

class NiShadowClickGenerator : public NiRefObject {
public:
    ~NiShadowClickGenerator() override;

    // The handlers of a generator by the kind of its light; their answers
    // are advisory.
    virtual bool HandleSpotLight(NiShadowGenerator* pkGenerator) = 0;
    virtual bool HandlePointLight(NiShadowGenerator* pkGenerator) = 0;
    virtual bool HandleDirectionalLight(NiShadowGenerator* pkGenerator) = 0;

    // Point lights (effect type 2, or 5 with an active generator) go to
    // HandlePointLight, directional ones (3 or 6) to HandleDirectionalLight,
    // spot lights (4 or 7) to HandleSpotLight; anything else (a generator
    // without light, an ambient light) to nothing.
    void DispatchShadowGenerator(NiShadowGenerator* pkGenerator);

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }
    const NiTObjectArray<NiShadowRenderClick>& GetShadowRenderClicks() const { return m_kRenderClicks; }
    // Keeps the click (counted) until the generator goes.
    void AddShadowRenderClick(NiShadowRenderClick* pkClick);

protected:
    NiShadowClickGenerator() = default;

    NiTObjectArray<NiShadowRenderClick> m_kRenderClicks;
    NiSharedString m_kName;
};

using NiShadowClickGeneratorPtr = NiRefPtr<NiShadowClickGenerator>;
