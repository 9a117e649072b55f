// Record writers of collision data and its bounding volumes, for tests and
// fuzz seeds.
#pragma once

#include "tools/nif/nif_fixture_writer.h"

#include <cstdint>
#include <vector>

// Volume records: the 32-bit type tag, then the kind's fields.
std::vector<std::uint8_t> NifSphereVolume(const NifFixtureWriter& kFile, const float afCenter[3],
                                          float fRadius);
std::vector<std::uint8_t> NifBoxVolume(const NifFixtureWriter& kFile, const float afCenter[3],
                                       const float afExtent[3]);
std::vector<std::uint8_t> NifCapsuleVolume(const NifFixtureWriter& kFile, const float afCenter[3],
                                           const float afAxis[3], float fExtent, float fRadius);
std::vector<std::uint8_t> NifHalfSpaceVolume(const NifFixtureWriter& kFile, const float afNormal[3],
                                             float fConstant, const float afCenter[3]);
// Any tag followed by raw floats (the old tag 3, unknown tags).
std::vector<std::uint8_t> NifTaggedVolume(const NifFixtureWriter& kFile, std::int32_t iTag,
                                          const std::vector<float>& kFloats);
std::vector<std::uint8_t> NifUnionVolume(const NifFixtureWriter& kFile,
                                         const std::vector<std::vector<std::uint8_t>>& kChildren);

// A collision-data record: the object part of old files, the scene-object
// link, both modes and the volume when one is given (empty: none).
std::vector<std::uint8_t> NifWriteCollisionData(const NifFixtureWriter& kFile, std::uint32_t uiSceneLink,
                                                std::uint32_t uiPropagation, std::uint32_t uiCollision,
                                                const std::vector<std::uint8_t>& kVolume);
