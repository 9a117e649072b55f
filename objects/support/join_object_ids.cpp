#include "objects/support/join_object_ids.h"

void JoinObjectIds(std::string& text, char separator, const std::uint64_t* first, const std::uint64_t* last) {
    text.clear();
    for (const std::uint64_t* id = first; id != last; ++id) {
        if (id != first) text += separator;
        text += std::to_string(*id);
    }
}
