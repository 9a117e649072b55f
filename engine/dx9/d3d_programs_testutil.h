// Fixture of the tests that make shader programs: a recording device is the
// program creators' device for the length of the test.
#pragma once

#include "engine/engine_testutil.h"
#include "platform/d3d9/d3d9_testutil.h"

class NiD3DProgramTest : public NiEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    d3d9::TestDevice m_kDev;
};
