#pragma once
// An inventory group of the inventory UI: its id, its shown name and the
// templates of the items in it. GetInventoryGroup holds one, and
// GetInventoryGroups a list of them.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct InventoryGroup {
    std::string id;
    std::u16string name;
    std::set<std::int32_t> templateIDs;
};

using InventoryGroups = std::vector<InventoryGroup>;
