#include "engine/main/shader_factory.h"

#include "engine/main/renderer.h"
#include "engine/main/shader_library.h"
#include "engine/system/raw_alloc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

NiShaderFactory* NiShaderFactory::ms_pkFactory = nullptr;

NiGlobalConstantEntry::NiGlobalConstantEntry(const NiSharedString& kName, std::uint32_t uiType)
    : m_kName(kName), m_uiType(uiType) {}

NiGlobalConstantEntry::~NiGlobalConstantEntry() { NiFree(m_pvData); }

bool NiGlobalConstantEntry::SetData(std::uint32_t uiSize, const void* pvData) {
    if (m_uiDataSize < uiSize) {
        NiFree(m_pvData);
        m_pvData = nullptr;
        m_uiDataSize = uiSize;
    }
    if (!m_pvData) {
        m_pvData = NiMalloc(m_uiDataSize);
        if (!m_pvData) {
            return false;
        }
    }
    if (pvData && uiSize) {
        std::memcpy(m_pvData, pvData, uiSize);
    }
    return true;
}

NiShaderFactory::NiShaderFactory() : m_kGlobalConstants(37) {}

NiShaderFactory::~NiShaderFactory() {
    if (ms_pkFactory) {
        ms_pkFactory->RemoveAllShaders();
        ms_pkFactory->RemoveAllLibraries();
    }
    NiTMapIterator kPos = m_kGlobalConstants.GetFirstPos();
    while (kPos) {
        const char* pcName = nullptr;
        NiGlobalConstantEntry* pkEntry = nullptr;
        m_kGlobalConstants.GetNext(kPos, pcName, pkEntry);
        // Every registration still standing goes with the factory.
        while (pkEntry->GetRefCount() > 1) {
            pkEntry->DecRefCount();
        }
        pkEntry->DecRefCount();
    }
    m_kGlobalConstants.RemoveAll();
    if (ms_pkFactory == this) {
        ms_pkFactory = nullptr;
    }
}

// The callbacks live in the factory: setting one needs a factory, reading one
// without a factory gives none.
template <class TCallback>
bool NiShaderFactory::SetFactoryCallback(TCallback NiShaderFactory::*pmCallback, TCallback pfnCallback) {
    if (!ms_pkFactory) {
        return false;
    }
    ms_pkFactory->*pmCallback = pfnCallback;
    return true;
}

template <class TCallback>
TCallback NiShaderFactory::GetFactoryCallback(TCallback NiShaderFactory::*pmCallback) {
    return ms_pkFactory ? ms_pkFactory->*pmCallback : nullptr;
}

bool NiShaderFactory::SetClassCreationCallback(NiShaderLibraryCreateCallback pfnCallback) {
    return SetFactoryCallback(&NiShaderFactory::m_pfnClassCreate, pfnCallback);
}

NiShaderLibraryCreateCallback NiShaderFactory::GetClassCreationCallback() {
    return GetFactoryCallback(&NiShaderFactory::m_pfnClassCreate);
}

bool NiShaderFactory::SetRunParserCallback(NiShaderRunParserCallback pfnCallback) {
    return SetFactoryCallback(&NiShaderFactory::m_pfnRunParser, pfnCallback);
}

NiShaderRunParserCallback NiShaderFactory::GetRunParserCallback() {
    return GetFactoryCallback(&NiShaderFactory::m_pfnRunParser);
}

bool NiShaderFactory::SetErrorCallback(NiShaderErrorCallback pfnCallback) {
    return SetFactoryCallback(&NiShaderFactory::m_pfnError, pfnCallback);
}

NiShaderErrorCallback NiShaderFactory::GetErrorCallback() {
    return GetFactoryCallback(&NiShaderFactory::m_pfnError);
}

