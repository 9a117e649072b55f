#pragma once
// One condition on a statistic that a script registers with the item
// stat-trigger component (the fields of MsgAddStatTrigger), and the
// component's store of them: a multimap by Stat in which triggers of one
// Stat keep the order they were added in.
#include <cstdint>
#include <map>
#include <string>

enum StatTriggerStat : std::int32_t {
    INVALID_STAT = 0,
    HEALTH = 1,
    ARMOR = 2,
    IMAGINATION = 3,
};

enum StatTriggerOperator : std::int32_t {
    INVALID_OPER = 0,
    EQUAL = 1,
    NOT_EQUAL = 2,
    GREATER = 3,
    GREATER_EQUAL = 4,
    LESS = 5,
    LESS_EQUAL = 6,
};

struct StatTrigger {
    std::string Name;
    std::int32_t Stat = INVALID_STAT;
    std::int32_t Operator = INVALID_OPER;
    std::int32_t Value = 0;
    bool IsPercent = false;
};

class StatTriggerSet {
public:
    // Stores the trigger after the others of its Stat, first erasing the
    // earliest trigger of that Stat with the same Name. A trigger with Stat
    // or Operator 0 is accepted and not stored (false); nothing is erased.
    bool Add(const StatTrigger& trigger);

    const std::multimap<std::int32_t, StatTrigger>& Triggers() const { return m_triggers; }

private:
    std::multimap<std::int32_t, StatTrigger> m_triggers;
};
