#pragma once
// The key by which the resource manager's download and load queues group
// their requests, and the order in which the queues serve the keys.
#include <cstdint>

#include "engine/main/ni_point3.h"
#include "resources/front/resource_ids.h"

inline constexpr float kDefaultLoadPriority = 0.1f;

// A NaN priority has no place in an order: it becomes the default priority.
float SanitizeLoadPriority(float priority);

struct LoadPriorityKey {
    // Stores both (a NaN priority as kDefaultLoadPriority); the scene stays.
    void Set(const NiPoint3& position, float priority);

    // Equal priorities (as floats: a NaN equals nothing), equal positions and
    // equal scene numbers.
    bool operator==(const LoadPriorityKey& other) const;
    bool operator!=(const LoadPriorityKey& other) const { return !(*this == other); }

    float priority = kDefaultLoadPriority;
    NiPoint3 position{0.0f, 0.0f, 0.0f};
    SceneId scene = SceneId::kDefault;
};

// True when a is served before b: the higher priority first; of equal
// priorities the key nearer the reference point on the horizontal plane (x
// and z); equal priorities and positions are equivalent whatever the scenes.
// A NaN priority on either side gives false. Keys whose priorities went
// through Set or SanitizeLoadPriority hold no NaN, so that the comparison is
// a strict weak order for sorting and ordered containers.
class LoadPriorityKeyOrder {
public:
    explicit LoadPriorityKeyOrder(const NiPoint3& reference = NiPoint3(0.0f, 0.0f, 0.0f))
        : m_reference(reference) {}

    bool operator()(const LoadPriorityKey& a, const LoadPriorityKey& b) const;

    NiPoint3 m_reference;
};