bool NiShaderFactory::LoadAndRegisterShaderLibrary(const char* pcName, int iDirectoryCount,
                                                   const char* const* ppcDirectories,
                                                   bool bRecurseSubfolders) {
    if (!ms_pkFactory) {
        return false;
    }
    if (!ms_pkFactory->m_pfnClassCreate) {
        ReportError(ERROR_NO_CLASS_CREATE, false,
                    "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
        return false;
    }
    NiShaderLibrary* pkLibrary = nullptr;
    bool bResult = ms_pkFactory->m_pfnClassCreate(pcName, NiRenderer::GetRenderer(), iDirectoryCount,
                                                  ppcDirectories, bRecurseSubfolders, &pkLibrary);
    if (bResult && pkLibrary) {
        ms_pkFactory->InsertLibrary(pkLibrary);
    }
    return bResult;
}

std::uint32_t NiShaderFactory::ReportError(std::uint32_t uiError, bool bRecoverable, const char* pcFormat,
                                           ...) {
    char acMessage[ERROR_BUFFER_SIZE];
    acMessage[0] = '\0';
    if (pcFormat) {
        va_list kArgs;
        va_start(kArgs, pcFormat);
        std::vsnprintf(acMessage, sizeof(acMessage), pcFormat, kArgs);
        va_end(kArgs);
    }
    NiShaderErrorCallback pfnError = GetErrorCallback();
    return pfnError ? pfnError(acMessage, uiError, bRecoverable) : 0;
}

NiGlobalConstantEntry* NiShaderFactory::FindGlobalConstant(const NiSharedString& kName) const {
    NiGlobalConstantEntry* pkEntry = nullptr;
    m_kGlobalConstants.GetAt(kName.c_str(), pkEntry);
    return pkEntry;
}

bool NiShaderFactory::RegisterGlobalShaderConstant(const NiSharedString& kName, std::uint32_t uiType,
                                                   std::uint32_t uiDataSize, const void* pvData) {
    if (!ms_pkFactory) {
        return false;
    }
    if (NiGlobalConstantEntry* pkEntry = ms_pkFactory->FindGlobalConstant(kName)) {
        if (pkEntry->GetType() != uiType) {
            return false;
        }
        pkEntry->IncRefCount();
        return true;
    }
    NiGlobalConstantEntry* pkEntry = nullptr;
    try {
        pkEntry = new NiGlobalConstantEntry(kName, uiType);
    } catch (const std::bad_alloc&) {
        return false;
    }
    pkEntry->IncRefCount();
    if (!pkEntry->SetData(uiDataSize, pvData)) {
        pkEntry->DecRefCount();
        return false;
    }
    ms_pkFactory->m_kGlobalConstants.SetAt(pkEntry->GetName().c_str(), pkEntry);
    return true;
}

bool NiShaderFactory::SetGlobalShaderConstant(const NiSharedString& kName, std::uint32_t uiDataSize,
                                              const void* pvData) {
    if (!ms_pkFactory) {
        return false;
    }
    NiGlobalConstantEntry* pkEntry = ms_pkFactory->FindGlobalConstant(kName);
    return pkEntry && pkEntry->SetData(uiDataSize, pvData);
}

bool NiShaderFactory::GetGlobalShaderConstant(const NiSharedString& kName, std::uint32_t& uiDataSize,
                                              const void*& pvData) {
    if (!ms_pkFactory) {
        return false;
    }
    NiGlobalConstantEntry* pkEntry = ms_pkFactory->FindGlobalConstant(kName);
    if (!pkEntry) {
        return false;
    }
    uiDataSize = pkEntry->GetDataSize();
    pvData = pkEntry->GetData();
    return true;
}

bool NiShaderFactory::ReleaseGlobalShaderConstant(const NiSharedString& kName) {
    if (!ms_pkFactory) {
        return false;
    }
    NiGlobalConstantEntry* pkEntry = ms_pkFactory->FindGlobalConstant(kName);
    if (!pkEntry) {
        return false;
    }
    if (pkEntry->GetRefCount() == 1) {
        ms_pkFactory->m_kGlobalConstants.RemoveAt(kName.c_str());
    }
    pkEntry->DecRefCount();
    return true;
}

void NiShaderFactory::ReleaseAllShaderLibraries() {
    if (ms_pkFactory) {
        ms_pkFactory->RemoveAllLibraries();
    }
}

void NiShaderFactory::ReleaseAllShaders() {
    if (ms_pkFactory) {
        ms_pkFactory->RemoveAllShaders();
    }
}
