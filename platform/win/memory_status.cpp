#include "platform/win/memory_status.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace win {

namespace {

std::mutex g_memInfoLock;
std::string g_memInfoPath = "/proc/meminfo";

// The "Name: value kB" lines of a meminfo file, in bytes.
std::map<std::string, std::uint64_t> ReadMemInfo(const std::string& path) {
    std::map<std::string, std::uint64_t> fields;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream rest(line.substr(colon + 1));
        std::uint64_t value = 0;
        std::string unit;
        if (!(rest >> value)) continue;
        rest >> unit;
        fields[line.substr(0, colon)] = unit == "kB" ? value * 1024 : value;
    }
    return fields;
}

}  // namespace

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
    if (status == nullptr || status->dwLength != sizeof(MEMORYSTATUSEX)) return false;
    std::string path;
    {
        std::lock_guard<std::mutex> guard(g_memInfoLock);
        path = g_memInfoPath;
    }
    auto fields = ReadMemInfo(path);
    const std::uint64_t total = fields["MemTotal"];
    if (total == 0) return false;
    const std::uint64_t available =
        fields.count("MemAvailable") != 0 ? fields["MemAvailable"] : fields["MemFree"];

    status->ullTotalPhys = total;
    status->ullAvailPhys = available <= total ? available : total;
    status->dwMemoryLoad = static_cast<DWORD>(100 - status->ullAvailPhys * 100 / total);
    status->ullTotalPageFile = total + fields["SwapTotal"];
    status->ullAvailPageFile = status->ullAvailPhys + fields["SwapFree"];
    status->ullTotalVirtual = 1ull << 47;
    status->ullAvailVirtual = status->ullTotalVirtual;
    status->ullAvailExtendedVirtual = 0;
    return true;
}

void SetMemInfoSource(const std::string& path) {
    std::lock_guard<std::mutex> guard(g_memInfoLock);
    g_memInfoPath = path.empty() ? "/proc/meminfo" : path;
}

}  // namespace win
