#include "client/core/processor_check.h"

#include <gtest/gtest.h>

#include "platform/win/cpuid.h"

namespace {

TEST(ProcessorCheck, ThisMachinePasses) { CheckProcessor(); }

TEST(ProcessorCheckDeathTest, AProcessorWithoutTheFeaturesEndsTheProcessWithCodeOne) {
    EXPECT_EXIT(
        {
            win::SetCpuidHook([](int leaf) {
                return std::array<std::uint32_t, 4>{leaf == 0 ? 1u : 0u, 0u, 0u, leaf == 1 ? 0x6u : 0u};
            });
            CheckProcessor();
        },
        ::testing::ExitedWithCode(1), "Unsupported processor");
}

}  // namespace
