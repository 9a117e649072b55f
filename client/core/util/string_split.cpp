#include "client/core/util/string_split.h"

namespace string_split_detail {

template <typename Char>
std::uint32_t Split(std::list<std::basic_string<Char>>& out, std::basic_string_view<Char> text,
                    const Char* separatorText, bool keepEmpty) {
    using View = std::basic_string_view<Char>;
    out.clear();
    if (text.empty()) return 0;
    const View separators = separatorText != nullptr ? View(separatorText) : View();

    std::size_t start = 0;
    std::size_t p = text.find_first_of(separators, start);
    while (p != View::npos) {
        if (p > start)
            out.emplace_back(text.substr(start, p - start));
        else if (keepEmpty)
            out.emplace_back();
        start = p + 1;
        p = text.find_first_of(separators, start);
    }
    if (start < text.size())
        out.emplace_back(text.substr(start));
    else if (keepEmpty)
        out.emplace_back();
    return static_cast<std::uint32_t>(out.size());
}

}  // namespace string_split_detail

std::uint32_t SplitWString(std::list<std::u16string>& out, std::u16string_view text,
                           const char16_t* separators, bool keepEmpty) {
    return string_split_detail::Split(out, text, separators, keepEmpty);
}

std::uint32_t SplitString(std::list<std::string>& out, std::string_view text, const char* separators,
                          bool keepEmpty) {
    return string_split_detail::Split(out, text, separators, keepEmpty);
}
