#pragma once
// A model's footprint: the model seen from straight below, rendered once
// into a texture and shown under it (for example under a model being placed
// on a property). This object holds the footprint, makes its bottom-up camera
// and renders the model into a texture; putting the pieces together (and the
// quad that shows the texture) is the zone and level code's.
#include <cstdint>

#include "client/core/records/axis_aligned_box.h"
#include "engine/main/av_object.h"
#include "engine/main/camera.h"
#include "engine/main/ni_color.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/texturing_property.h"
#include "resources/geometry/scene_geometry_gen.h"

class NiMaterial;

class ModelFootprint : public SceneGeometryGen {
public:
    ModelFootprint();
    ~ModelFootprint() override;

    void SetSource(NiAVObject* source) { m_spSource = source; }
    NiAVObject* GetSource() const { return m_spSource; }

    // A camera 50 units below the model's lowest point looking up at it, with
    // an orthographic view of the bounds (in the model's own space). Empty
    // bounds, or no source, give the camera unconfigured.
    NiRefPtr<NiCamera> MakeBottomUpCamera(const AxisAlignedBox& modelBounds) const;
    // Renders a prepared copy of the source through the camera into a new
    // 512 x 512 texture (colour rgb as diffuse, alpha as emissive grey); the
    // result carries it as its base texture, or no texture on failure.
    NiRefPtr<NiTexturingProperty> RenderModelToTextureProp(NiCamera* camera,
                                                           const AxisAlignedBox& modelBounds,
                                                           const NiColorA& colour) const;

    static constexpr std::int32_t kRenderFlags = 34;
    static constexpr std::uint32_t kTextureSize = 512;
    static constexpr float kCameraDistance = 50.0f;

private:
    NiRefPtr<NiAVObject> m_spSource;
};

// Writes the fade and glint-height attributes and makes the footprint
// material active on every geometry object below root.
void ApplyFootprintMaterial(NiAVObject* root, float glintHeight);

// The render interface's game material of a kind (variant 0), or null. The
// render interface sits above this module and installs its table here.
using GameMaterialSource = NiMaterial* (*)(std::int32_t kind);
void SetGameMaterialSource(GameMaterialSource source);
inline constexpr std::int32_t kFootprintMaterialKind = 21;
