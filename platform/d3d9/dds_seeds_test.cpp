// The committed seeds of the DDS fuzz target are files of this layer's own
// DDS writer. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include "platform/d3d9/dds_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace d3d9;

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> DdsSeeds() {
    struct Seed {
        const char* pcName;
        D3DRESOURCETYPE eType;
        D3DFORMAT eFormat;
        UINT uiSide;
        UINT uiDepth;
        UINT uiLevels;
    };
    const Seed akSeeds[] = {
        {"dxt1_mips.dds", D3DRTYPE_TEXTURE, D3DFMT_DXT1, 8, 1, 4},
        {"dxt5.dds", D3DRTYPE_TEXTURE, D3DFMT_DXT5, 4, 1, 1},
        {"argb_mips.dds", D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, 4, 1, 3},
        {"l8.dds", D3DRTYPE_TEXTURE, D3DFMT_L8, 2, 1, 1},
        {"v8u8.dds", D3DRTYPE_TEXTURE, D3DFMT_V8U8, 2, 1, 1},
        {"cube_dxt3.dds", D3DRTYPE_CUBETEXTURE, D3DFMT_DXT3, 4, 1, 1},
        {"volume_rgb565.dds", D3DRTYPE_VOLUMETEXTURE, D3DFMT_R5G6B5, 4, 2, 2},
    };
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> kOut;
    for (const Seed& kSeed : akSeeds) {
        DDSImage kImage;
        kImage.eType = kSeed.eType;
        kImage.eFormat = kSeed.eFormat;
        kImage.uiWidth = kImage.uiHeight = kSeed.uiSide;
        kImage.uiDepth = kSeed.uiDepth;
        kImage.uiLevels = kSeed.uiLevels;
        const std::uint64_t uiBytes = DDSFaceBytes(kImage) * (kSeed.eType == D3DRTYPE_CUBETEXTURE ? 6 : 1);
        std::vector<std::uint8_t> kPixels(uiBytes);
        for (std::size_t i = 0; i < kPixels.size(); ++i) kPixels[i] = static_cast<std::uint8_t>(i * 13);
        kOut.emplace_back(kSeed.pcName, WriteDDS(kImage, kPixels));
    }
    return kOut;
}

TEST(D3D9DdsSeeds, CommittedSeedsAreTheWritersOutput) {
    const std::filesystem::path kFolder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "platform/d3d9/dds_image_fuzz_corpus";
    const bool bWrite = std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& [kName, kBytes] : DdsSeeds()) {
        ASSERT_FALSE(kBytes.empty()) << kName;
        DDSImage kImage;
        EXPECT_TRUE(ReadDDSHeader(kBytes.data(), kBytes.size(), kImage)) << kName;
        if (bWrite) {
            std::filesystem::create_directories(kFolder);
            std::ofstream(kFolder / kName, std::ios::binary)
                .write(reinterpret_cast<const char*>(kBytes.data()),
                       static_cast<std::streamsize>(kBytes.size()));
        }
        std::ifstream kFile(kFolder / kName, std::ios::binary);
        const std::vector<std::uint8_t> kCommitted((std::istreambuf_iterator<char>(kFile)), {});
        EXPECT_EQ(kCommitted, kBytes) << kName;
    }
}

}  // namespace
