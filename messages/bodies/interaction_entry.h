#pragma once
// One interaction that GetInteractionInfo collects from the components of an
// object: what the interaction menu shows for it. No conversion of the
// message reads or writes them.
#include <cstdint>
#include <string>
#include <vector>

struct InteractionEntry {
    std::u16string description;
    std::int32_t iconId = 0;
    float priority = 0.0f;
    std::int32_t mainImageId = 0;
};

using InteractionEntries = std::vector<InteractionEntry>;
