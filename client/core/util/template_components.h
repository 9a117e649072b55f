// Which components an object template has, asked of the game-object
// interface (GameObjLookupRequest, 5028), and the build templates the
// inventory knows by number.
#pragma once

#include <cstdint>

// The component id of the given type that the template has; false (and
// componentId untouched) when the request is not handled or the template has
// no component of that type.
bool TemplateHasComponent(std::uint32_t kot, std::uint32_t componentType, std::uint32_t* componentId);
// TemplateHasComponent(kot, 13).
bool TemplateHasComponent13(std::uint32_t kot);
// Whether the template has a component of type 112, 113 or 114.
bool TemplateHasComponent112To114(std::uint32_t kot);

// True for exactly the 15 template numbers of the build items: 6900, 6901,
// 6902, 6904, 6910, 6915 and 7714 to 7722.
bool IsListedBuildTemplate(std::uint32_t kot);
