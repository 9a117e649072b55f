// The committed seeds of the connectivity fuzz target, written with the
// target's own byte layout. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a
// layout change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BKR/Source/Connectivity/connectivity_fuzz_format.h"
#include "BKR/Source/Foundation/foundation_testutil.h"

namespace Orvo {
namespace {

void PlanarSeed(fuzz::ByteWriter& w, std::uint32_t subtype, std::uint32_t width, std::uint32_t height) {
    w.U8(0);
    w.U8(subtype);
    w.U16(width);
    w.U16(height);
    if (subtype == 22 || subtype == 23) {
        w.U8(2);
        // A knob with capacity 1 and a pin, in group 1.
        w.U8(0), w.U8(1), w.U32(0), w.U8(1);
        w.U8(9), w.U8(4), w.U32(0x20), w.U8(1);
    } else {
        w.U8(0);
    }
}

void GridPlacement(fuzz::ByteWriter& w, std::uint32_t quarter, int gx, int gz, std::uint32_t fx = 0) {
    w.U8(0);
    w.U8(quarter);
    w.U8(static_cast<std::uint8_t>(gx));
    w.U8(static_cast<std::uint8_t>(gz));
    w.U8(fx);
    w.U8(0);
    w.U8(0);
}

void FreePlacement(fuzz::ByteWriter& w, float ax, float ay, float az, float angle, float tx, float ty,
                   float tz) {
    w.U8(1);
    for (float f : {ax, ay, az, angle, tx, ty, tz}) w.F32(f);
}

void Ray(fuzz::ByteWriter& w) {
    for (float f : {0.8f, 10.0f, 0.8f, 0.0f, -1.0f, 0.0f, 400.0f}) w.F32(f);
}

std::string Bytes(const fuzz::ByteWriter& w) { return std::string(w.bytes.begin(), w.bytes.end()); }

void Compare(const char* fileName, const std::string& bytes) {
    test::ExpectCommittedSeed(
        std::filesystem::path(ZAT_SOURCE_DIR) / "BKR/Source/Connectivity/bkr_connectivity_fuzz_corpus",
        fileName, bytes);
}

TEST(ConnectivityFuzzSeeds, MatchTheLayout) {
    {
        fuzz::ByteWriter w;
        PlanarSeed(w, 3, 4, 4);
        PlanarSeed(w, 12, 4, 4);
        GridPlacement(w, 0, 0, 0);
        GridPlacement(w, 0, 0, 0);
        Ray(w);
        Compare("brick_on_brick.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        PlanarSeed(w, 3, 8, 8);
        PlanarSeed(w, 18, 2, 2);
        GridPlacement(w, 0, 0, 0);
        GridPlacement(w, 1, 2, 1, 40);
        Ray(w);
        Compare("round_plate_turned.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        PlanarSeed(w, 23, 4, 2);
        PlanarSeed(w, 22, 2, 4);
        GridPlacement(w, 0, 0, 0);
        FreePlacement(w, 0, 1, 0, 0.5f, 0.4f, 0.0f, 0.4f);
        Ray(w);
        Compare("custom_turned.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        w.U8(1), w.U8(3), w.U8(8), w.F32(0.5f);
        w.U8(1), w.U8(17), w.U8(24), w.F32(1.0f);
        GridPlacement(w, 0, 0, 0);
        FreePlacement(w, 0, 1, 0, 3.1415927f, 1.5f, 0.0f, 0.37f);
        Ray(w);
        Compare("gears.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        w.U8(2), w.U8(2), w.F32(1.6f), w.U8(0);
        w.U8(2), w.U8(5), w.F32(0.8f), w.U8(1);
        GridPlacement(w, 0, 0, 0);
        FreePlacement(w, 0, 1, 0, 0.0f, 0.0f, 0.4f, 0.0f);
        Ray(w);
        Compare("axles.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        w.U8(4), w.U8(1), w.F32(2.0f), w.U8(6), w.F32(0.5f), w.F32(3.0f), w.F32(0.25f);
        w.U8(4), w.U8(0), w.F32(0.0f), w.U8(0), w.F32(0.0f), w.F32(0.0f), w.F32(0.0f);
        GridPlacement(w, 0, 0, 0);
        FreePlacement(w, 0, 1, 0, 0.0f, 0.0f, 0.81f, 0.0f);
        Ray(w);
        Compare("slider_pin.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        w.U8(7), w.U8(2), w.U8(2), w.F32(-0.5f), w.F32(0.5f), w.F32(-1.0f), w.F32(1.0f);
        w.U8(7), w.U8(3), w.U8(0), w.F32(0.0f), w.F32(0.0f), w.F32(0.0f), w.F32(0.0f);
        GridPlacement(w, 0, 0, 0);
        FreePlacement(w, 0, 1, 0, 0.4f, 0.0f, 0.0f, 0.0f);
        Ray(w);
        Compare("hinges.bin", Bytes(w));
    }
    {
        fuzz::ByteWriter w;
        w.U8(5), w.U8(20), w.U8(0);
        w.U8(5), w.U8(21), w.U8(0);
        GridPlacement(w, 0, 0, 0);
        GridPlacement(w, 0, 5, 0);
        Ray(w);
        Compare("fixed.bin", Bytes(w));
    }
}

}  // namespace
}  // namespace Orvo
