#include "engine/dx9/d3d_shader_program_factory.h"

#include "engine/system/file_stream.h"
#include "engine/system/path.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>

#include <cctype>
#include <cstring>

NiTStringPointerMap<NiD3DShaderProgramCreator*>* NiD3DShaderProgramFactory::ms_pkRegistry = nullptr;
std::vector<std::string>* NiD3DShaderProgramFactory::ms_pkDirectories = nullptr;

NiTStringPointerMap<NiD3DShaderProgramCreator*>& NiD3DShaderProgramFactory::GetRegistry() {
    if (!ms_pkRegistry) {
        ms_pkRegistry = new NiTStringPointerMap<NiD3DShaderProgramCreator*>();
    }
    return *ms_pkRegistry;
}

void NiD3DShaderProgramFactory::MakeKey(const char* pcExtension, char (&acKey)[MAX_EXTENSION_LENGTH + 1]) {
    std::uint32_t i = 0;
    for (; i < MAX_EXTENSION_LENGTH && pcExtension[i]; ++i) {
        acKey[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(pcExtension[i])));
    }
    acKey[i] = '\0';
}

bool NiD3DShaderProgramFactory::RegisterCreator(const char* pcExtension,
                                                NiD3DShaderProgramCreator* pkCreator) {
    if (!pcExtension || std::strchr(pcExtension, '.')) return false;
    char acKey[MAX_EXTENSION_LENGTH + 1];
    MakeKey(pcExtension, acKey);
    GetRegistry().SetAt(acKey, pkCreator);
    return true;
}

bool NiD3DShaderProgramFactory::UnregisterCreator(const char* pcExtension) {
    if (!pcExtension || !ms_pkRegistry) return false;
    char acKey[MAX_EXTENSION_LENGTH + 1];
    MakeKey(pcExtension, acKey);
    return ms_pkRegistry->RemoveAt(acKey);
}

bool NiD3DShaderProgramFactory::FindCreator(const char* pcExtension, NiD3DShaderProgramCreator*& pkCreator) {
    if (!pcExtension || !ms_pkRegistry) return false;
    char acKey[MAX_EXTENSION_LENGTH + 1];
    MakeKey(pcExtension, acKey);
    return ms_pkRegistry->GetAt(acKey, pkCreator);
}

NiD3DShaderProgramCreator* NiD3DShaderProgramFactory::GetFirstCreator() {
    if (!ms_pkRegistry) return nullptr;
    NiTMapIterator kPos = ms_pkRegistry->GetFirstPos();
    if (!kPos) return nullptr;
    const char* pcKey = nullptr;
    NiD3DShaderProgramCreator* pkCreator = nullptr;
    ms_pkRegistry->GetNext(kPos, pcKey, pkCreator);
    return pkCreator;
}

std::uint32_t NiD3DShaderProgramFactory::GetCreatorCount() {
    return ms_pkRegistry ? ms_pkRegistry->GetCount() : 0;
}

void NiD3DShaderProgramFactory::CreateStandardCreators() {
    if (!NiD3DAssemblyProgramCreator::ms_pkCreator) {
        NiD3DAssemblyProgramCreator::ms_pkCreator = new NiD3DAssemblyProgramCreator;
        RegisterCreator("vsh", NiD3DAssemblyProgramCreator::ms_pkCreator);
        RegisterCreator("psh", NiD3DAssemblyProgramCreator::ms_pkCreator);
    }
    if (!NiD3DCompiledProgramCreator::ms_pkCreator) {
        NiD3DCompiledProgramCreator::ms_pkCreator = new NiD3DCompiledProgramCreator;
        RegisterCreator("vso", NiD3DCompiledProgramCreator::ms_pkCreator);
        RegisterCreator("pso", NiD3DCompiledProgramCreator::ms_pkCreator);
    }
    if (!NiD3DHLSLProgramCreator::ms_pkCreator) {
        NiD3DHLSLProgramCreator::ms_pkCreator = new NiD3DHLSLProgramCreator;
        RegisterCreator("hlsl", NiD3DHLSLProgramCreator::ms_pkCreator);
    }
}

namespace d3d_program_factory_shutdown {
template <class T>
void DeleteCreator(T*& pkCreator) {
    delete pkCreator;
    pkCreator = nullptr;
}
}  // namespace d3d_program_factory_shutdown

void NiD3DShaderProgramFactory::Shutdown() {
    // The registry goes first: it must not point at a deleted creator.
    delete ms_pkRegistry;
    ms_pkRegistry = nullptr;
    d3d_program_factory_shutdown::DeleteCreator(NiD3DAssemblyProgramCreator::ms_pkCreator);
    d3d_program_factory_shutdown::DeleteCreator(NiD3DCompiledProgramCreator::ms_pkCreator);
    d3d_program_factory_shutdown::DeleteCreator(NiD3DHLSLProgramCreator::ms_pkCreator);
    RemoveAllProgramDirectories();
}

void NiD3DShaderProgramFactory::AddProgramDirectory(const char* pcDirectory) {
    if (!pcDirectory || !*pcDirectory) return;
    if (!ms_pkDirectories) ms_pkDirectories = new std::vector<std::string>;
    ms_pkDirectories->emplace_back(pcDirectory);
}

void NiD3DShaderProgramFactory::RemoveAllProgramDirectories() {
    delete ms_pkDirectories;
    ms_pkDirectories = nullptr;
}

bool NiD3DShaderProgramFactory::ResolveProgramFileName(const char* pcName, char* pcPath,
                                                       std::uint32_t uiPathSize) {
    if (!pcPath || uiPathSize == 0) return false;
    pcPath[0] = '\0';
    if (!pcName || !*pcName || !ms_pkDirectories || std::strchr(pcName, ':') || pcName[0] == '\\' ||
        pcName[0] == '/') {
        return false;
    }
    // No part of the name may climb out of the directory.
    std::string kName(pcName);
    std::replace(kName.begin(), kName.end(), '/', '\\');
    std::size_t stStart = 0;
    while (stStart <= kName.size()) {
        const std::size_t stEnd = std::min(kName.find('\\', stStart), kName.size());
        if (kName.compare(stStart, stEnd - stStart, "..") == 0) return false;
        stStart = stEnd + 1;
    }
    for (const std::string& kDirectory : *ms_pkDirectories) {
        if (NiMergePath(pcPath, uiPathSize, kName.c_str(), kDirectory.c_str()) != 0 &&
            NiFileStream::Access(pcPath, NiFileStream::READ_ONLY)) {
            return true;
        }
    }
    pcPath[0] = '\0';
    return false;
}
