#include "engine/dx9/d3d_shader_support.h"

#include "engine/dx9/d3d_pass.h"
#include "engine/dx9/d3d_shader_program_factory.h"

void NiD3DShaderSupport::Init() { NiD3DShaderProgramFactory::CreateStandardCreators(); }

void NiD3DShaderSupport::Shutdown() {
    NiD3DShaderProgramFactory::Shutdown();
    NiD3DPass::DestroyPassPool();
}
