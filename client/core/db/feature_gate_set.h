#pragma once
// The program's set of enabled feature gates: two halves of gate names (the
// game-object interface fills them from the "FeatureGating" table). Rows of
// the client database whose gate name the set lacks stay hidden.
#include <mutex>
#include <set>
#include <string>

class FeatureGateSet {
public:
    static FeatureGateSet& Get();

    void Add(const std::string& name, bool secondHalf = false);
    void Clear();
    // True when the name is in the first or, failing that, the second half.
    bool ContainsInEitherSet(const std::string& name) const;

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_first;
    std::set<std::string> m_second;
};

inline bool ContainsInEitherSet(const FeatureGateSet& set, const std::string& name) {
    return set.ContainsInEitherSet(name);
}
