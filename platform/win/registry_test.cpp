#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/memory_status.h"

namespace {

namespace fs = std::filesystem;

class ProcessorRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("zat_registry_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "cpu");
        win::SetProcessorInfoSources((m_root / "cpuinfo").string(), (m_root / "cpu").string());
    }
    void TearDown() override {
        win::SetProcessorInfoSources("", "");
        fs::remove_all(m_root);
    }
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << text;
    }
    static std::string Processor(int n, const char* mhz) {
        return "processor\t: " + std::to_string(n) +
               "\nvendor_id\t: GenuineIntel\nmodel name\t: Test CPU @ 3.40GHz\ncpu MHz\t\t: " + mhz + "\n\n";
    }

    fs::path m_root;
};

win::LSTATUS RegistryTestDword(win::HKEY key, const char16_t* name, win::DWORD& value) {
    std::uint8_t bytes[4] = {};
    win::DWORD size = sizeof bytes;
    win::DWORD type = 0;
    win::LSTATUS result = win::RegQueryValueExW(key, name, nullptr, &type, bytes, &size);
    value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<win::DWORD>(bytes[3]) << 24;
    if (result == win::ERROR_SUCCESS) {
        EXPECT_EQ(type, win::REG_DWORD);
    }
    return result;
}

std::u16string RegistryTestText(win::HKEY key, const char16_t* name) {
    std::uint8_t bytes[260] = {};
    win::DWORD size = sizeof bytes;
    if (win::RegQueryValueExW(key, name, nullptr, nullptr, bytes, &size) != win::ERROR_SUCCESS)
        return u"<missing>";
    std::u16string text;
    for (win::DWORD i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    EXPECT_EQ(text.back(), u'\0');
    text.pop_back();
    return text;
}

TEST_F(ProcessorRegistryTest, OneKeyPerProcessorWithTheHighestClock) {
    Write("cpuinfo", Processor(0, "800.000") + Processor(1, "1200.000"));
    Write("cpu/cpu0/cpufreq/cpuinfo_max_freq", "3400000\n");

    for (int n = 0; n < 2; ++n) {
        win::HKEY key = nullptr;
        std::u16string path =
            u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\" + std::u16string(1, u'0' + n);
        ASSERT_EQ(win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, path.c_str(), 0, win::KEY_READ, &key),
                  win::ERROR_SUCCESS);
        win::DWORD mhz = 0;
        EXPECT_EQ(RegistryTestDword(key, u"~MHz", mhz), win::ERROR_SUCCESS);
        EXPECT_EQ(mhz, 3400u);  // cpu1 has no cpufreq folder: cpu0's maximum
        EXPECT_EQ(RegistryTestText(key, u"ProcessorNameString"), u"Test CPU @ 3.40GHz");
        EXPECT_EQ(RegistryTestText(key, u"VendorIdentifier"), u"GenuineIntel");
        EXPECT_EQ(RegistryTestText(key, u"Identifier"), u"<missing>");
        EXPECT_EQ(win::RegCloseKey(key), win::ERROR_SUCCESS);
    }
    win::HKEY key = nullptr;
    EXPECT_EQ(
        win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\2", 0,
                           win::KEY_READ, &key),
        win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

TEST_F(ProcessorRegistryTest, FallsBackToTheCurrentClockAndKeepsLargeValues) {
    Write("cpuinfo", Processor(0, "2793.438"));
    win::HKEY key = nullptr;
    ASSERT_EQ(
        win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"hardware\\description\\system\\centralprocessor\\0", 0,
                           win::KEY_READ, &key),
        win::ERROR_SUCCESS);
    win::DWORD mhz = 0;
    EXPECT_EQ(RegistryTestDword(key, u"~mhz", mhz), win::ERROR_SUCCESS);
    EXPECT_EQ(mhz, 2793u);
    win::RegCloseKey(key);

    Write("cpu/cpu0/cpufreq/cpuinfo_max_freq", "70000000\n");
    ASSERT_EQ(
        win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                           win::KEY_READ, &key),
        win::ERROR_SUCCESS);
    EXPECT_EQ(RegistryTestDword(key, u"~MHz", mhz), win::ERROR_SUCCESS);
    EXPECT_EQ(mhz, 70000u);
    win::RegCloseKey(key);
}

TEST_F(ProcessorRegistryTest, SizesAccessAndHandles) {
    Write("cpuinfo", "processor\t: 0\nvendor_id\t: AuthenticAMD\n");
    win::HKEY key = nullptr;
    EXPECT_EQ(
        win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                           0x20006 /* KEY_WRITE */, &key),
        win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"SOFTWARE\\Other", 0, win::KEY_READ, &key),
              win::ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(
        win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                           win::KEY_READ, &key),
        win::ERROR_SUCCESS);

    win::DWORD size = 0;
    EXPECT_EQ(win::RegQueryValueExW(key, u"VendorIdentifier", nullptr, nullptr, nullptr, &size),
              win::ERROR_SUCCESS);
    EXPECT_EQ(size, 26u);  // 12 units and the terminator
    std::uint8_t small[4];
    size = sizeof small;
    EXPECT_EQ(win::RegQueryValueExW(key, u"VendorIdentifier", nullptr, nullptr, small, &size),
              win::ERROR_MORE_DATA);
    EXPECT_EQ(size, 26u);
    win::DWORD mhz = 0;
    EXPECT_EQ(RegistryTestDword(key, u"~MHz", mhz), win::ERROR_FILE_NOT_FOUND);  // no clock known

    EXPECT_EQ(win::RegCloseKey(key), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegCloseKey(key), win::ERROR_INVALID_HANDLE);
    EXPECT_EQ(win::RegQueryValueExW(key, u"~MHz", nullptr, nullptr, nullptr, &size),
              win::ERROR_INVALID_HANDLE);
}

TEST_F(ProcessorRegistryTest, RealMachineHasAtLeastOneProcessorKey) {
    win::SetProcessorInfoSources("", "");
    win::HKEY key = nullptr;
    ASSERT_EQ(
        win::RegOpenKeyExW(win::HKEY_LOCAL_MACHINE, u"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                           win::KEY_READ, &key),
        win::ERROR_SUCCESS);
    win::RegCloseKey(key);
}

TEST_F(ProcessorRegistryTest, MemoryStatusFromMemInfo) {
    Write("meminfo",
          "MemTotal:        4000000 kB\nMemFree:          100000 kB\nMemAvailable:    1000000 kB\n"
          "SwapTotal:       2000000 kB\nSwapFree:        2000000 kB\n");
    win::SetMemInfoSource((m_root / "meminfo").string());
    win::MEMORYSTATUSEX status;
    ASSERT_TRUE(win::GlobalMemoryStatusEx(&status));
    EXPECT_EQ(status.ullTotalPhys, 4000000ull * 1024);
    EXPECT_EQ(status.ullAvailPhys, 1000000ull * 1024);
    EXPECT_EQ(status.dwMemoryLoad, 75u);
    EXPECT_EQ(status.ullTotalPageFile, 6000000ull * 1024);

    win::MEMORYSTATUSEX wrongLength;
    wrongLength.dwLength = 4;
    EXPECT_FALSE(win::GlobalMemoryStatusEx(&wrongLength));
    win::SetMemInfoSource((m_root / "missing").string());
    EXPECT_FALSE(win::GlobalMemoryStatusEx(&status));
    win::SetMemInfoSource("");
    EXPECT_TRUE(win::GlobalMemoryStatusEx(&status));
    EXPECT_GT(status.ullTotalPhys, 0u);
}

}  // namespace
