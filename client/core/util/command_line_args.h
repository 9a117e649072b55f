#pragma once
// The process command line split into wide arguments by the shell's rules.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CommandLineArgs {
public:
    // Splits the process command line.
    CommandLineArgs();

    std::int32_t GetCount() const { return m_count; }

    // The argument, or the empty text for an index outside 0..count-1. Argument 0
    // is the program path as typed.
    const char16_t* GetArg(std::int32_t index) const;

    // The index of the first argument equal to the text (UTF-16 units compared
    // exactly), or -1 when there is none or splitting failed.
    std::int32_t FindArg(const char16_t* text) const;

private:
    std::int32_t m_count = 0;
    std::optional<std::vector<std::u16string>> m_args;  // empty when splitting failed
};
