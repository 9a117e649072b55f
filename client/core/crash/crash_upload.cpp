#include "client/core/crash/crash_upload.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "client/core/crash/crash_state.h"
#include "client/core/log/log_file_stream.h"
#include "client/core/log/logger.h"
#include "platform/win/host_path.h"
#include "client/core/util/base64.h"
#include "client/core/util/text_convert.h"
#include "client/core/util/text_helpers.h"

std::u16string g_crashReportHost;
std::u16string g_crashReportPath = u"/cls.aspx";
std::uint16_t g_crashReportPort = 80;
bool g_crashReportSecure = false;

namespace {

constexpr char kCrashBoundary[] = "KkK170891tpbkKk__FV_KKKkkkjjwq";
std::u16string g_crashReportDefaultHost = u"crashreport.invalid";
// Files of a crash whose upload failed: left for the next start.
std::vector<std::string> g_crashFilesKept;

bool CrashUrlHostCharIsValid(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-' || c == u'_';
}

// `prefix` is lower-case.
bool CrashUrlStartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return ToLowerAscii(text.substr(0, prefix.size())) == prefix;
}

void AppendCrashU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendCrashPart(std::string& out, const std::optional<CrashContainerPart>& part) {
    if (!part) {
        out.push_back('\0');
        return;
    }
    const std::string name = part->name.substr(0, 255);
    out.push_back('\x01');
    out.push_back(static_cast<char>(name.size()));
    out += name;
    AppendCrashU32(out, static_cast<std::uint32_t>(part->data.size()));
    out += part->data;
}

// The file name after the last separator, each character reduced to its low byte.
std::string CrashPartName(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return NarrowWideString(slash == std::u16string::npos ? path : path.substr(slash + 1));
}

bool ReadWholeCrashFile(const std::string& hostPath, std::string& out) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxCrashContainerFileBytes) return false;
    in.seekg(0);
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

bool CrashNameMatchesStamp(const std::string& name, const std::string& stamp) {
    return name.find(stamp) != std::string::npos;
}

}  // namespace

std::u16string CrashReportDefaultHost() { return g_crashReportDefaultHost; }
void SetCrashReportDefaultHost(const std::u16string& host) { g_crashReportDefaultHost = host; }

bool ParseCrashLogUrl(std::u16string_view url, CrashServerAddress& out) {
    out = CrashServerAddress{};
    out.host = CrashReportDefaultHost();
    CrashServerAddress parsed = out;

    std::u16string_view rest = url;
    const std::size_t scheme = rest.find(u"://");
    if (scheme != std::u16string_view::npos) {
        if (CrashUrlStartsWithNoCase(rest, u"http://")) {
            parsed.port = 80;
            parsed.secure = false;
        } else if (CrashUrlStartsWithNoCase(rest, u"https://")) {
            parsed.port = 443;
            parsed.secure = true;
        } else {
            return false;
        }
        rest.remove_prefix(scheme + 3);
    } else if (rest.substr(0, 2) == u"//") {
        rest.remove_prefix(2);
    }

    const std::size_t slash = rest.find(u'/');
    std::u16string_view authority = rest.substr(0, slash);
    if (slash != std::u16string_view::npos) {
        const std::u16string_view path = rest.substr(slash);
        for (char16_t c : path) {
            if (c < 0x21 || c == 0x7F || c == u'#') return false;
        }
        parsed.path = std::u16string(path);
    }
    const std::size_t colon = authority.find(u':');
    if (colon != std::u16string_view::npos) {
        const std::u16string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        std::uint32_t value = 0;
        for (char16_t c : port) {
            if (c < u'0' || c > u'9') return false;
            value = value * 10 + static_cast<std::uint32_t>(c - u'0');
        }
        if (value == 0 || value > 65535) return false;
        parsed.port = static_cast<std::uint16_t>(value);
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) {
        if (url.empty()) return true;  // nothing configured: the defaults
        return false;
    }
    for (char16_t c : authority) {
        if (!CrashUrlHostCharIsValid(c)) return false;
    }
    parsed.host = std::u16string(authority);
    out = parsed;
    return true;
}

void SetCrashLogUrl(const std::u16string& url) {
    CrashServerAddress address;
    if (!ParseCrashLogUrl(url, address)) {
        Logger::Get()->Log(3, u"CRASHLOGURL is not a usable address, crash reports go to %s",
                           address.host.c_str());
    }
    g_crashReportHost = address.host;
    g_crashReportPath = address.path;
    g_crashReportPort = address.port;
    g_crashReportSecure = address.secure;
}

std::string BuildCrashContainer(std::u16string_view text, const std::optional<CrashContainerPart>& minidump,
                                const std::optional<CrashContainerPart>& log) {
    std::string out = "ZUCF";
    out.push_back('\x01');
    out.push_back('\x01');
    AppendCrashU32(out, static_cast<std::uint32_t>(text.size()));
    out += NarrowWideString(text);
    out += kCrashBoundary;
    AppendCrashPart(out, minidump);
    out += kCrashBoundary;
    AppendCrashPart(out, log);
    return out;
}

bool ReadLogTail(const std::string& hostPath, std::uint32_t lineCount, std::string& out) {
    out.clear();
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff position = in.tellg();
    if (position <= 0) return true;
    // Walk backwards block by block, counting line feeds.
    constexpr std::streamoff kBlock = 65536;
    std::string tail;
    std::uint64_t lineFeeds = 0;
    while (position > 0) {
        const std::streamoff start = std::max<std::streamoff>(0, position - kBlock);
        std::string block(static_cast<std::size_t>(position - start), '\0');
        in.seekg(start);
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        for (std::size_t i = block.size(); i > 0; --i) {
            if (block[i - 1] != '\n') continue;
            if (++lineFeeds == static_cast<std::uint64_t>(lineCount) + 1) {
                out = block.substr(i) + tail;
                return true;
            }
        }
        tail = block + tail;
        if (tail.size() > kMaxCrashContainerFileBytes) {
            tail.erase(0, tail.size() - kMaxCrashContainerFileBytes);
            break;
        }
        position = start;
    }
    out = tail;
    return true;
}

