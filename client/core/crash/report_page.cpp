#include "client/core/crash/report_page.h"

#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "client/core/crash/crash_state.h"

extern char** environ;

namespace {

std::atomic<ReportPageOpener> g_reportPageOpener{nullptr};

void OpenReportPageWithDesktop(const std::string& hostPath) {
    pid_t child = 0;
    char opener[] = "xdg-open";
    std::string path = hostPath;
    char* argv[] = {opener, path.data(), nullptr};
    ::posix_spawnp(&child, opener, nullptr, nullptr, argv, environ);
}

}  // namespace

void SetReportPageOpener(ReportPageOpener opener) { g_reportPageOpener.store(opener); }

std::string EscapeReportPageText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\'':
                out += ' ';
                break;
            case '\\':
                out += '/';
                break;
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string ShowReportPage(std::string_view text, bool bugReport) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string pattern = (folder / "ZATXXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    const fs::path page = pattern;

    const fs::path templateFile = bugReport ? "bugsubmit.inc" : "crashsubmit.inc";
    if (!fs::copy_file(templateFile, page, fs::copy_options::overwrite_existing, error)) {
        fs::copy_file("crashsubmit.inc", page, fs::copy_options::overwrite_existing, error);
    }
    {
        std::ofstream out(page, std::ios::binary | std::ios::app);
        if (!out) return {};
        out << "<div class='hidden'><textarea name='hidden_crashlog'>";
        out << EscapeReportPageText(text);
    }
    const fs::path html = page.string() + ".html";
    fs::rename(page, html, error);
    if (error) return {};
    if (g_openReportPage) {
        ReportPageOpener opener = g_reportPageOpener.load();
        (opener != nullptr ? opener : &OpenReportPageWithDesktop)(html.string());
    }
    return html.string();
}
