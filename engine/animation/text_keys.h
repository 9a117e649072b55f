// Text keys: named moments of an animation clip (a time and a text), kept in
// time order by an extra-data record. Keys from an ".etk" side file next to
// the animation file are merged in at link time and flagged extra, so that
// saving writes only the file's own keys. NiStringPalette is the flat name
// buffer of sequences in older files.
#pragma once

#include "engine/main/extra_data.h"
#include "engine/main/shared_string.h"

#include <cstddef>
#include <cstdint>

class NiTextKey {
public:
    NiTextKey() = default;
    NiTextKey(float fTime, const NiSharedString& kText) : m_fTime(fTime), m_kText(kText) {}

    float GetTime() const { return m_fTime; }
    void SetTime(float fTime) { m_fTime = fTime; }
    const NiSharedString& GetText() const { return m_kText; }
    void SetText(const NiSharedString& kText) { m_kText = kText; }
    bool IsExtra() const { return m_bExtra != 0; }
    void SetExtra(bool bExtra) { m_bExtra = bExtra ? 1 : 0; }

private:
    float m_fTime = 0.0f;
    NiSharedString m_kText;
    std::uint8_t m_bExtra = 0;
};

class NiTextKeyExtraData : public NiExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTextKeyExtraData() = default;
    // Copies the keys.
    NiTextKeyExtraData(const NiTextKey* pkKeys, std::uint32_t uiNumKeys);
    ~NiTextKeyExtraData() override;

    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    const NiTextKey* GetKeys() const { return m_pKeys; }
    // Replaces the keys by copies (flags kept).
    void SetKeys(const NiTextKey* pkKeys, std::uint32_t uiNumKeys);

    // Merges copies of sorted keys into the sorted keys held; on equal times
    // the new key comes first. New keys end flagged extra, the others not.
    void MergeKeys(const NiTextKey* pkKeys, std::uint32_t uiNumKeys);
    // Takes the keys flagged extra out and hands them to the caller, who
    // frees them with delete[] (null when there are none).
    void SplitExtraKeys(std::uint32_t& uiNumExtra, NiTextKey*& pkExtra);
    // Merges the keys of the side file "<prefix><name>.etk" (lower case) when
    // it exists and its first object is extra text-key data; silent when not.
    // A name with path separators or ".." is never looked up.
    void LoadExtraTextKeys(const char* pcPrefix, const char* pcName);
    // The side-file path, or false (and no lookup) for an unsafe name or a
    // path that does not fit.
    static bool MakeExtraTextKeyPath(const char* pcPrefix, const char* pcName, char* pcOut,
                                     std::size_t stOutSize);

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    void CopyMembers(NiTextKeyExtraData* pkDest, NiCloningProcess& kCloning);

    std::uint32_t m_uiNumKeys = 0;
    NiTextKey* m_pKeys = nullptr;
};

using NiTextKeyExtraDataPtr = NiRefPtr<NiTextKeyExtraData>;

// The record of an ".etk" side file: the same fields as its base.
class NiExtraTextKeyExtraData : public NiTextKeyExtraData {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
};

using NiExtraTextKeyExtraDataPtr = NiRefPtr<NiExtraTextKeyExtraData>;

class NiStringPalette : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiStringPalette() = default;
    ~NiStringPalette() override;

    // Copies uiLength bytes into a buffer of uiAllocatedSize (at least the
    // length).
    void SetBuffer(const char* pcText, std::uint32_t uiLength, std::uint32_t uiAllocatedSize);
    const char* GetBuffer() const { return m_pcBuffer; }
    std::uint32_t GetLength() const { return m_uiLength; }
    std::uint32_t GetAllocatedSize() const { return m_uiAllocatedSize; }
    // The zero-terminated text at an offset into the used part, or null for
    // an offset outside it or a text not terminated inside it.
    const char* GetText(std::uint32_t uiOffset) const;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override {}
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;

private:
    char* m_pcBuffer = nullptr;
    std::uint32_t m_uiAllocatedSize = 0;
    std::uint32_t m_uiLength = 0;
};

using NiStringPalettePtr = NiRefPtr<NiStringPalette>;
