#include "engine/dx9/d3d_shader.h"

NiImplementRTTI(NiD3DShader, NiD3DShaderInterface);
NiImplementRTTI(NiD3DDefaultShader, NiD3DShader);
NiImplementRTTI(NiDX9ErrorShader, NiD3DShader);
NiImplementRTTI(NiDX9FragmentShader, NiD3DShader);
NiImplementRTTI(NiDX9ShadowWriteShader, NiDX9FragmentShader);

NiD3DShader::NiD3DShader() : m_kPasses(INITIAL_PASS_CAPACITY, PASS_GROW_BY) {}

NiD3DShader::~NiD3DShader() {
    // Passes go back to their pool while the shader's programs still exist.
    m_kPasses.RemoveAll();
}

NiDX9ErrorShader::~NiDX9ErrorShader() { m_kPasses.RemoveAll(); }

NiDX9FragmentShader::~NiDX9FragmentShader() {
    m_kFragmentKey = NiSharedString();
    m_kDescriptor = NiFragmentShaderInstanceDescriptor();
}

NiD3DShaderFactory::NiD3DShaderFactory() { SetInstance(this); }
