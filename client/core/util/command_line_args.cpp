#include "client/core/util/command_line_args.h"

#include "platform/win/command_line.h"

CommandLineArgs::CommandLineArgs() {
    int count = 0;
    std::vector<std::u16string> args = win::CommandLineToArgvW(win::GetCommandLineW(), &count);
    if (count > 0) {
        m_count = count;
        m_args = std::move(args);
    }
}

const char16_t* CommandLineArgs::GetArg(std::int32_t index) const {
    if (!m_args || index < 0 || index >= m_count) return u"";
    return (*m_args)[static_cast<std::size_t>(index)].c_str();
}

std::int32_t CommandLineArgs::FindArg(const char16_t* text) const {
    if (!m_args || text == nullptr) return -1;
    const std::u16string_view wanted(text);
    for (std::int32_t i = 0; i < m_count; ++i) {
        if ((*m_args)[static_cast<std::size_t>(i)] == wanted) return i;
    }
    return -1;
}
