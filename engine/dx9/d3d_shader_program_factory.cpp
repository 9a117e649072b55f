#include "engine/dx9/d3d_shader_program_factory.h"

#include "engine/system/raw_alloc.h"

#include <cctype>
#include <cstring>

NiD3DShaderProgramCreatorAsm* NiD3DShaderProgramCreatorAsm::ms_pkCreator = nullptr;
NiD3DShaderProgramCreatorObj* NiD3DShaderProgramCreatorObj::ms_pkCreator = nullptr;
NiD3DShaderProgramCreatorHLSL* NiD3DShaderProgramCreatorHLSL::ms_pkCreator = nullptr;
NiTStringPointerMap<NiD3DShaderProgramCreator*>* NiD3DShaderProgramFactory::ms_pkRegistry = nullptr;

NiD3DShaderProgramCreatorAsm::~NiD3DShaderProgramCreatorAsm() { NiFree(m_pcWorkBuffer); }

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

bool NiD3DShaderProgramFactory::RegisterCreator(const char* pcExtension, NiD3DShaderProgramCreator* pkCreator) {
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
    if (!NiD3DShaderProgramCreatorAsm::ms_pkCreator) {
        NiD3DShaderProgramCreatorAsm::ms_pkCreator = new NiD3DShaderProgramCreatorAsm;
        NiD3DShaderProgramCreatorAsm::ms_pkCreator->IncRefCount();
        RegisterCreator("vsh", NiD3DShaderProgramCreatorAsm::ms_pkCreator);
        RegisterCreator("psh", NiD3DShaderProgramCreatorAsm::ms_pkCreator);
    }
    if (!NiD3DShaderProgramCreatorObj::ms_pkCreator) {
        NiD3DShaderProgramCreatorObj::ms_pkCreator = new NiD3DShaderProgramCreatorObj;
        NiD3DShaderProgramCreatorObj::ms_pkCreator->IncRefCount();
        RegisterCreator("vso", NiD3DShaderProgramCreatorObj::ms_pkCreator);
        RegisterCreator("pso", NiD3DShaderProgramCreatorObj::ms_pkCreator);
    }
    if (!NiD3DShaderProgramCreatorHLSL::ms_pkCreator) {
        NiD3DShaderProgramCreatorHLSL::ms_pkCreator = new NiD3DShaderProgramCreatorHLSL;
        NiD3DShaderProgramCreatorHLSL::ms_pkCreator->IncRefCount();
        RegisterCreator("hlsl", NiD3DShaderProgramCreatorHLSL::ms_pkCreator);
    }
}

namespace d3d_program_factory_shutdown {
template <class T>
void ReleaseCreator(T*& pkCreator) {
    if (pkCreator) {
        pkCreator->DecRefCount();
        pkCreator = nullptr;
    }
}
}  // namespace d3d_program_factory_shutdown

void NiD3DShaderProgramFactory::Shutdown() {
    // The registry goes first: it must not point at a released creator.
    delete ms_pkRegistry;
    ms_pkRegistry = nullptr;
    d3d_program_factory_shutdown::ReleaseCreator(NiD3DShaderProgramCreatorAsm::ms_pkCreator);
    d3d_program_factory_shutdown::ReleaseCreator(NiD3DShaderProgramCreatorObj::ms_pkCreator);
    d3d_program_factory_shutdown::ReleaseCreator(NiD3DShaderProgramCreatorHLSL::ms_pkCreator);
}
