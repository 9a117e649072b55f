#include "engine/system/file_search_path.h"

#include <cstring>

namespace ni_search_path {
char g_acDefaultPath[NI_MAX_PATH] = {};
}  // namespace ni_search_path

NiFileSearchPath::NiFileSearchPath() = default;

void NiFileSearchPath::SetDefaultPath(const char* pcPath) {
    std::size_t stLen = pcPath ? std::strlen(pcPath) : 0;
    if (stLen >= NI_MAX_PATH) {
        stLen = 0;
    }
    std::memcpy(ni_search_path::g_acDefaultPath, pcPath ? pcPath : "", stLen);
    ni_search_path::g_acDefaultPath[stLen] = '\0';
    NiStandardizePath(ni_search_path::g_acDefaultPath);
}

const char* NiFileSearchPath::GetDefaultPath() { return ni_search_path::g_acDefaultPath; }

void NiFileSearchPath::SetFilePath(const char* pcFilePath) {
    m_acFilePath[0] = '\0';
    if (!pcFilePath) {
        return;
    }
    char acCopy[NI_MAX_PATH];
    std::size_t stLen = std::strlen(pcFilePath);
    if (stLen >= NI_MAX_PATH) {
        stLen = NI_MAX_PATH - 1;
    }
    std::memcpy(acCopy, pcFilePath, stLen);
    acCopy[stLen] = '\0';
    NiConfineContentPath(acCopy, m_acFilePath, sizeof(m_acFilePath));
}

void NiFileSearchPath::SetReferencePath(const char* pcReferencePath) {
    m_acReferencePath[0] = '\0';
    if (!pcReferencePath || !*pcReferencePath) {
        return;
    }
    NiPathParts kParts;
    NiSplitPath(pcReferencePath, kParts);
    kParts.m_acFName[0] = '\0';
    kParts.m_acExt[0] = '\0';
    if (NiMakePath(kParts, m_acReferencePath, sizeof(m_acReferencePath))) {
        NiStandardizePath(m_acReferencePath);
    } else {
        m_acReferencePath[0] = '\0';
    }
}

bool NiFileSearchPath::GetNextSearchPath(char* pcPath, std::size_t stSize) {
    if (!pcPath || stSize == 0 || !m_acFilePath[0]) {
        return false;
    }
    NiPathParts kFile;
    NiSplitPath(m_acFilePath, kFile);
    while (m_uiNextPath <= 4) {
        std::uint32_t uiStep = m_uiNextPath++;
        NiPathParts kParts;
        std::memcpy(kParts.m_acFName, kFile.m_acFName, sizeof(kParts.m_acFName));
        std::memcpy(kParts.m_acExt, kFile.m_acExt, sizeof(kParts.m_acExt));
        bool bMake = true;
        switch (uiStep) {
            case 0:
                kParts = kFile;
                break;
            case 1:
                break;
            case 2:
            case 3: {
                NiPathParts kRef;
                NiSplitPath(m_acReferencePath, kRef);
                std::memcpy(kParts.m_acDrive, kRef.m_acDrive, sizeof(kParts.m_acDrive));
                std::memcpy(kParts.m_acDir, kRef.m_acDir, sizeof(kParts.m_acDir));
                if (uiStep == 2) {
                    std::memcpy(kParts.m_acSubDir, kFile.m_acDir, sizeof(kParts.m_acSubDir));
                }
                break;
            }
            case 4: {
                const char* pcDefault = GetDefaultPath();
                if (!pcDefault[0]) {
                    bMake = false;
                    break;
                }
                std::size_t stLen = std::strlen(pcDefault);
                if (stLen >= sizeof(kParts.m_acDir)) {
                    bMake = false;
                    break;
                }
                std::memcpy(kParts.m_acDir, pcDefault, stLen + 1);
                break;
            }
        }
        if (bMake && NiMakePath(kParts, pcPath, stSize)) {
            NiStandardizePath(pcPath);
            return true;
        }
    }
    return false;
}
