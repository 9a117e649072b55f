#include "client/core/db/feature_gate_set.h"

FeatureGateSet& FeatureGateSet::Get() {
    static FeatureGateSet set;
    return set;
}

void FeatureGateSet::Add(const std::string& name, bool secondHalf) {
    std::lock_guard<std::mutex> lock(m_mutex);
    (secondHalf ? m_second : m_first).insert(name);
}

void FeatureGateSet::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_first.clear();
    m_second.clear();
}

bool FeatureGateSet::ContainsInEitherSet(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_first.count(name) != 0 || m_second.count(name) != 0;
}
