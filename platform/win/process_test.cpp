#include "platform/win/process.h"

#include <gtest/gtest.h>

#include "platform/win/cpuid.h"

namespace {

TEST(Process, TerminateGoesThroughTheHookAndOnlyForTheOwnProcess) {
    win::UINT seenCode = 99;
    win::SetTerminateProcessHook([&](win::UINT code) {
        seenCode = code;
        return false;
    });
    win::HANDLE own = win::OpenProcess(win::PROCESS_ALL_ACCESS, 0, win::GetCurrentProcessId());
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(win::TerminateProcess(own, 0));
    EXPECT_EQ(seenCode, 0u);
    EXPECT_EQ(win::OpenProcess(win::PROCESS_ALL_ACCESS, 0, win::GetCurrentProcessId() + 1), nullptr);
    EXPECT_FALSE(win::TerminateProcess(nullptr, 3));
    EXPECT_EQ(seenCode, 0u);
    win::SetTerminateProcessHook({});
}

TEST(Process, CpuidCanBeAnsweredByATest) {
    win::SetCpuidHook([](int leaf) {
        return std::array<std::uint32_t, 4>{1u, 2u, 3u, static_cast<std::uint32_t>(leaf)};
    });
    int info[4];
    win::Cpuid(info, 5);
    EXPECT_EQ(info[0], 1);
    EXPECT_EQ(info[3], 5);
    win::SetCpuidHook({});
    win::Cpuid(info, 0);
    EXPECT_GT(info[0], 0);  // every x86-64 processor has leaf 1
}

}  // namespace
