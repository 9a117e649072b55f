#pragma once
// Seed inputs of the networking layer's fuzz targets, made with its writers.
#include <cstdint>
#include <vector>

// Inputs of the bit-stream fuzz target: a list of read operations followed by
// a stream written by the bit-stream writer, of the same length.
std::vector<std::vector<std::uint8_t>> BitStreamFuzzSeeds();

// Inputs of the fragment-reassembly fuzz target: split messages as the peer
// sends them, each fragment behind its u16 little-endian length, some in
// another order or repeated.
std::vector<std::vector<std::uint8_t>> FragmentFuzzSeeds();
