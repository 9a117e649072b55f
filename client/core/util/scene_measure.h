// Walks over an engine scene graph that measure it: bounds of its geometry in
// world or model space, the centre and half size of a model, its triangle
// count, and one that moves every geometry of a graph to one place. Objects
// are told apart by their class records; nothing else is changed.
#pragma once

#include <cstdint>

#include "engine/main/ni_point3.h"

class NiGeometry;
class NiNode;

// The smallest and largest world positions of the geometry's vertices (each
// taken through its world transform: rotate, scale, translate). False, with
// min and max untouched, when it has no vertices.
bool GeometryWorldBounds(NiPoint3& min, NiPoint3& max, const NiGeometry& geometry);

// The world bounds of every geometry below the node, switch nodes counting
// only their active child. False, with min and max untouched, when there is
// none.
bool NodeWorldBounds(NiPoint3& min, NiPoint3& max, const NiNode& node);

// Widens min and max by every vertex position below the node as stored (in
// each geometry's own space, no transform applied). Nothing for a null node.
void ModelBounds(const NiNode* node, NiPoint3& min, NiPoint3& max);

// The box from ModelBounds started at the origin: half its size and its
// centre. Nothing for a null node.
void ModelHalfExtentAndCenter(const NiNode* node, NiPoint3& halfExtent, NiPoint3& center);

// Adds the triangles and the number of triangle-based geometries below the
// node to the counters (which the caller sets to 0 first); below a LOD node
// only the child at lodIndex counts. Nothing for a null node.
void CountTriangles(const NiNode* node, std::uint32_t lodIndex, std::uint32_t& triangles,
                    std::uint32_t& geometries);

// Sets the local translation of every geometry below the node and makes its
// scale positive (rotations and world transforms are left as they are).
void SetGeometryTranslations(NiNode* node, const NiPoint3& translation);
