// Shader-program creators, chosen by the extension of a program file: "vsh"
// and "psh" (assembly text), "vso" and "pso" (compiled code), "hlsl". The
// process-wide registry maps lower-cased extensions (at most 256
// characters, no ".") to creators; the Direct3D 9 library start-up makes and
// registers the three standard creators, its shut-down deletes them. Program
// files are looked up in the program directories.
#pragma once

#include "engine/dx9/d3d_shader_program_creators.h"
#include "engine/main/tmap.h"

#include <string>
#include <vector>

#include <cstdint>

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

    // Program directories, searched in the order added.
    static void AddProgramDirectory(const char* pcDirectory);
    static void RemoveAllProgramDirectories();
    // The first existing file of the name in the program directories. The
    // name must stay inside them: an absolute name, a drive letter or a ".."
    // part is refused.
    static bool ResolveProgramFileName(const char* pcName, char* pcPath, std::uint32_t uiPathSize);

private:
    // Lower-cases at most MAX_EXTENSION_LENGTH characters into acKey.
    static void MakeKey(const char* pcExtension, char (&acKey)[MAX_EXTENSION_LENGTH + 1]);
    static NiTStringPointerMap<NiD3DShaderProgramCreator*>& GetRegistry();

    static NiTStringPointerMap<NiD3DShaderProgramCreator*>* ms_pkRegistry;
    static std::vector<std::string>* ms_pkDirectories;
};
