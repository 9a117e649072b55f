#include "engine/main/shader_library.h"

#include "engine/system/raw_alloc.h"

NiShaderLibrary::NiShaderLibrary(const char* pcName) { SetName(pcName); }

NiShaderLibrary::~NiShaderLibrary() { NiFree(m_pcName); }

void NiShaderLibrary::SetName(const char* pcName) {
    if (pcName == m_pcName) {
        return;
    }
    NiFree(m_pcName);
    m_pcName = (pcName && *pcName) ? NiStrDup(pcName) : nullptr;
}
