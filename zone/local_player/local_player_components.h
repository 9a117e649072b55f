#pragma once
// The components that only the local player's character carries (no template
// lists them), made in code while the object is created and ahead of its
// template's components, and the notice that tells the game-object interface
// which object is the local character.
#include <cstddef>

#include "client/core/requests/requests_11000.h"
#include "objects/zat_component_list.h"

class ZatGameObj;

// The is-local-player flag's place among the object-load request's six flags.
inline constexpr std::size_t kLocalPlayerRequestFlag = 0;

bool IsLocalPlayerRequest(const ResMgrRequest11005& request);

// Does nothing unless the request is for the local player. Otherwise appends
// the local player's components for `object` (each made with component id -1)
// to `components` in their fixed order, then sends MsgSetActiveLocalCharacterID
// with the request's object id, addressed to that object, to the game-object
// interface and waits for it to be handled; the answer is not used.
// The list owns what was appended. Running out of engine heap throws
// std::bad_alloc; the components made until then stay in the list.
void CreateLocalPlayerComponents(ZatGameObj* object, ZatComponentList& components,
                                 const ResMgrRequest11005& request);
