#include "engine/dx9/d3d_shader_support.h"

#include "engine/dx9/d3d_pass.h"
#include "engine/dx9/d3d_shader_program_factory.h"
#include "engine/dx9/d3d_texture_stage.h"

void NiD3DShaderSupport::Init() { NiD3DShaderProgramFactory::CreateStandardCreators(); }

void NiD3DShaderSupport::Shutdown() {
    NiD3DShaderProgramFactory::Shutdown();
    // Passes give their stages back, so the pass pool goes first.
    NiD3DPass::DestroyPassPool();
    NiD3DTextureStage::DestroyTextureStagePool();
}
