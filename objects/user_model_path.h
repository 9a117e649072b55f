#pragma once
// Where the assets of a model that a player built are kept, by model id.
#include <cstdint>
#include <string>

// "BrickModels\UserMade\" + the id modulo 1000 in three digits + "\" + the id
// in twenty digits (leading zeros); the caller adds the file extension.
std::string GetUserModelBasePath(std::uint64_t modelId);
