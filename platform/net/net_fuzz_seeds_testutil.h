#pragma once
// Seed inputs of the networking layer's fuzz targets, made with its writers.
#include <cstdint>
#include <vector>

// Inputs of the bit-stream fuzz target: a list of read operations followed by
// a stream written by the bit-stream writer, of the same length.
std::vector<std::vector<std::uint8_t>> BitStreamFuzzSeeds();
