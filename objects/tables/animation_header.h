#pragma once
// The animation names and numbers of an animation header text: after the
// line "    {", lines " name = number" until the first line of another form.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnimationHeader {
public:
    // Names longer than this end the list.
    static constexpr std::size_t kMaxNameLength = 1023;

    // Adds the header's names to the map (made on first use); lines are
    // separated by "\r\n". Always true.
    bool ParseAnimationHeader(std::string_view text);
    // Appends every name, in name order.
    void ListAnimationHeaderNames(std::vector<std::string>& out) const;

    // Shared with the asset objects that read the same header.
    std::shared_ptr<std::map<std::string, std::int32_t>> m_names;
};

// One entry line (" %s = %d"): blanks, a name of non-blank characters, blanks,
// "=", blanks, a decimal number (anything after it is ignored). False for
// any other line and for a name longer than AnimationHeader::kMaxNameLength.
bool ParseAnimationHeaderEntry(std::string_view line, std::string& name, std::int32_t& number);
