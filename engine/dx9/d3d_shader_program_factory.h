// Shader-program creators, chosen by the extension of a program file: "vsh"
// and "psh" (assembly text), "vso" and "pso" (compiled code), "hlsl". The
// process-wide registry maps lower-cased extensions (at most 256
// characters, no ".") to creators; the Direct3D 9 library start-up makes and
// registers the three standard creators, its shut-down releases them.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/tmap.h"

#include <cstdint>

class NiD3DShaderProgramCreator : public NiRefObject {
public:
    NiD3DShaderProgramCreator() = default;
    ~NiD3DShaderProgramCreator() override = default;
    NiD3DShaderProgramCreator(const NiD3DShaderProgramCreator&) = delete;
    NiD3DShaderProgramCreator& operator=(const NiD3DShaderProgramCreator&) = delete;
};

// Assembly text; keeps a work buffer of its own.
class NiD3DShaderProgramCreatorAsm : public NiD3DShaderProgramCreator {
public:
    ~NiD3DShaderProgramCreatorAsm() override;
    static NiD3DShaderProgramCreatorAsm* GetInstance() { return ms_pkCreator; }

private:
    friend class NiD3DShaderProgramFactory;
    char* m_pcWorkBuffer = nullptr;
    static NiD3DShaderProgramCreatorAsm* ms_pkCreator;
};

// Compiled code files.
class NiD3DShaderProgramCreatorObj : public NiD3DShaderProgramCreator {
public:
    static NiD3DShaderProgramCreatorObj* GetInstance() { return ms_pkCreator; }

private:
    friend class NiD3DShaderProgramFactory;
    static NiD3DShaderProgramCreatorObj* ms_pkCreator;
};

// HLSL source.
class NiD3DShaderProgramCreatorHLSL : public NiD3DShaderProgramCreator {
public:
    static NiD3DShaderProgramCreatorHLSL* GetInstance() { return ms_pkCreator; }

private:
    friend class NiD3DShaderProgramFactory;
    static NiD3DShaderProgramCreatorHLSL* ms_pkCreator;
};

class NiD3DShaderProgramFactory {
public:
    static constexpr std::uint32_t MAX_EXTENSION_LENGTH = 256;

    // Refused (false) when the extension is null or contains a "."; an
    // extension already registered gets the new creator. The registry holds
    // no reference: a creator must be unregistered before it goes.
    static bool RegisterCreator(const char* pcExtension, NiD3DShaderProgramCreator* pkCreator);
    // True when an entry was removed.
    static bool UnregisterCreator(const char* pcExtension);
    static bool FindCreator(const char* pcExtension, NiD3DShaderProgramCreator*& pkCreator);
    // The first creator scanning the buckets in order, or null.
    static NiD3DShaderProgramCreator* GetFirstCreator();
    static std::uint32_t GetCreatorCount();

    // Library start-up and shut-down: the three standard creators, and (at
    // shut-down) the registry itself.
    static void CreateStandardCreators();
    static void Shutdown();

private:
    // Lower-cases at most MAX_EXTENSION_LENGTH characters into acKey.
    static void MakeKey(const char* pcExtension, char (&acKey)[MAX_EXTENSION_LENGTH + 1]);
    static NiTStringPointerMap<NiD3DShaderProgramCreator*>& GetRegistry();

    static NiTStringPointerMap<NiD3DShaderProgramCreator*>* ms_pkRegistry;
};
