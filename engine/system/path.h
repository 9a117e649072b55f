// The engine's path conventions: backslash separators, collapsed separators,
// dot segments; conversions between relative and absolute paths; splitting
// and joining; recursive directory creation. Paths are at most 259
// characters (a buffer of 260).
#pragma once

#include <cstddef>

inline constexpr std::size_t NI_MAX_PATH = 260;

// "/" becomes "\"; a separator that directly follows another is dropped
// unless among the first two characters. True when anything changed.
bool NiStandardizePath(char* pcPath);
// Every "\.\" becomes "\".
void NiRemoveDotSegments(char* pcPath);
// Standardise, remove dot segments and resolve each "\.." with the component
// before it (after the root, or after the leading dots and separators of a
// relative path).
void NiNormalizePath(char* pcPath);
// Just after the root: "\\server\", "\", "X:" or "X:\"; else the path itself.
const char* NiSkipPathRoot(const char* pcPath);
bool NiIsRelativePath(const char* pcPath);
bool NiIsCleanAbsolutePath(const char* pcPath);

// base + "\" + relative, normalised (an empty base means the working
// directory). The length, or 0 with an empty result when it does not fit.
std::size_t NiMergePath(char* pcOut, std::size_t stOutSize, const char* pcRelative, const char* pcBase);
// In place; a result of NI_MAX_PATH characters or more empties the path and
// gives 0.
std::size_t NiConvertToAbsolutePath(char* pcPath, std::size_t stPathSize, const char* pcBase);
std::size_t NiConvertToAbsoluteFromWorkingDirectory(char* pcPath, std::size_t stPathSize);
// ".\" followed by the path relative to the directory ("..\" per level up);
// 0 (empty result) when the roots differ or anything does not fit.
std::size_t NiConvertToRelativePath(char* pcOut, std::size_t stOutSize, const char* pcAbsolute,
                                    const char* pcDirectory);

struct NiPathParts {
    char m_acDir[256] = {};
    char m_acDrive[3] = {};
    char m_acExt[256] = {};
    char m_acFName[256] = {};
    char m_acSubDir[256] = {};
};
void NiSplitPath(const char* pcPath, NiPathParts& kParts);
// False, with nothing written, when the result does not fit.
bool NiMakePath(const NiPathParts& kParts, char* pcOut, std::size_t stOutSize);

bool NiGetWorkingDirectory(char* pcBuffer, std::size_t stSize);
// Creates every missing level through the directory hooks.
bool NiCreateDirectoryTree(const char* pcPath);

// A path named inside outside content, made safe to look up below a trusted
// folder: drive, server and root prefixes are stripped and the rest
// normalised. False (and an empty result) when a ".." would leave the folder
// or the result does not fit.
bool NiConfineContentPath(const char* pcPath, char* pcOut, std::size_t stOutSize);
