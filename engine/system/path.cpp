#include "engine/system/path.h"

#include "engine/system/file_stream.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace ni_path {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool CopyOut(const std::string& kText, char* pcOut, std::size_t stOutSize) {
    if (!pcOut || stOutSize == 0) {
        return false;
    }
    if (kText.size() + 1 > stOutSize) {
        pcOut[0] = '\0';
        return false;
    }
    std::memcpy(pcOut, kText.c_str(), kText.size() + 1);
    return true;
}

void BoundedCopy(char* pcOut, std::size_t stOutSize, const char* pcIn, std::size_t stLen) {
    if (stLen >= stOutSize) {
        stLen = stOutSize - 1;
    }
    std::memcpy(pcOut, pcIn, stLen);
    pcOut[stLen] = '\0';
}

}  // namespace ni_path

using ni_path::IsSeparator;

bool NiStandardizePath(char* pcPath) {
    if (!pcPath) {
        return false;
    }
    bool bChanged = false;
    std::size_t stOut = 0;
    for (std::size_t stIn = 0; pcPath[stIn]; ++stIn) {
        char c = pcPath[stIn];
        if (c == '/') {
            c = '\\';
            bChanged = true;
        }
        if (c == '\\' && stOut >= 2 && pcPath[stOut - 1] == '\\') {
            bChanged = true;
            continue;
        }
        if (c == '\\' && stOut == 1 && pcPath[0] == '\\') {
            // A leading double separator survives.
            pcPath[stOut++] = c;
            continue;
        }
        pcPath[stOut++] = c;
    }
    pcPath[stOut] = '\0';
    return bChanged;
}

void NiRemoveDotSegments(char* pcPath) {
    if (!pcPath) {
        return;
    }
    char* pcFound;
    while ((pcFound = std::strstr(pcPath, "\\.\\")) != nullptr) {
        std::memmove(pcFound + 1, pcFound + 3, std::strlen(pcFound + 3) + 1);
    }
}

const char* NiSkipPathRoot(const char* pcPath) {
    if (!pcPath) {
        return pcPath;
    }
    if (IsSeparator(pcPath[0]) && IsSeparator(pcPath[1])) {
        const char* pc = pcPath + 2;
        while (*pc && !IsSeparator(*pc)) {
            ++pc;
        }
        return *pc ? pc + 1 : pc;
    }
    if (IsSeparator(pcPath[0])) {
        return pcPath + 1;
    }
    if (std::isalpha(static_cast<unsigned char>(pcPath[0])) && pcPath[1] == ':') {
        return IsSeparator(pcPath[2]) ? pcPath + 3 : pcPath + 2;
    }
    return pcPath;
}

bool NiIsRelativePath(const char* pcPath) {
    if (!pcPath || std::strlen(pcPath) < 2) {
        return true;
    }
    if (IsSeparator(pcPath[0])) {
        return false;
    }
    return !(std::isalpha(static_cast<unsigned char>(pcPath[0])) && pcPath[1] == ':');
}

void NiNormalizePath(char* pcPath) {
    if (!pcPath) {
        return;
    }
    NiStandardizePath(pcPath);
    NiRemoveDotSegments(pcPath);

    std::size_t stPrefix;
    if (!NiIsRelativePath(pcPath)) {
        stPrefix = static_cast<std::size_t>(NiSkipPathRoot(pcPath) - pcPath);
    } else {
        stPrefix = 0;
        while (pcPath[stPrefix] == '.' || pcPath[stPrefix] == '\\') {
            ++stPrefix;
        }
        // "..name" is a component, not a prefix: back up to the last separator.
        if (pcPath[stPrefix] && stPrefix > 0 && pcPath[stPrefix - 1] != '\\') {
            while (stPrefix > 0 && pcPath[stPrefix - 1] != '\\') {
                --stPrefix;
            }
        }
    }

    std::string kRest(pcPath + stPrefix);
    bool bTrailing = !kRest.empty() && kRest.back() == '\\';
    std::vector<std::string> kParts;
    std::size_t stStart = 0;
    while (stStart <= kRest.size()) {
        std::size_t stEnd = kRest.find('\\', stStart);
        if (stEnd == std::string::npos) {
            stEnd = kRest.size();
        }
        std::string kPart = kRest.substr(stStart, stEnd - stStart);
        if (kPart == "..") {
            if (!kParts.empty() && kParts.back() != "..") {
                kParts.pop_back();
            } else {
                kParts.push_back(kPart);
            }
        } else if (!kPart.empty() && kPart != ".") {
            kParts.push_back(kPart);
        }
        stStart = stEnd + 1;
    }
    std::string kOut(pcPath, stPrefix);
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (i > 0) {
            kOut += '\\';
        }
        kOut += kParts[i];
    }
    if (bTrailing && !kParts.empty()) {
        kOut += '\\';
    }
    std::memcpy(pcPath, kOut.c_str(), kOut.size() + 1);
}

