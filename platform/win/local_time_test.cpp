#include "platform/win/local_time.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/win/debug_output.h"

TEST(GetLocalTime, AgreesWithTheCLibrarysLocalTime) {
    // Read the C library's clock on both sides so that a second boundary
    // between the calls shows as a retry, not as a failure.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        win::SYSTEMTIME now;
        win::GetLocalTime(&now);
        if (std::time(nullptr) != before) continue;
        std::tm local{};
        localtime_r(&before, &local);
        EXPECT_EQ(now.wYear, local.tm_year + 1900);
        EXPECT_EQ(now.wMonth, local.tm_mon + 1);
        EXPECT_EQ(now.wDay, local.tm_mday);
        EXPECT_EQ(now.wDayOfWeek, local.tm_wday);
        EXPECT_EQ(now.wHour, local.tm_hour);
        EXPECT_EQ(now.wMinute, local.tm_min);
        EXPECT_LT(now.wMilliseconds, 1000);
        return;
    }
    FAIL() << "the clock kept crossing second boundaries";
}

TEST(OutputDebugStringW, WritesUtf8ToStandardError) {
    testing::internal::CaptureStderr();
    win::OutputDebugStringW(u"caf\u00E9 \U0001F600\n");
    win::OutputDebugStringW(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "caf\xC3\xA9 \xF0\x9F\x98\x80\n");
}
