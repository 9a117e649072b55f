#pragma once
// Client-database questions of the object code: which bricks of a smashed
// model drop and how heavily ("SmashableElements"), and whether an object
// template exists ("Objects"). Every lookup is a row request to the
// game-object interface.
#include <cstdint>
#include <vector>

// One brick of a model: its element id and its drop weight.
struct SmashableBrick {
    std::uint32_t elementId = 0;
    std::int32_t dropWeight = 0;
};

// Gives each brick the drop weight of its element ("SmashableElements"
// "dropWeight"; a brick whose element has no row keeps its own weight) and
// keeps the bricks whose weight is positive, in order. The weights are
// cached per element id for the process (resetCache empties the cache
// first), so each element costs one query. An empty list leaves the cache
// untouched.
std::vector<SmashableBrick> FilterSmashableBricks(std::vector<SmashableBrick> bricks, bool resetCache);

// True when table "Objects" has a row for the template.
bool HasObjectTemplate(std::int32_t templateId);
