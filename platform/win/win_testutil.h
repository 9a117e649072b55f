#pragma once
// Test fixtures for the Windows stand-in layer: temporary folders, environment
// and working-folder overrides, and running code as an unprivileged user.
#include <functional>
#include <optional>
#include <string>

namespace wintest {

// A fresh folder under the system's temporary folder, removed (without
// following links) at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Host() const { return m_host; }
    std::string Host(const std::string& relative) const { return m_host + "/" + relative; }
    // The Windows form ("\tmp\...\relative") of the folder or of a path below it.
    std::u16string Win(const std::string& relative = {}) const;

    void MakeFolder(const std::string& relative) const;
    void WriteFile(const std::string& relative, const std::string& content = {}) const;

private:
    std::string m_host;
};

std::optional<std::string> ReadFile(const std::string& hostPath);
bool Exists(const std::string& hostPath);  // the entry itself (a link is not followed)

// Sets (or, with nullopt, unsets) an environment variable until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Restores the working folder at the end of the scope.
class ScopedCwd {
public:
    ScopedCwd();
    ~ScopedCwd();

private:
    std::string m_old;
};

// Runs `body` in a child process; when the tests run as root the child first
// becomes the unprivileged user 65534, so that permissions apply. Returns the
// body's result (0-255), or -1 when the child could not run it.
int RunUnprivileged(const std::function<int()>& body);

// A UTF-8 text as UTF-16 (tests only).
std::u16string U16(const std::string& utf8);

}  // namespace wintest
