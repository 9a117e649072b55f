// Turning the "ignore" settings into channel masks.
#include <list>
#include <string>

#include "client/core/log/logger.h"
#include "client/core/util/string_split.h"
#include "client/core/util/text_helpers.h"

namespace log_ignore_list_detail {

struct IgnoreWord {
    const char16_t* word;  // lower case
    std::uint32_t channel;
};

// The words a list may use, and the channel each removes. The smoke-test
// channel has no word: it cannot be ignored.
constexpr IgnoreWord kIgnoreWords[] = {
    {u"none", kLogChannelGeneral},      {u"gui", kLogChannelGui},         {u"res", kLogChannelResource},
    {u"resource", kLogChannelResource}, {u"resmgr", kLogChannelResource}, {u"graphics", kLogChannelGraphics},
    {u"render", kLogChannelGraphics},   {u"audio", kLogChannelAudio},     {u"physics", kLogChannelPhysics},
    {u"havok", kLogChannelHavok},
};

}  // namespace log_ignore_list_detail

std::uint32_t Logger::ParseIgnoreList(const std::u16string& list) {
    std::list<std::u16string> parts;
    SplitWString(parts, list, u"|", false);
    std::uint32_t mask = kLogAllChannels;
    for (const std::u16string& part : parts) {
        // Compared exactly after folding A-Z: " gui" is not "gui".
        const std::u16string word = ToLowerAscii(part);
        for (const auto& entry : log_ignore_list_detail::kIgnoreWords) {
            if (word == entry.word) mask &= ~entry.channel;
        }
    }
    return mask;
}
