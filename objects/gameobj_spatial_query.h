#pragma once
// What the game-object interface's sphere query (request 5002) needs of the
// physics layer, and the count its request 5039 answers.
#include <cstdint>
#include <set>

#include "engine/main/ni_point3.h"

class PeWorld;

// Collects the ids of the objects whose shapes lie in the sphere: world,
// centre, radius, filter, collision mask, word, result.
using SphereQueryFunction = void (*)(PeWorld* world, const NiPoint3& centre, float radius,
                                     std::uint32_t filter, std::uint32_t mask, std::uint32_t word,
                                     std::set<std::uint64_t>& result);

// The physics layer installs its sphere query here; without one the query
// finds nothing.
void SetPhysicsSphereQuery(SphereQueryFunction query);
SphereQueryFunction GetPhysicsSphereQuery();

// The process-wide count of objects that announced they are ready for
// updates; the component kind that tracks it raises and lowers it.
std::uint32_t& ReadyForUpdatesCount();
