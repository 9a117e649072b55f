#include "objects/helpers/name_set_table.h"

bool NameSetTable::GetNameList(const std::u16string*& begin, const std::u16string*& end, std::uint32_t set,
                               std::uint32_t part) const {
    if (set >= sets.size() || sets[set].valid == 0 || part > 2) return false;
    const std::vector<std::u16string>& names = sets[set].parts[part];
    begin = names.data();
    end = names.data() + names.size();
    return true;
}

std::uint32_t NameSetTable::GetNameCount(std::uint32_t set, std::uint32_t part) const {
    if (set >= sets.size() || sets[set].valid == 0 || part > 2) return 0;
    return static_cast<std::uint32_t>(sets[set].parts[part].size());
}
