#pragma once
// Seed inputs of the game-message fuzz targets, made with the messages' own
// writers.
#include <cstdint>
#include <vector>

class UIValue;

// Inputs of the body fuzz target: a message id (u16, little-endian), then a
// body that the message's Serialize wrote.
std::vector<std::vector<std::uint8_t>> GameMessageBodyFuzzSeeds();

// Inputs of the UI fuzz target: UI value trees that messages' toGFx wrote,
// in the byte form that the target decodes:
//   tag byte (its value modulo 8): 0 undefined, 1 null, 2 boolean (one byte,
//   bit 0), 3 number (eight bytes, a little-endian double), 4 narrow text (u8
//   length, bytes), 5 wide text (u8 length in units, two bytes per unit,
//   little-endian), 6 object (u8 member count, then per member a u8 name
//   length, the name's bytes and the member's value), 7 array (u8 element
//   count, then the elements).
std::vector<std::vector<std::uint8_t>> GameMessageUiFuzzSeeds();

// Inputs of the container fuzz target: a selector byte (container kind in
// bits 0-6, bit 7 for a 32-bit count) and a container its writer wrote.
std::vector<std::vector<std::uint8_t>> GameMessageContainerFuzzSeeds();

// The byte form above of a value (members in name order; texts and counts
// longer than 255 are cut).
void EncodeUiValueTree(const UIValue& value, std::vector<std::uint8_t>& out);