SSLConnection& CrashUploadConnection() {
    static SSLConnection* connection = new SSLConnection();  // lives until the process ends
    return *connection;
}

bool UploadCrashReport(const std::u16string& text, const std::u16string& minidumpPath,
                       const std::u16string& logPath) {
    std::optional<CrashContainerPart> minidump;
    std::string bytes;
    if (!minidumpPath.empty() && ReadWholeCrashFile(win::HostPath(minidumpPath), bytes)) {
        minidump = CrashContainerPart{CrashPartName(minidumpPath), std::move(bytes)};
        Logger::Get()->Log(5, u"DUMP: Minidump read");
    } else {
        Logger::Get()->Log(5, u"DUMP: No minidump!?!");
    }
    std::optional<CrashContainerPart> log;
    std::string tail;
    if (!logPath.empty() && ReadLogTail(win::HostPath(logPath), 100, tail)) {
        log = CrashContainerPart{CrashPartName(logPath), std::move(tail)};
        Logger::Get()->Log(5, u"DUMP: Logfile read");
    } else {
        Logger::Get()->Log(5, u"DUMP: No log file!");
    }
    const std::string container = BuildCrashContainer(text, minidump, log);
    const std::string encoded = Base64Encode(container.data(), static_cast<std::uint32_t>(container.size()));

    SSLConnection& connection = CrashUploadConnection();
    if (!connection.Connect(g_crashReportHost, 0, g_crashReportPort, u"", u"", g_crashReportSecure, 3)) {
        Logger::Get()->Log(5, u"DUMP: Could not reach the crash report server %s", g_crashReportHost.c_str());
        return false;
    }
    Logger::Get()->Log(5, u"DUMP: Reached the crash report server %s", g_crashReportHost.c_str());
    connection.m_strictLength = false;
    std::string answer;
    const std::uint32_t status = connection.SendRequest(
        answer, SSLConnection::kPost, g_crashReportPath, {},
        {{u"Content-Type", u"application/x-www-form-urlencoded"}}, "crashlog=" + encoded);
    if (status == 200) {
        Logger::Get()->Log(5, u"DUMP: Request sent");
        return true;
    }
    Logger::Get()->Log(5, u"DUMP: SendRequest failed!");
    return false;
}

void ProcessCrashLogFolder(bool uploadNewest) {
    namespace fs = std::filesystem;
    if (!g_logClean) return;
    const std::size_t lastSeparator = g_crashBasePath.find_last_of(u'\\');
    // Without a folder in the base path the walk would empty the working
    // folder (the game's resources): nothing is done then.
    if (lastSeparator == std::u16string::npos) {
        Logger::Get()->Log(3, u"Crash log folder not set, nothing cleaned");
        return;
    }
    const std::u16string folder = g_crashBasePath.substr(0, lastSeparator + 1);
    const std::string hostFolder = win::HostPath(folder);

    // The folder's files (not folders, links not followed), in name order.
    struct CrashFolderEntry {
        std::string name;
        fs::file_time_type written;
    };
    std::vector<CrashFolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(hostFolder, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error || fs::is_directory(status)) continue;
        entries.push_back({it->path().filename().string(), it->last_write_time(error)});
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    std::vector<std::string>& keep = g_crashFilesKept;
    if (uploadNewest) {
        keep.clear();
        const CrashFolderEntry* newest = nullptr;
        for (const CrashFolderEntry& entry : entries) {
            if (entry.name.size() < 5 || entry.name.compare(entry.name.size() - 5, 5, ".mdmp") != 0) continue;
            if (newest == nullptr || entry.written > newest->written) newest = &entry;
        }
        if (newest != nullptr) {
            std::vector<std::string> crashFiles = {newest->name};
            std::string crashLog, logFile;
            const std::size_t marker = newest->name.rfind("__");
            if (marker != std::string::npos && marker >= 17) {
                const std::string stamp = newest->name.substr(marker - 17, 17);
                for (const CrashFolderEntry& entry : entries) {
                    if (!CrashNameMatchesStamp(entry.name, stamp)) continue;
                    if (entry.name.find(".cl") != std::string::npos) {
                        crashLog = entry.name;
                    } else if (entry.name.find(".log") != std::string::npos) {
                        logFile = entry.name;
                    }
                }
            }
            std::string crashText;
            if (!crashLog.empty()) {
                ReadWholeCrashFile(hostFolder + "/" + crashLog, crashText);
                crashFiles.push_back(crashLog);
            }
            if (!logFile.empty()) crashFiles.push_back(logFile);
            const std::u16string wideFolder = folder;
            const bool sent = UploadCrashReport(
                WidenAsciiString(crashText), wideFolder + Utf8ToWide(newest->name.c_str()),
                logFile.empty() ? std::u16string() : wideFolder + Utf8ToWide(logFile.c_str()));
            if (!sent) keep = crashFiles;
        }
    }

    const std::string runningLog = CrashLogFileHostPath();
    for (const CrashFolderEntry& entry : entries) {
        if (std::find(keep.begin(), keep.end(), entry.name) != keep.end()) continue;
        const fs::path path = fs::path(hostFolder) / entry.name;
        if (!runningLog.empty() && fs::equivalent(path, runningLog, error)) continue;  // our own log file
        if (IsLogFileInUse(path.string())) continue;  // a running client's log file
        fs::remove(path, error);
    }
}
