#include "engine/main/stream.h"

#include "engine/main/stream_testutil.h"
#include "engine/system/memory_stream.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A memory stream whose reads block while its gate is closed.
class GatedStream : public NiMemoryStream {
public:
    GatedStream(const void* pv, std::uint32_t ui) : NiMemoryStream(pv, ui) {}
    std::atomic<bool> m_bOpen{true};
    std::atomic<bool> m_bWaiting{false};

protected:
    std::uint32_t ReadRaw(void* pv, std::uint32_t ui) override {
        while (!m_bOpen.load()) {
            m_bWaiting = true;
        }
        return NiMemoryStream::ReadRaw(pv, ui);
    }
};

std::vector<std::uint8_t> ChainFile(std::uint32_t uiCount) {
    NifFixtureWriter kFile(NifVersion(20, 3, 0, 9));
    std::uint16_t us = kFile.AddClass("NiTestNamedObject");
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        kFile.AddObject(us, NifWriteTestNamedObject(kFile, "n", i, {}, 0xFFFFFFFFu));
        kFile.AddTopObject(i);
    }
    return kFile.Build();
}

using StreamBackgroundTest = NiStreamTest;

TEST_F(StreamBackgroundTest, LoadsOnItsThread) {
    std::vector<std::uint8_t> kBytes = ChainFile(50);
    NiMemoryStream kInput(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    NiStream kStream;
    ASSERT_TRUE(kStream.BackgroundLoadBegin(&kInput));
    EXPECT_FALSE(kStream.BackgroundLoadBegin(&kInput));
    EXPECT_TRUE(kStream.BackgroundLoadFinish());
    EXPECT_EQ(kStream.GetObjectCount(), 50u);
    std::uint32_t uiLoaded = 0, uiTotal = 0;
    EXPECT_EQ(kStream.BackgroundLoadPoll(&uiLoaded, nullptr, nullptr, &uiTotal), NiStream::LOAD_IDLE);
    EXPECT_EQ(uiTotal, 50u);
    EXPECT_FALSE(kStream.BackgroundLoadFinish());
}

TEST_F(StreamBackgroundTest, PauseStopsBetweenRecordsUntilResumed) {
    std::vector<std::uint8_t> kBytes = ChainFile(20);
    GatedStream kInput(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    kInput.m_bOpen = false;
    NiStream kStream;
    ASSERT_TRUE(kStream.BackgroundLoadBegin(&kInput));
    while (!kInput.m_bWaiting.load()) {
    }
    kStream.BackgroundLoadPause();
    kInput.m_bOpen = true;
    while (kStream.BackgroundLoadPoll() != NiStream::LOAD_PAUSED) {
    }
    std::uint32_t uiLoaded = 0;
    kStream.BackgroundLoadPoll(&uiLoaded);
    EXPECT_EQ(kStream.BackgroundLoadPoll(), NiStream::LOAD_PAUSED);
    kStream.BackgroundLoadResume();
    EXPECT_TRUE(kStream.BackgroundLoadFinish());
    EXPECT_EQ(kStream.GetObjectCount(), 20u);
}

TEST_F(StreamBackgroundTest, CancelReleasesEverything) {
    std::vector<std::uint8_t> kBytes = ChainFile(20);
    GatedStream kInput(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    kInput.m_bOpen = false;
    NiStream kStream;
    ASSERT_TRUE(kStream.BackgroundLoadBegin(&kInput));
    while (!kInput.m_bWaiting.load()) {
    }
    kStream.BackgroundLoadCancel();
    kInput.m_bOpen = true;
    EXPECT_FALSE(kStream.BackgroundLoadFinish());
    EXPECT_EQ(kStream.GetObjectCount(), 0u);
}

TEST_F(StreamBackgroundTest, CancelWhilePaused) {
    std::vector<std::uint8_t> kBytes = ChainFile(20);
    GatedStream kInput(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    kInput.m_bOpen = false;
    NiStream kStream;
    ASSERT_TRUE(kStream.BackgroundLoadBegin(&kInput));
    while (!kInput.m_bWaiting.load()) {
    }
    kStream.BackgroundLoadPause();
    kInput.m_bOpen = true;
    while (kStream.BackgroundLoadPoll() != NiStream::LOAD_PAUSED) {
    }
    kStream.BackgroundLoadCancel();
    EXPECT_FALSE(kStream.BackgroundLoadFinish());
}

TEST_F(StreamBackgroundTest, DestroyingTheStreamEndsTheLoad) {
    std::vector<std::uint8_t> kBytes = ChainFile(20);
    GatedStream kInput(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
    {
        NiStream kStream;
        ASSERT_TRUE(kStream.BackgroundLoadBegin(&kInput));
    }
}

}  // namespace
