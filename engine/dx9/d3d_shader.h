// The Direct3D renderer's shaders: an ordered pass array (capacity 2, grows
// by 2) and the per-draw fields the shader body fills, plus the kinds the
// renderer makes: the default shader, the error shader (drawn when a shader
// cannot be had), the fragment shader of generated materials and the
// shadow-write shader.
#pragma once

#include "engine/dx9/d3d_pass_array.h"
#include "engine/dx9/d3d_shader_interface.h"
#include "engine/main/shader_factory.h"
#include "engine/materials/fragment_material.h"

#include <cstdint>

class NiD3DShader : public NiD3DShaderInterface {
    NiDeclareRTTI;

public:
    static constexpr std::uint32_t INITIAL_PASS_CAPACITY = 2;
    static constexpr std::uint32_t PASS_GROW_BY = 2;
    static constexpr std::uint32_t DRAW_FIELD_COUNT = 7;

    NiD3DShader();
    ~NiD3DShader() override;

    // Sets the first flag byte; true.
    virtual bool SetPrimaryFlag(bool bFlag) {
        m_ucPrimaryFlag = bFlag ? 1 : 0;
        return true;
    }
    bool GetPrimaryFlag() const { return m_ucPrimaryFlag != 0; }
    bool GetSecondaryFlag() const { return m_ucSecondaryFlag != 0; }
    void SetSecondaryFlag(bool bFlag) { m_ucSecondaryFlag = bFlag ? 1 : 0; }

    NiD3DPassArray& GetPasses() { return m_kPasses; }
    const NiD3DPassArray& GetPasses() const { return m_kPasses; }

    // The per-draw fields (zero after construction); other indexes read 0.
    std::uintptr_t GetDrawField(std::uint32_t uiIndex) const {
        return uiIndex < DRAW_FIELD_COUNT ? m_auiDrawFields[uiIndex] : 0;
    }
    void SetDrawField(std::uint32_t uiIndex, std::uintptr_t uiValue) {
        if (uiIndex < DRAW_FIELD_COUNT) m_auiDrawFields[uiIndex] = uiValue;
    }

protected:
    std::uint8_t m_ucPrimaryFlag = 0;
    std::uint8_t m_ucSecondaryFlag = 0;
    std::uintptr_t m_auiDrawFields[DRAW_FIELD_COUNT] = {};
    NiD3DPassArray m_kPasses;
};

class NiD3DDefaultShader : public NiD3DShader {
    NiDeclareRTTI;

public:
    NiD3DDefaultShader() = default;
    ~NiD3DDefaultShader() override = default;
};

class NiDX9ErrorShader : public NiD3DShader {
    NiDeclareRTTI;

public:
    NiDX9ErrorShader() = default;
    ~NiDX9ErrorShader() override;
};

class NiDX9FragmentShader : public NiD3DShader {
    NiDeclareRTTI;

public:
    NiDX9FragmentShader() = default;
    ~NiDX9FragmentShader() override;

    // The text the generating material knows the shader by.
    const NiSharedString& GetFragmentKey() const { return m_kFragmentKey; }
    void SetFragmentKey(const NiSharedString& kKey) { m_kFragmentKey = kKey; }
    // The material's record of this shader (kept inside the shader).
    NiFragmentShaderInstanceDescriptor* GetShaderInstanceDescriptor() override { return &m_kDescriptor; }

protected:
    NiSharedString m_kFragmentKey;
    NiFragmentShaderInstanceDescriptor m_kDescriptor;
};

class NiDX9ShadowWriteShader : public NiDX9FragmentShader {
    NiDeclareRTTI;

public:
    NiDX9ShadowWriteShader() = default;
    ~NiDX9ShadowWriteShader() override = default;
};

// The Direct3D renderer's shader factory: installs itself as the process-wide
// factory while it lives.
class NiD3DShaderFactory : public NiShaderFactory {
public:
    NiD3DShaderFactory();
    ~NiD3DShaderFactory() override = default;
};

using NiD3DShaderPtr = NiRefPtr<NiD3DShader>;
