#pragma once
// Shared fixtures of the crash tests: crashes run in forked children.
#include <functional>
#include <string>
#include <vector>

// Runs `body` in a forked child (no core files) and returns the wait status.
// A body that returns ends the child with exit status 0.
int RunInCrashChild(const std::function<void()>& body);

// A fresh folder under the temporary folder, removed with the object.
class CrashTempFolder {
public:
    CrashTempFolder();
    ~CrashTempFolder();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

std::string ReadCrashTestFile(const std::string& path);
bool CrashTestFileExists(const std::string& path);
// The Windows form of a host path ("/" -> "\").
std::u16string CrashTestWindowsPath(const std::string& hostPath);
