// The renderer's entry points that take geometry: the default material and
// the draws that make the geometry's states current.
#include "engine/main/geometry.h"
#include "engine/main/renderer.h"

bool NiRenderer::ApplyDefaultMaterial(NiGeometry* pkGeometry) {
    // The geometry's material records are not there yet.
    return false;
}

bool NiRenderer::RenderTriShape(NiGeometry* pkGeometry) {
    if (!pkGeometry) {
        return false;
    }
    return OnRenderTriShape(pkGeometry);
}

bool NiRenderer::RenderTriStrips(NiGeometry* pkGeometry) {
    if (!pkGeometry) {
        return false;
    }
    return OnRenderTriStrips(pkGeometry);
}
