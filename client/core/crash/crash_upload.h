#pragma once
// The crash-report upload and the crash-log folder housekeeping.
//
// One crash goes to the server as one HTTP POST to the host and path of
// CRASHLOGURL with the form field "crashlog=" and the Base64 text of the crash
// container. At start-up the newest crash left by an earlier run is uploaded
// and the folder emptied; a crash whose upload failed keeps its files for the
// next start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/core/net/ssl_connection.h"

// Where crash reports go: "http://" (port 80) or "https://" (port 443), a
// host, an optional ":port" and a path (default "/cls.aspx").
struct CrashServerAddress {
    std::u16string host;
    std::u16string path = u"/cls.aspx";
    std::uint16_t port = 80;
    bool secure = false;
};

extern std::u16string g_crashReportHost;
extern std::u16string g_crashReportPath;
extern std::uint16_t g_crashReportPort;
extern bool g_crashReportSecure;

// The host used when CRASHLOGURL names none; a setting can replace it.
std::u16string CrashReportDefaultHost();
void SetCrashReportDefaultHost(const std::u16string& host);

// Parses a CRASHLOGURL: an optional scheme ("http://", "https://") or "//",
// then host[:port], then the path from the first "/". False (and `out` set to
// the defaults) for an unknown scheme, user information, a bad port, a host
// or path with characters that do not belong there.
bool ParseCrashLogUrl(std::u16string_view url, CrashServerAddress& out);
// Stores the parsed address (the defaults when the text is refused, with a log line).
void SetCrashLogUrl(const std::u16string& url);

// A file as it goes into the container: its name without the folder, its bytes.
struct CrashContainerPart {
    std::string name;  // 8-bit; cut to 255 bytes
    std::string data;
};
// "ZUCF", 1, 1, the text length (u32 LE), the text (low bytes), the boundary,
// the minidump part, the boundary, the log part; an absent part is one 0 byte.
std::string BuildCrashContainer(std::u16string_view text, const std::optional<CrashContainerPart>& minidump,
                                const std::optional<CrashContainerPart>& log);

// The last `lineCount` lines of a file (every byte after the line feed where
// the backward walk found lineCount + 1 of them). False when it cannot be opened.
bool ReadLogTail(const std::string& hostPath, std::uint32_t lineCount, std::string& out);

// Sends one crash; true only when the server answered 200.
bool UploadCrashReport(const std::u16string& text, const std::u16string& minidumpPath,
                       const std::u16string& logPath);

// With g_logClean: uploads the newest crash of the crash-log folder (when
// `uploadNewest`) and deletes the folder's files, except the running log file
// and the files of a crash whose upload failed.
void ProcessCrashLogFolder(bool uploadNewest);

// The connection used for uploads (made on first use); tests shorten its time-out.
SSLConnection& CrashUploadConnection();

// Largest minidump or log tail put into a container.
inline constexpr std::uint64_t kMaxCrashContainerFileBytes = 64ull << 20;
