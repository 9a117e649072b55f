// Writes KFM files (the binary form of any version from 1.2.0.0 to 2.2.0.0
// and the text form) from a model, for test fixtures and fuzz seeds. The
// engine itself only reads KFM files.
#pragma once

#include "engine/animation/kfm_model.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct KfmWriteOptions {
    std::uint32_t m_uiVersion = NiKFMModel::BINARY_VERSION;
    // Files from 1.2.6.0 on carry it; 0 writes the other byte order.
    std::uint8_t m_ucLittleEndian = 1;
    // Files before 1.2.3.0: prefixes written as default paths (and left
    // out of the names written after them).
    std::string m_kDefaultModelPath;
    std::string m_kDefaultKFPath;
};

// The binary form; names and ids as the model holds them.
std::vector<unsigned char> KfmWriteBinary(const NiKFMModel& kModel, const KfmWriteOptions& kOptions = {});
// The text form (header version 1.1.0.0); blend and morph transitions,
// chains as intermediate ids, groups with their priorities.
std::vector<unsigned char> KfmWriteText(const NiKFMModel& kModel);

// Seed files of the KFM reader's fuzz target.
std::vector<std::pair<std::string, std::vector<unsigned char>>> KfmBuildSeedFiles();
// The model the seeds are written from: sequences 1 (walk.kf index 0), 2
// (walk.kf index 1) and 3 (run.kf), a blend from 1 to 2 at "end"/"start", a
// morph from 2 to 1, a chain from 1 to 3 through 2, the default cross-fade
// from 3 to 1, and one group of two members.
NiKFMModelPtr KfmBuildSampleModel();
