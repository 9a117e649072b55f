#include "platform/win/command_line.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>

#include "platform/win/shell_folders.h"
#include "platform/win/utf.h"

namespace win {
namespace {

std::mutex g_commandLineMutex;
std::u16string g_commandLine;
bool g_commandLineSet = false;

std::u16string CmdWidenArg(std::string_view arg) {
    return utf::IsValid(arg) ? utf::FromUtf8(arg) : utf::Widen(arg);
}

bool CmdIsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

void CmdAppendQuoted(std::u16string& out, const std::u16string& arg) {
    const bool plain = !arg.empty() && arg.find_first_of(u" \t\n\v\"") == std::u16string::npos;
    if (plain) {
        out += arg;
        return;
    }
    out += u'"';
    std::size_t backslashes = 0;
    for (const char16_t c : arg) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            out.append(backslashes * 2 + 1, u'\\');
        } else {
            out.append(backslashes, u'\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, u'\\');
    out += u'"';
}

std::u16string CmdBuild(const std::vector<std::u16string>& args) {
    std::u16string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i == 0) {
            const bool quote = args[0].empty() || args[0].find_first_of(u" \t") != std::u16string::npos;
            line += quote ? u"\"" + args[0] + u"\"" : args[0];
        } else {
            line += u' ';
            CmdAppendQuoted(line, args[i]);
        }
    }
    return line;
}

std::u16string CmdFromProc() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::u16string> args;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        args.push_back(CmdWidenArg(std::string_view(raw).substr(start, end - start)));
        start = end + 1;
    }
    return CmdBuild(args);
}

}  // namespace

void SetCommandLineFromArgs(int argc, const char* const* argv) {
    std::vector<std::u16string> args;
    for (int i = 0; i < argc && argv != nullptr; ++i) {
        args.push_back(CmdWidenArg(argv[i] == nullptr ? std::string_view() : std::string_view(argv[i])));
    }
    std::lock_guard lock(g_commandLineMutex);
    g_commandLine = CmdBuild(args);
    g_commandLineSet = true;
}

const char16_t* GetCommandLineW() {
    std::lock_guard lock(g_commandLineMutex);
    if (!g_commandLineSet) {
        g_commandLine = CmdFromProc();
        g_commandLineSet = true;
    }
    return g_commandLine.c_str();
}

std::vector<std::u16string> CommandLineToArgvW(const char16_t* commandLine, int* argc) {
    std::vector<std::u16string> args;
    if (commandLine == nullptr) {
        if (argc != nullptr) *argc = 0;
        return args;
    }
    const std::u16string_view s(commandLine);
    if (s.empty()) {
        char16_t path[4096] = {};
        const std::uint32_t len = GetModuleFileNameW(nullptr, path, 4096);
        args.emplace_back(path, len < 4096 ? len : 0);
        if (argc != nullptr) *argc = 1;
        return args;
    }

    std::size_t i = 0;
    std::u16string program;
    if (s[0] == u'"') {
        const std::size_t close = s.find(u'"', 1);
        program = std::u16string(
            s.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1));
        i = close == std::u16string_view::npos ? s.size() : close + 1;
    } else {
        while (i < s.size() && !CmdIsBlank(s[i])) program += s[i++];
    }
    args.push_back(std::move(program));

    for (;;) {
        while (i < s.size() && CmdIsBlank(s[i])) ++i;
        if (i >= s.size()) break;
        std::u16string arg;
        bool inQuotes = false;
        while (i < s.size()) {
            const char16_t c = s[i];
            if (CmdIsBlank(c) && !inQuotes) break;
            if (c == u'\\') {
                std::size_t count = 0;
                while (i < s.size() && s[i] == u'\\') {
                    ++count;
                    ++i;
                }
                if (i < s.size() && s[i] == u'"') {
                    arg.append(count / 2, u'\\');
                    if (count % 2 == 1) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    arg.append(count, u'\\');
                }
            } else if (c == u'"') {
                if (inQuotes && i + 1 < s.size() && s[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++i;
                }
            } else {
                arg += c;
                ++i;
            }
        }
        args.push_back(std::move(arg));
    }
    if (argc != nullptr) *argc = static_cast<int>(args.size());
    return args;
}

}  // namespace win
