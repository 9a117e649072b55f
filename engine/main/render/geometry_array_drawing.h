// Free helpers of the frame drawing: cull a scene into a geometry array and
// draw such an array through the renderer's accumulator (or at once when the
// renderer has none).
#pragma once

#include <cstdint>

class NiAVObject;
class NiCamera;
class NiCullingProcess;
class NiVisibleArray;

// Hands the whole array to the accumulator, or draws each geometry in index
// order without one. The array's count; 0 without a renderer.
std::uint32_t NiDrawGeometryArray(NiVisibleArray& kArray);
// The same inside an accumulator pass opened with the camera. The array's
// count; 0 without a renderer or a camera.
std::uint32_t NiDrawGeometryArrayWithCamera(NiCamera* pkCamera, NiVisibleArray& kArray);
// Sets the renderer's camera and lets the culling process append the visible
// geometry of the scene (the array emptied first when bResetArray). The
// number appended by this call; 0 without a renderer, camera, scene or
// culling process.
std::uint32_t NiCullSceneToArray(NiCamera* pkCamera, NiAVObject* pkScene, NiCullingProcess* pkCuller,
                                 NiVisibleArray& kArray, bool bResetArray);
