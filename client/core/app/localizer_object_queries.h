#pragma once
// The game-object questions behind the localizer's PlayerName and TargetName
// tokens: an object's name (game message GetName) and the selection target
// of the object the player controls (GetPlayersTargetForSelection), each
// carried to the object by a MessageEvent dispatched to the game-object
// interface. An object nobody answers for has an empty name and no target.
#include <cstdint>
#include <string>

std::u16string AskObjectName(std::uint64_t objectId);
std::uint64_t AskPlayersTargetForSelection(std::uint64_t objectId);

// Hands both to Localizer::Get(); Remove takes them back (the tokens then
// stay empty).
void InstallLocalizerObjectQueries();
void RemoveLocalizerObjectQueries();
