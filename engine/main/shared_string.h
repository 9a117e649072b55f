// Counted handle to an interned engine text: equal texts are equal handles.
#pragma once

#include <cstddef>
#include <cstdint>

class NiSharedString {
public:
    NiSharedString() = default;
    NiSharedString(const char* pcText);
    NiSharedString(const NiSharedString& kOther);
    NiSharedString(NiSharedString&& kOther) noexcept : m_pcHandle(kOther.m_pcHandle) {
        kOther.m_pcHandle = nullptr;
    }
    ~NiSharedString();

    NiSharedString& operator=(const char* pcText);
    NiSharedString& operator=(const NiSharedString& kOther);
    NiSharedString& operator=(NiSharedString&& kOther) noexcept;

    operator const char*() const { return m_pcHandle; }
    const char* c_str() const { return m_pcHandle; }
    bool Exists() const { return m_pcHandle != nullptr; }
    std::uint32_t GetLength() const;

    // True for the same handle; false when exactly one side is null; else a
    // comparison of the characters.
    bool Equals(const char* pcText) const;
    // Case-insensitive search for a non-empty text inside the string.
    bool Contains(const char* pcText) const;

    // Handles compare by identity.
    bool operator==(const NiSharedString& kOther) const { return m_pcHandle == kOther.m_pcHandle; }
    bool operator!=(const NiSharedString& kOther) const { return m_pcHandle != kOther.m_pcHandle; }

private:
    void Release();

    const char* m_pcHandle = nullptr;
};
