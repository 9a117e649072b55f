#include "client/core/config/hardware_spec.h"

#include <gtest/gtest.h>

#include "client/core/config/cfg_environment_testutil.h"
#include "client/core/config/zat_cfg_interface.h"
#include "client/core/crash/compat_probes.h"
#include "client/core/requests/requests_4000.h"
#include "platform/win/time.h"
#include "platform/win/timestamp_counter.h"

namespace {

TEST(HardwareSpec, RoundsTheClockToAUsualValue) {
    struct Row {
        float clock;
        std::uint32_t rounded;
    };
    const Row rows[] = {
        {62.0f, 60},     {2993.4f, 3000}, {1599.0f, 1600}, {74.0f, 75},   {89.0f, 90},
        {3400.2f, 3400}, {2666.0f, 2666}, {119.0f, 120},   {183.0f, 183}, {-1.0f, 60},
    };
    for (const Row& row : rows) EXPECT_EQ(RoundCpuMHzFromClock(row.clock), row.rounded) << row.clock;
}

// A time-stamp counter that runs at 2993.4 MHz while each reading moves the
// millisecond clock on by 10 ms.
class FakeProcessorClock {
public:
    FakeProcessorClock() {
        win::SetTimeStampCounterHook([this] {
            ++m_reads;
            m_counter.AdvanceMilliseconds(10);
            m_ticks += 29934000;
            return m_ticks;
        });
    }
    ~FakeProcessorClock() { win::SetTimeStampCounterHook(nullptr); }
    int Reads() const { return m_reads; }

private:
    win::ManualPerformanceCounter m_counter{0};
    std::uint64_t m_ticks = 1000;
    int m_reads = 0;
};

TEST(HardwareSpec, MeasuresTheClockOnceOverOneSecond) {
    ResetMeasuredCpuMHz();
    FakeProcessorClock clock;
    EXPECT_EQ(MeasureCpuMHz(), 3000u);
    EXPECT_EQ(clock.Reads(), 101);  // the start and 100 samples of 10 ms
    EXPECT_EQ(MeasureCpuMHz(), 3000u);
    EXPECT_EQ(clock.Reads(), 101);  // kept, not measured again
    ResetMeasuredCpuMHz();
}

TEST(HardwareSpec, ReadsTheProcessorKeys) {
    cfgtest::CfgEnvironment machine;
    machine.SetMachine(2, 70000, 4000000);  // above 65535 MHz: kept modulo 65536
    std::vector<CpuRegistryRecord> records;
    ASSERT_TRUE(GetCpuRegistryInfo(records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mhz, 70000 % 65536);
    EXPECT_EQ(records[1].name, u"Test CPU");
    EXPECT_EQ(records[1].vendor, u"GenuineIntel");

    machine.SetMachine(0, 3000, 4000000);
    records.clear();
    EXPECT_FALSE(GetCpuRegistryInfo(records));
}

TEST(HardwareSpec, SpecLevelOfTheMachine) {
    struct Row {
        int processors;
        std::uint32_t mhz;
        std::uint64_t memoryKB;
        std::uint32_t level;
    };
    const Row rows[] = {
        {2, 2800, 4000000, 2},   // below the mid spec by its clock only
        {1, 4000, 8000000, 2},   // one processor is below the mid spec
        {4, 3400, 16000000, 3},  //
        {4, 2000, 16000000, 1},  // clock below 2100
        {4, 3400, 1000000, 1},   // memory below 1,100,000 KB
        {4, 3400, 2000000, 2},   // memory below 2,100,000 KB
        {4, 3000, 2100000, 3},   // the thresholds themselves are not below
        {0, 3400, 16000000, 1},  // no processor key: count 0
    };
    FakeProcessorClock clock;  // a machine without processor keys is measured
    for (const Row& row : rows) {
        cfgtest::CfgEnvironment machine;
        machine.SetMachine(row.processors, row.mhz, row.memoryKB);
        ZatCFGInterface config;
        CFGGetSpecLevelRequest level;
        EXPECT_TRUE(config.HandleMessage(&level));
        EXPECT_EQ(level.m_specLevel, row.level) << row.processors << " " << row.mhz << " " << row.memoryKB;
        // The detection at the first start chose the same level.
        EXPECT_EQ(config.UserStore().GetInt32Value(u"AUTO_DETECTED_SETTINGS_SPEC"),
                  static_cast<std::int32_t>(row.level));
    }
    ResetMeasuredCpuMHz();
}

TEST(HardwareSpec, ProcessorAndMemoryRequests) {
    cfgtest::CfgEnvironment machine;
    machine.SetMachine(3, 3200, 0x123456789ull);
    ZatCFGInterface config;
    CFGCpuInfoRequest cpu(4002);
    EXPECT_TRUE(config.HandleMessage(&cpu));
    EXPECT_EQ(cpu.m_processorCount, 3u);
    EXPECT_EQ(cpu.m_clockMHz, 3200u);
    CFGMemoryRequest memory;
    EXPECT_TRUE(config.HandleMessage(&memory));
    // The KB value travels in the two words, low word first.
    EXPECT_EQ(memory.m_processorCount, 0x23456789u);
    EXPECT_EQ(memory.m_clockMHz, 0x1u);
}

TEST(HardwareSpec, PlatformName) {
    cfgtest::CfgEnvironment machine;
    EXPECT_EQ(GetPlatformName(), "pc");
    SetCompatExportLookup([](const char* name) -> void* {
        static IsTransgamingExport onTheLayer = [] { return 1; };
        return std::string(name) == "IsTransgaming" ? reinterpret_cast<void*>(onTheLayer) : nullptr;
    });
    EXPECT_EQ(GetPlatformName(), "mac");
    {
        ZatCFGInterface config;
        CFGGetPlatformRequest platform;
        EXPECT_TRUE(config.HandleMessage(&platform));
        EXPECT_EQ(platform.m_platform, "mac");
        // On a Mac the client never starts windowed by default.
        EXPECT_EQ(config.UserStore().GetTypeCode(u"WINDOWED"), 5);
        EXPECT_EQ(config.UserStore().GetUInt32Value(u"WINDOWED"), 0u);
    }
    SetCompatExportLookup(nullptr);
}

}  // namespace
