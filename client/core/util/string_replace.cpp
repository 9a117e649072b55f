#include "client/core/util/string_replace.h"

#include <functional>

namespace string_replace_detail {

// True when `part` lies inside the storage of `whole` (then it would change
// under our feet while `whole` is edited).
template <typename Char>
bool Overlaps(const std::basic_string<Char>& whole, std::basic_string_view<Char> part) {
    const std::less_equal<const Char*> le;
    const Char* begin = whole.data();
    const Char* end = whole.data() + whole.capacity();
    return !part.empty() && le(begin, part.data()) && le(part.data(), end);
}

template <typename Char>
std::int32_t Replace(std::basic_string<Char>& text, std::basic_string_view<Char> findView,
                     std::basic_string_view<Char> replacementView) {
    using String = std::basic_string<Char>;
    if (text.empty() || findView.empty()) return 0;
    // Work on copies when an argument points into the text itself.
    String findCopy, replacementCopy;
    if (Overlaps(text, findView)) findView = findCopy.assign(findView);
    if (Overlaps(text, replacementView)) replacementView = replacementCopy.assign(replacementView);

    std::int32_t count = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t found = text.find(findView, pos);
        if (found == String::npos) break;
        text.replace(found, findView.size(), replacementView);
        pos = found + replacementView.size();
        ++count;
        if (pos >= text.size()) break;
    }
    return count;
}

inline char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

}  // namespace string_replace_detail

std::int32_t ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    return string_replace_detail::Replace(text, find, replacement);
}

std::int32_t ReplaceAll(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
    return string_replace_detail::Replace(text, find, replacement);
}

void ReplaceAllNoCase(std::u16string_view text, std::u16string_view find, std::u16string_view replacement,
                      std::u16string& out) {
    using string_replace_detail::LowerAscii;
    if (text.empty() || find.empty()) return;
    std::u16string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool match = text.size() - i >= find.size();
        for (std::size_t k = 0; match && k < find.size(); ++k)
            match = LowerAscii(text[i + k]) == LowerAscii(find[k]);
        if (match) {
            result.append(replacement);
            i += find.size();
        } else {
            result.push_back(text[i]);
            ++i;
        }
    }
    // Built aside first: `out` may be the very text being read.
    out.append(result);
}
