#pragma once
// One reason why an item cannot be equipped, as IsItemEquippable collects
// them: two wide texts. No conversion of the message reads or writes them.
#include <string>
#include <vector>

struct EquipFailureReason {
    std::u16string reason;
    std::u16string text;
};

using EquipFailureReasons = std::vector<EquipFailureReason>;
