#include "engine/system/thread.h"

#include "engine/system/elapsed_seconds.h"
#include "engine/system/message_box.h"
#include "engine/system/semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

class CountingBody : public NiThreadBody {
public:
    std::uint32_t Run(NiThread* pkThread) override {
        m_pkSeen = NiThread::GetCurrentThread();
        ++m_iRuns;
        return 42;
    }
    std::atomic<int> m_iRuns{0};
    NiThread* m_pkSeen = nullptr;
};

TEST(ThreadTest, CreatedSuspendedRunsAfterResume) {
    CountingBody kBody;
    NiThread* pkThread = NiThread::Create(&kBody);
    ASSERT_NE(pkThread, nullptr);
    EXPECT_EQ(pkThread->GetStatus(), NiThread::SUSPENDED);
    EXPECT_EQ(pkThread->GetPriority(), NiThread::NORMAL);
    EXPECT_EQ(pkThread->GetReturnValue(), 0xFFFFFFFFu);
    EXPECT_FALSE(pkThread->WaitForCompletion());
    EXPECT_EQ(kBody.m_iRuns.load(), 0);

    EXPECT_EQ(pkThread->Resume(), 1);
    EXPECT_TRUE(pkThread->WaitForCompletion() || pkThread->GetStatus() == NiThread::COMPLETE);
    delete pkThread;
    EXPECT_EQ(kBody.m_iRuns.load(), 1);
    EXPECT_EQ(kBody.m_pkSeen, pkThread);
}

TEST(ThreadTest, FinishedThreadReportsResultAndRefusesWait) {
    CountingBody kBody;
    NiThread* pkThread = NiThread::Create(&kBody);
    pkThread->Resume();
    while (pkThread->GetStatus() != NiThread::COMPLETE) {
    }
    EXPECT_EQ(pkThread->GetReturnValue(), 42u);
    EXPECT_FALSE(pkThread->WaitForCompletion());
    delete pkThread;
}

TEST(ThreadTest, NeverResumedThreadEndsWithoutRunning) {
    CountingBody kBody;
    NiThread* pkThread = NiThread::Create(&kBody);
    delete pkThread;
    EXPECT_EQ(kBody.m_iRuns.load(), 0);
}

TEST(ThreadTest, CreateWithoutBodyFails) { EXPECT_EQ(NiThread::Create(nullptr), nullptr); }

TEST(ThreadTest, PriorityLevels) {
    CountingBody kBody;
    NiThread* pkThread = NiThread::Create(&kBody);
    EXPECT_TRUE(pkThread->SetPriority(NiThread::NORMAL));
    EXPECT_FALSE(pkThread->SetPriority(7));
    EXPECT_EQ(pkThread->GetPriority(), NiThread::NORMAL);
    EXPECT_TRUE(pkThread->SetPriority(NiThread::HIGHEST));
    EXPECT_EQ(pkThread->GetPriority(), NiThread::HIGHEST);
    delete pkThread;
}

TEST(ThreadTest, NameIsCopiedAndEmptyNameClearsIt) {
    CountingBody kBody;
    NiThread* pkThread = NiThread::Create(&kBody);
    std::string kName = "NiParallelUpdateTaskManager";
    pkThread->SetName(kName.c_str());
    kName[0] = 'X';
    EXPECT_STREQ(pkThread->GetName(), "NiParallelUpdateTaskManager");
    pkThread->SetName("");
    EXPECT_EQ(pkThread->GetName(), nullptr);
    delete pkThread;
}

class SelfSuspendingBody : public NiThreadBody {
public:
    std::uint32_t Run(NiThread* pkThread) override {
        m_iStage = 1;
        pkThread->Suspend();
        m_iStage = 2;
        return 0;
    }
    std::atomic<int> m_iStage{0};
};

TEST(ThreadTest, BodySuspendsItselfUntilResumed) {
    SelfSuspendingBody kBody;
    NiThread* pkThread = NiThread::Create(&kBody);
    pkThread->Resume();
    while (kBody.m_iStage.load() != 1 || pkThread->GetStatus() != NiThread::SUSPENDED) {
    }
    EXPECT_EQ(kBody.m_iStage.load(), 1);
    EXPECT_EQ(pkThread->Resume(), 1);
    pkThread->WaitForCompletion();
    delete pkThread;
    EXPECT_EQ(kBody.m_iStage.load(), 2);
}

TEST(SemaphoreTest, CountFollowsSignalAndWaitUpToMaximum) {
    NiSemaphore kSem(0, 2);
    EXPECT_TRUE(kSem.Signal());
    EXPECT_TRUE(kSem.Signal());
    EXPECT_FALSE(kSem.Signal());
    EXPECT_EQ(kSem.GetCount(), 2);
    kSem.Wait();
    EXPECT_EQ(kSem.GetCount(), 1);
}

TEST(ElapsedSecondsTest, NeverGoesBack) {
    float f0 = NiGetElapsedSeconds();
    float f1 = NiGetElapsedSeconds();
    EXPECT_GE(f0, 0.0f);
    EXPECT_GE(f1, f0);
}

int g_iBoxes = 0;
int CountingBox(const char* pcText, const char* pcCaption) {
    ++g_iBoxes;
    return std::strcmp(pcCaption, "Caption") == 0 ? 7 : -1;
}

TEST(MessageBoxTest, ReplaceableFunction) {
    NiSetMessageBoxFunction(&CountingBox);
    EXPECT_EQ(NiMessageBox("text", "Caption"), 7);
    EXPECT_EQ(g_iBoxes, 1);
    NiSetMessageBoxFunction(nullptr);
    EXPECT_NE(NiGetMessageBoxFunction(), &CountingBox);
}

}  // namespace
