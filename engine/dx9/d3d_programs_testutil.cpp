#include "engine/dx9/d3d_programs_testutil.h"

#include "engine/dx9/d3d_shader_program_creators.h"

void NiD3DProgramTest::SetUp() {
    NiEngineTest::SetUp();
    NiD3DShaderProgramCreator::SetD3DDevice(m_kDev.pkDevice);
}

void NiD3DProgramTest::TearDown() {
    NiD3DShaderProgramCreator::SetD3DDevice(nullptr);
    NiEngineTest::TearDown();
}
