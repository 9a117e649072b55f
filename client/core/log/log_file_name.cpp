#include "client/core/log/log_file_name.h"

#include "client/core/util/wide_format.h"

namespace log_file_name_detail {

bool EndsInLogExtension(std::u16string_view path) {
    const std::size_t last = path.rfind(u".log");
    return last != std::u16string_view::npos && last + 4 == path.size();
}

// Cut to the longest prefix of at most `length` units that keeps surrogate pairs whole.
void CutWhole(std::u16string& text, std::size_t length) {
    if (text.size() <= length) return;
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    text.resize(length);
}

}  // namespace log_file_name_detail

std::u16string LogFileNameForPath(std::u16string_view path, const win::SYSTEMTIME& now,
                                  std::u16string_view programName, std::uint32_t processId) {
    using namespace log_file_name_detail;
    std::u16string name;
    if (EndsInLogExtension(path)) {
        name.assign(path);
    } else {
        name.assign(path);
        for (char16_t& c : name) {
            if (c == u'/') c = u'\\';
        }
        if (name.empty() || name.back() != u'\\') name += u'\\';
        const std::u16string program(programName);
        name +=
            FormatWide(u"log_%s_%02d-%02d-%02d_%02d-%02d-%02d", program.c_str(), int{now.wMonth},
                       int{now.wDay}, now.wYear % 100, int{now.wHour}, int{now.wMinute}, int{now.wSecond});
        if (processId != 0) name += FormatWide(u"__%u", processId);
        name += u".log";
    }
    CutWhole(name, kLogFileNameMaxLength);
    return name;
}
