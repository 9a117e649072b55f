#pragma once
// Reading smashable chains and pet-taming build puzzles from the client
// database through the game-object interface (requests 5001 and 5030).
#include <cstdint>
#include <vector>

#include "objects/support/progress_records.h"

// The "SmashableChainIndex" row of the id and the "SmashableChain" rows of
// that chain. False (entry unchanged) when the index row is missing.
bool LoadSmashableChain(std::int32_t chainId, SmashableChainEntry& entry);
// Appends every "TamingBuildPuzzles" row whose "NPCKot" is the pet's
// template; the number appended.
std::size_t LoadTamingBuildPuzzles(std::int32_t petTemplate, std::vector<TamingBuildPuzzleRecord>& puzzles);
