// Questions about object templates that components and UI code ask in many
// places, answered by the game-object interface from the client database.
// The texts are the raw database values (not localised). Every failure gives
// the empty result; nothing is logged.
#pragma once

#include <cstdint>
#include <string>

// The package type (0 to 3) of the template's package component (type 53),
// from the "packageType" column of "PackageComponent"; -1 when the template
// has no such component, the row is missing or the value is out of range.
std::int32_t GetPackageType(std::int32_t kot);

// The template's "description" in "Objects"; empty when there is none.
std::u16string GetObjectDescription(std::int32_t kot);

// The template's "displayName" (with displayName set; an empty one stays
// empty) or "name" in "Objects"; empty when there is none.
std::u16string GetObjectName(std::int32_t kot, bool displayName);
