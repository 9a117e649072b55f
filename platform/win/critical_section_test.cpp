#include "platform/win/critical_section.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

bool OtherThreadCanEnter(win::CRITICAL_SECTION* section) {
    bool entered = false;
    std::thread([&] {
        entered = win::TryEnterCriticalSection(section);
        if (entered) win::LeaveCriticalSection(section);
    }).join();
    return entered;
}

TEST(WinCriticalSection, HolderMayEnterAgainAndOthersWaitUntilTheLastLeave) {
    win::CRITICAL_SECTION section;
    win::InitializeCriticalSection(&section);
    win::EnterCriticalSection(&section);
    EXPECT_TRUE(win::TryEnterCriticalSection(&section));
    win::LeaveCriticalSection(&section);
    EXPECT_FALSE(OtherThreadCanEnter(&section));
    win::LeaveCriticalSection(&section);
    EXPECT_TRUE(OtherThreadCanEnter(&section));
    win::DeleteCriticalSection(&section);
}

TEST(WinCriticalSection, NullSectionIsIgnored) {
    win::EnterCriticalSection(nullptr);
    win::LeaveCriticalSection(nullptr);
    EXPECT_FALSE(win::TryEnterCriticalSection(nullptr));
}

}  // namespace
