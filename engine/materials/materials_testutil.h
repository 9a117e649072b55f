// Test stand-ins of the GPU-program caches: a cache of the platform "DX9" and
// the language "hlsl" whose programs are plain texts, and a scratch folder.
#pragma once

#include "engine/main/gpu_program.h"
#include "engine/materials/gpu_program_cache.h"

#include <string>
#include <vector>

// A program whose code is a text and whose constants are listed by name.
class NiTestGPUProgram : public NiGPUProgram {
public:
    explicit NiTestGPUProgram(const std::string& kCode, std::vector<std::string> kVariables = {})
        : NiGPUProgram(PROGRAM_VERTEX), m_kCode(kCode), m_kVariables(std::move(kVariables)) {}

    std::uint32_t GetVariableCount() const override {
        return static_cast<std::uint32_t>(m_kVariables.size());
    }
    const char* GetVariableName(std::uint32_t uiIndex) const override {
        return uiIndex < m_kVariables.size() ? m_kVariables[uiIndex].c_str() : nullptr;
    }

    std::string m_kCode;
    std::vector<std::string> m_kVariables;
};

class NiTestGPUProgramCache : public NiGPUProgramCache {
public:
    NiTestGPUProgramCache(std::uint32_t uiVersion, bool bAutoWrite, bool bLocked,
                          const char* pcTarget = "vs_2_0", const char* pcFileName = "Test_vs_2_0_DX9.cache");

    NiSharedString GetShaderLanguage() const override { return NiSharedString("hlsl"); }
    NiSharedString GetPlatformName() const override { return NiSharedString("DX9"); }
    // Keeps the text; makes a program with the constants of m_kVariables
    // unless m_bFailNext is set.
    NiGPUProgram* GenerateProgram(const char* pcName, const char* pcProgramText,
                                  NiMaterialResourceArray& kUniforms) override;
    // The record: the code as a cache-file string.
    bool WriteProgram(NiBinaryStream& kStream, NiGPUProgram* pkProgram) override;
    bool ReadProgram(NiBinaryStream& kStream, const NiSharedString& kName, NiGPUProgramPtr& spProgram,
                     bool bSkip) override;

    using NiGPUProgramCache::AddValidTarget;
    using NiGPUProgramCache::SetFileBaseName;

    std::string m_kLastText;
    std::vector<std::string> m_kVariables;
    bool m_bFailNext = false;
    std::uint32_t m_uiReadPrograms = 0;
};

// A fresh folder below the system's temporary folder, removed with its
// contents at destruction.
class NiScratchFolder {
public:
    NiScratchFolder();
    ~NiScratchFolder();
    const std::string& GetPath() const { return m_kPath; }
    std::string File(const char* pcName) const { return m_kPath + "/" + pcName; }

private:
    std::string m_kPath;
};

std::vector<unsigned char> NiReadWholeFile(const std::string& kPath);
void NiWriteWholeFile(const std::string& kPath, const std::vector<unsigned char>& kBytes);
