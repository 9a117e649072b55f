#include "objects/support/component_record_layouts.h"

#include <algorithm>
#include <list>

#include "client/core/util/string_split.h"

void SortTaskHeaderMissions(std::vector<TaskHeaderMission>& missions) {
    std::sort(missions.begin(), missions.end(), [](const TaskHeaderMission& a, const TaskHeaderMission& b) {
        return a.m_sortValue < b.m_sortValue;
    });
}

std::vector<std::string> SortedUniqueMessageNames(std::string_view text) {
    std::list<std::string> parts;
    SplitString(parts, text, ":", false);
    std::vector<std::string> names(parts.begin(), parts.end());
    // std::string compares its chars as unsigned bytes.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
