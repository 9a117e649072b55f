// Shared fixture of the engine tests: the engine is started before each test
// and stopped after it, and no engine object may outlive the test.
#pragma once

#include <gtest/gtest.h>

class NiObject;

// A clone made by a process that gives clones their sources' names (as the
// game's own clone calls do).
NiObject* NiCloneKeepingNames(NiObject* pkObject);

class NiEngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Silences the engine's diagnostic lines for one scope and counts them.
class NiQuietEngineLog {
public:
    NiQuietEngineLog();
    ~NiQuietEngineLog();
    static int GetCount();
};
