#include "platform/win/registry.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/win/utf.h"

namespace win {

// An opened processor key: a snapshot of its values taken when it was opened.
struct RegistryKey {
    std::optional<DWORD> mhz;
    std::optional<std::u16string> name;
    std::optional<std::u16string> vendor;
};

namespace {

constexpr std::u16string_view kProcessorKeyPrefix = u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\";

struct RegistryState {
    std::mutex lock;
    std::string cpuinfoPath = "/proc/cpuinfo";
    std::string cpuSysFolder = "/sys/devices/system/cpu";
    std::set<HKEY> openKeys;
};

RegistryState& Registry() {
    static RegistryState state;
    return state;
}

char16_t FoldRegistryChar(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldRegistryChar(text[i]) != FoldRegistryChar(prefix[i])) return false;
    }
    return true;
}

std::string TrimRegistryText(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// The "name : value" lines of each processor block of /proc/cpuinfo.
using CpuinfoBlock = std::vector<std::pair<std::string, std::string>>;

std::vector<CpuinfoBlock> ReadCpuinfoBlocks(const std::string& path) {
    std::vector<CpuinfoBlock> blocks;
    std::ifstream file(path);
    std::string line;
    bool inProcessor = false;
    while (std::getline(file, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            inProcessor = false;  // a blank line ends a block
            continue;
        }
        std::string name = TrimRegistryText(std::string_view(line).substr(0, colon));
        std::string value = TrimRegistryText(std::string_view(line).substr(colon + 1));
        if (name == "processor") {
            blocks.emplace_back();
            inProcessor = true;
        }
        if (inProcessor) blocks.back().emplace_back(std::move(name), std::move(value));
    }
    return blocks;
}

std::optional<std::string> CpuinfoField(const CpuinfoBlock& block, std::string_view name) {
    for (const auto& [field, value] : block) {
        if (field == name) return value;
    }
    return std::nullopt;
}

// A whole number at the start of a file ("3400000\n").
std::optional<std::uint64_t> ReadNumberFile(const std::string& path) {
    std::ifstream file(path);
    std::uint64_t value = 0;
    if (!(file >> value)) return std::nullopt;
    return value;
}

std::optional<DWORD> ProcessorMhz(const RegistryState& state, std::size_t processor,
                                  const CpuinfoBlock& block) {
    for (std::size_t cpu : {processor, std::size_t{0}}) {
        auto khz =
            ReadNumberFile(state.cpuSysFolder + "/cpu" + std::to_string(cpu) + "/cpufreq/cpuinfo_max_freq");
        if (khz && *khz > 0) return static_cast<DWORD>((*khz + 500) / 1000);
    }
    if (auto mhz = CpuinfoField(block, "cpu MHz")) {
        double value = 0;
        if (std::sscanf(mhz->c_str(), "%lf", &value) == 1 && value > 0 && value < 4e9) {
            return static_cast<DWORD>(value + 0.5);
        }
    }
    return std::nullopt;
}

// The processor number of a key path below HKEY_LOCAL_MACHINE, if it names one.
std::optional<std::size_t> ProcessorOfKey(std::u16string_view path) {
    if (!StartsWithNoCase(path, kProcessorKeyPrefix)) return std::nullopt;
    std::u16string_view digits = path.substr(kProcessorKeyPrefix.size());
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    std::size_t number = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - u'0');
    }
    return number;
}

LSTATUS CopyRegistryValue(const void* value, DWORD size, std::uint8_t* data, DWORD* dataSize) {
    if (data == nullptr) {
        if (dataSize != nullptr) *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (dataSize == nullptr) return ERROR_INVALID_PARAMETER;
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value, size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

LSTATUS CopyRegistryText(const std::u16string& text, std::uint8_t* data, DWORD* dataSize) {
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return CopyRegistryValue(bytes.data(), static_cast<DWORD>(bytes.size()), data, dataSize);
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD options, DWORD desiredAccess, HKEY* result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    constexpr DWORD kWriteRights = 0x0002 | 0x0004 | 0x00010000 | 0x00040000 | 0x00080000;
    if ((desiredAccess & kWriteRights) != 0) return ERROR_ACCESS_DENIED;

    RegistryState& state = Registry();
    std::lock_guard<std::mutex> guard(state.lock);
    if (key != HKEY_LOCAL_MACHINE) {
        // Processor keys have no subkeys.
        return state.openKeys.count(key) != 0 ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
    }
    auto processor = ProcessorOfKey(subKey != nullptr ? std::u16string_view(subKey) : std::u16string_view());
    if (!processor) return ERROR_FILE_NOT_FOUND;
    std::vector<CpuinfoBlock> blocks = ReadCpuinfoBlocks(state.cpuinfoPath);
    if (*processor >= blocks.size()) return ERROR_FILE_NOT_FOUND;

    const CpuinfoBlock& block = blocks[*processor];
    auto opened = new RegistryKey;
    opened->mhz = ProcessorMhz(state, *processor, block);
    if (auto name = CpuinfoField(block, "model name")) opened->name = utf::FromUtf8(*name);
    if (auto vendor = CpuinfoField(block, "vendor_id")) opened->vendor = utf::FromUtf8(*vendor);
    state.openKeys.insert(opened);
    *result = opened;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, DWORD* reserved, DWORD* type,
                         std::uint8_t* data, DWORD* dataSize) {
    RegistryState& state = Registry();
    std::lock_guard<std::mutex> guard(state.lock);
    if (key == HKEY_LOCAL_MACHINE) return ERROR_FILE_NOT_FOUND;
    if (state.openKeys.count(key) == 0) return ERROR_INVALID_HANDLE;
    const std::u16string_view name =
        valueName != nullptr ? std::u16string_view(valueName) : std::u16string_view();

    auto nameIs = [name](std::u16string_view wanted) {
        return name.size() == wanted.size() && StartsWithNoCase(name, wanted);
    };
    if (nameIs(u"~MHz") && key->mhz) {
        if (type != nullptr) *type = REG_DWORD;
        const DWORD value = *key->mhz;
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        return CopyRegistryValue(bytes, 4, data, dataSize);
    }
    const std::optional<std::u16string>* text = nullptr;
    if (nameIs(u"ProcessorNameString")) text = &key->name;
    if (nameIs(u"VendorIdentifier")) text = &key->vendor;
    if (text == nullptr || !text->has_value()) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = REG_SZ;
    return CopyRegistryText(**text, data, dataSize);
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    RegistryState& state = Registry();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.openKeys.erase(key) == 0) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

void SetProcessorInfoSources(const std::string& cpuinfoPath, const std::string& cpuSysFolder) {
    RegistryState& state = Registry();
    std::lock_guard<std::mutex> guard(state.lock);
    state.cpuinfoPath = cpuinfoPath.empty() ? "/proc/cpuinfo" : cpuinfoPath;
    state.cpuSysFolder = cpuSysFolder.empty() ? "/sys/devices/system/cpu" : cpuSysFolder;
}

}  // namespace win