bool NiIsCleanAbsolutePath(const char* pcPath) {
    if (!pcPath || std::strlen(pcPath) < 2 || NiIsRelativePath(pcPath)) {
        return false;
    }
    if (std::strstr(NiSkipPathRoot(pcPath), "..")) {
        return false;
    }
    std::string kCopy(pcPath);
    return !NiStandardizePath(kCopy.data());
}

bool NiGetWorkingDirectory(char* pcBuffer, std::size_t stSize) {
    if (!pcBuffer || stSize == 0) {
        return false;
    }
    return getcwd(pcBuffer, stSize) != nullptr;
}

std::size_t NiMergePath(char* pcOut, std::size_t stOutSize, const char* pcRelative, const char* pcBase) {
    if (!pcOut || stOutSize == 0) {
        return 0;
    }
    std::string kBase;
    if (!pcBase || !*pcBase) {
        char acCwd[4096];
        if (!NiGetWorkingDirectory(acCwd, sizeof(acCwd))) {
            pcOut[0] = '\0';
            return 0;
        }
        kBase = acCwd;
    } else {
        kBase = pcBase;
    }
    std::string kMerged = kBase;
    if (kMerged.empty() || !IsSeparator(kMerged.back())) {
        kMerged += '\\';
    }
    kMerged += pcRelative ? pcRelative : "";
    NiNormalizePath(kMerged.data());
    kMerged.resize(std::strlen(kMerged.c_str()));
    if (!ni_path::CopyOut(kMerged, pcOut, stOutSize)) {
        return 0;
    }
    return kMerged.size();
}

std::size_t NiConvertToAbsolutePath(char* pcPath, std::size_t stPathSize, const char* pcBase) {
    if (!pcPath || stPathSize == 0) {
        return 0;
    }
    char acMerged[522];
    std::size_t stLen = NiMergePath(acMerged, sizeof(acMerged), pcPath, pcBase);
    if (stLen == 0 || stLen >= NI_MAX_PATH || stLen + 1 > stPathSize) {
        pcPath[0] = '\0';
        return 0;
    }
    std::memcpy(pcPath, acMerged, stLen + 1);
    return stLen;
}

std::size_t NiConvertToAbsoluteFromWorkingDirectory(char* pcPath, std::size_t stPathSize) {
    return NiConvertToAbsolutePath(pcPath, stPathSize, nullptr);
}

std::size_t NiConvertToRelativePath(char* pcOut, std::size_t stOutSize, const char* pcAbsolute,
                                    const char* pcDirectory) {
    if (!pcOut || stOutSize == 0) {
        return 0;
    }
    pcOut[0] = '\0';
    if (!pcAbsolute || !pcDirectory || std::strlen(pcAbsolute) >= NI_MAX_PATH ||
        std::strlen(pcDirectory) >= NI_MAX_PATH) {
        return 0;
    }
    std::string kPath(pcAbsolute);
    std::string kDir(pcDirectory);
    if (kDir.empty() || !IsSeparator(kDir.back())) {
        kDir += '\\';
    }
    NiNormalizePath(kPath.data());
    kPath.resize(std::strlen(kPath.c_str()));
    NiNormalizePath(kDir.data());
    kDir.resize(std::strlen(kDir.c_str()));

    std::size_t stPathRoot = static_cast<std::size_t>(NiSkipPathRoot(kPath.c_str()) - kPath.c_str());
    std::size_t stDirRoot = static_cast<std::size_t>(NiSkipPathRoot(kDir.c_str()) - kDir.c_str());
    if (kPath.compare(0, stPathRoot, kDir, 0, stDirRoot) != 0 || stPathRoot != stDirRoot) {
        return 0;
    }
    std::string kPathRest = kPath.substr(stPathRoot);
    std::string kDirRest = kDir.substr(stDirRoot);
    while (!kDirRest.empty() && kDirRest.back() == '\\') {
        kDirRest.pop_back();
    }

    std::string kOut = ".\\";
    for (;;) {
        if (kDirRest.empty()) {
            break;
        }
        if (kPathRest.compare(0, kDirRest.size(), kDirRest) == 0 &&
            (kPathRest.size() == kDirRest.size() || kPathRest[kDirRest.size()] == '\\')) {
            break;
        }
        kOut += "..\\";
        std::size_t stCut = kDirRest.rfind('\\');
        kDirRest = stCut == std::string::npos ? std::string() : kDirRest.substr(0, stCut);
    }
    std::string kRemainder = kPathRest.substr(kDirRest.size());
    if (!kRemainder.empty() && kRemainder[0] == '\\') {
        kRemainder.erase(0, 1);
    }
    kOut += kRemainder;
    if (!ni_path::CopyOut(kOut, pcOut, stOutSize)) {
        return 0;
    }
    return kOut.size();
}

