// The camera record for tests and fuzz seeds: the camera part that follows
// the scene-object part, and a seed file holding a camera under a node.
#pragma once

#include "tools/nif/nif_fixture_writer.h"

#include <cstdint>
#include <vector>

struct NifCameraFields {
    std::uint16_t m_usReserved = 0;  // ignored by the reader
    float m_afFrustum[6] = {-0.5f, 0.5f, 0.25f, -0.25f, 0.5f, 50.0f};
    std::uint8_t m_ucOrtho = 0;
    float m_afPort[4] = {0.0f, 0.5f, 1.0f, 0.0f};
    float m_fLODAdjust = 3.0f;
    // Link ids of the two lists that the camera reads and drops.
    std::vector<std::uint32_t> m_kListA;
    std::vector<std::uint32_t> m_kListB;
};
void NifWriteCameraFields(NifRecordWriter& kRecord, const NifCameraFields& kFields);

// A node with a camera child (whose first list links the node back).
std::vector<std::uint8_t> NifBuildCameraSeedFile(std::uint32_t uiVersion);
