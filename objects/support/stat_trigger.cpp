#include "objects/support/stat_trigger.h"

bool StatTriggerSet::Add(const StatTrigger& trigger) {
    if (trigger.Stat == INVALID_STAT || trigger.Operator == INVALID_OPER) return false;
    auto [first, last] = m_triggers.equal_range(trigger.Stat);
    for (auto it = first; it != last; ++it) {
        if (it->second.Name == trigger.Name) {
            m_triggers.erase(it);
            break;
        }
    }
    // A multimap inserts after the elements with an equal key.
    m_triggers.insert({trigger.Stat, trigger});
    return true;
}