void NiSplitPath(const char* pcPath, NiPathParts& kParts) {
    kParts = NiPathParts();
    if (!pcPath) {
        return;
    }
    const char* pc = pcPath;
    if (std::isalpha(static_cast<unsigned char>(pc[0])) && pc[1] == ':') {
        kParts.m_acDrive[0] = pc[0];
        kParts.m_acDrive[1] = ':';
        pc += 2;
    }
    const char* pcLastSep = nullptr;
    for (const char* p = pc; *p; ++p) {
        if (IsSeparator(*p)) {
            pcLastSep = p;
        }
    }
    const char* pcName = pc;
    if (pcLastSep) {
        ni_path::BoundedCopy(kParts.m_acDir, sizeof(kParts.m_acDir), pc,
                             static_cast<std::size_t>(pcLastSep + 1 - pc));
        pcName = pcLastSep + 1;
    }
    const char* pcDot = std::strrchr(pcName, '.');
    if (pcDot) {
        ni_path::BoundedCopy(kParts.m_acFName, sizeof(kParts.m_acFName), pcName,
                             static_cast<std::size_t>(pcDot - pcName));
        ni_path::BoundedCopy(kParts.m_acExt, sizeof(kParts.m_acExt), pcDot, std::strlen(pcDot));
    } else {
        ni_path::BoundedCopy(kParts.m_acFName, sizeof(kParts.m_acFName), pcName, std::strlen(pcName));
    }
}

bool NiMakePath(const NiPathParts& kParts, char* pcOut, std::size_t stOutSize) {
    std::string kOut;
    if (kParts.m_acDrive[0]) {
        kOut += kParts.m_acDrive[0];
        kOut += ':';
    }
    for (const char* pcDir : {kParts.m_acDir, kParts.m_acSubDir}) {
        if (*pcDir) {
            kOut += pcDir;
            if (!IsSeparator(kOut.back())) {
                kOut += '\\';
            }
        }
    }
    kOut += kParts.m_acFName;
    if (kParts.m_acExt[0]) {
        if (kParts.m_acExt[0] != '.') {
            kOut += '.';
        }
        kOut += kParts.m_acExt;
    }
    if (!pcOut || kOut.size() + 1 > stOutSize) {
        return false;
    }
    std::memcpy(pcOut, kOut.c_str(), kOut.size() + 1);
    return true;
}

bool NiCreateDirectoryTree(const char* pcPath) {
    if (!pcPath) {
        return false;
    }
    if (NiFileStream::DirectoryExists(pcPath)) {
        return true;
    }
    std::size_t stLen = std::strlen(pcPath);
    if (stLen > NI_MAX_PATH) {
        return false;
    }
    std::string kPath(pcPath);
    NiStandardizePath(kPath.data());
    kPath.resize(std::strlen(kPath.c_str()));
    std::size_t i = 0;
    if (kPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(kPath[0])) && kPath[1] == ':') {
        i = 2;
    }
    while (i < kPath.size() && kPath[i] == '\\') {
        ++i;
    }
    for (; i < kPath.size(); ++i) {
        if (kPath[i] != '\\') {
            continue;
        }
        std::string kPrefix = kPath.substr(0, i);
        if (!NiFileStream::DirectoryExists(kPrefix.c_str()) &&
            !NiFileStream::CreateDirectory(kPrefix.c_str())) {
            return false;
        }
    }
    if (!NiFileStream::DirectoryExists(kPath.c_str()) && !NiFileStream::CreateDirectory(kPath.c_str())) {
        return false;
    }
    return true;
}

bool NiConfineContentPath(const char* pcPath, char* pcOut, std::size_t stOutSize) {
    if (!pcOut || stOutSize == 0) {
        return false;
    }
    pcOut[0] = '\0';
    if (!pcPath) {
        return false;
    }
    std::string kPath(pcPath);
    NiStandardizePath(kPath.data());
    kPath.resize(std::strlen(kPath.c_str()));
    // Strip every root form, repeatedly ("c:\\\server\x" and the like).
    for (;;) {
        const char* pcRest = NiSkipPathRoot(kPath.c_str());
        std::size_t stSkip = static_cast<std::size_t>(pcRest - kPath.c_str());
        if (stSkip == 0) {
            break;
        }
        kPath.erase(0, stSkip);
    }
    NiNormalizePath(kPath.data());
    kPath.resize(std::strlen(kPath.c_str()));
    // Leading ".\" segments are harmless; ".." anywhere after normalising
    // would leave the folder.
    while (kPath.compare(0, 2, ".\\") == 0) {
        kPath.erase(0, 2);
    }
    std::size_t stStart = 0;
    while (stStart <= kPath.size()) {
        std::size_t stEnd = kPath.find('\\', stStart);
        if (stEnd == std::string::npos) {
            stEnd = kPath.size();
        }
        if (kPath.compare(stStart, stEnd - stStart, "..") == 0 && stEnd - stStart == 2) {
            return false;
        }
        stStart = stEnd + 1;
    }
    if (kPath.empty() || kPath == ".") {
        return false;
    }
    return ni_path::CopyOut(kPath, pcOut, stOutSize);
}
