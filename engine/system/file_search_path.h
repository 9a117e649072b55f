// Proposes candidate locations for a file named inside another file: as
// given, by name alone, beside the referring file, and in a process-wide
// default folder.
#pragma once

#include "engine/system/mem_object.h"
#include "engine/system/path.h"

#include <cstddef>
#include <cstdint>

class NiFileSearchPath : public NiMemObject {
public:
    NiFileSearchPath();
    virtual ~NiFileSearchPath() = default;

    virtual void Reset() { m_uiNextPath = 0; }
    // The next candidate; false when there is none left.
    virtual bool GetNextSearchPath(char* pcPath, std::size_t stSize);

    // The file as named by content: confined (no root, no escaping ".."),
    // normalised; a name that cannot be confined gives no candidates.
    void SetFilePath(const char* pcFilePath);
    // Keeps only the drive and directory of the referring file's path.
    void SetReferencePath(const char* pcReferencePath);
    const char* GetFilePath() const { return m_acFilePath; }
    const char* GetReferencePath() const { return m_acReferencePath; }

    static void SetDefaultPath(const char* pcPath);
    static const char* GetDefaultPath();

private:
    std::uint32_t m_uiNextPath = 0;
    char m_acFilePath[NI_MAX_PATH] = {};
    char m_acReferencePath[NI_MAX_PATH] = {};
};
