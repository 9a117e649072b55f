#include "resources/front/load_priority_key.h"

#include <cmath>

float SanitizeLoadPriority(float priority) { return std::isnan(priority) ? kDefaultLoadPriority : priority; }

void LoadPriorityKey::Set(const NiPoint3& newPosition, float newPriority) {
    position = newPosition;
    priority = SanitizeLoadPriority(newPriority);
}

bool LoadPriorityKey::operator==(const LoadPriorityKey& other) const {
    return priority == other.priority && position == other.position &&
           SceneNumber(scene) == SceneNumber(other.scene);
}

bool LoadPriorityKeyOrder::operator()(const LoadPriorityKey& a, const LoadPriorityKey& b) const {
    if (std::isnan(a.priority) || std::isnan(b.priority)) return false;
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.position == b.position) return false;
    const float ax = a.position.x - m_reference.x;
    const float az = a.position.z - m_reference.z;
    const float bx = b.position.x - m_reference.x;
    const float bz = b.position.z - m_reference.z;
    const float da = ax * ax + az * az;
    const float db = bx * bx + bz * bz;
    return db > da;
}
