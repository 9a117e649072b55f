// Key data objects: one counted array of animation keys of one content (the
// transform data three of them), shared by the interpolators that play it.
// The search cursor lives in each interpolator, never in the data.
#pragma once

#include "engine/animation/anim_keys.h"
#include "engine/main/object.h"

#include <cstdint>

// One held key array: count, keys, type and key size, all 0/null when empty.
// The array is freed with its content's and type's delete when replaced and
// with the holder.
class NiKeyArray {
public:
    explicit NiKeyArray(NiAnimationKey::KeyContent eContent) : m_eContent(eContent) {}
    NiKeyArray(const NiKeyArray&) = delete;
    NiKeyArray& operator=(const NiKeyArray&) = delete;
    ~NiKeyArray() { Replace(nullptr, 0, NiAnimationKey::NULLKEY); }

    // Frees the array held, then takes the new one (or stays empty for no
    // keys or count 0). A type without a record for the content is refused:
    // false, the data is empty and the array stays the caller's.
    bool Replace(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);
    // As Replace without freeing the array held before.
    bool Set(NiAnimationKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType);

    NiAnimationKey::KeyContent GetContent() const { return m_eContent; }
    std::uint32_t GetNumKeys() const { return m_uiNumKeys; }
    NiAnimationKey* GetKeys() const { return m_pkKeys; }
    NiAnimationKey::KeyType GetKeyType() const { return m_eType; }
    std::uint8_t GetKeySize() const { return m_ucKeySize; }
    // Null past the count.
    NiAnimationKey* GetKeyAt(std::uint32_t uiIndex) const {
        return uiIndex < m_uiNumKeys ? NiAnimationKey::GetKeyAt(m_pkKeys, uiIndex, m_ucKeySize) : nullptr;
    }

    // Count, then with keys the type and the keys; derived values are filled
    // unless bFillDerived is false. Without a type in the file the keys are
    // of eTypeWithout. A type without a record, or counts the bytes left
    // cannot hold, fail the load with a log line.
    void Load(NiStream& kStream, bool bFillDerived, bool bTypeInFile = true,
              NiAnimationKey::KeyType eTypeWithout = NiAnimationKey::HOLDKEY);
    void Save(NiStream& kStream) const;
    // Same count, type and key size and every key equal.
    bool IsEqual(const NiKeyArray& kOther) const;
    // Keys at the two times (each only when missing); nothing without keys.
    void InsertKeysAtTimes(float fStart, float fEnd);
    // The keys from start to end into kDest, times shifted by -start.
    void CopyRangeInto(float fStart, float fEnd, NiKeyArray& kDest) const;

private:
    NiAnimationKey::KeyContent m_eContent;
    std::uint32_t m_uiNumKeys = 0;
    NiAnimationKey* m_pkKeys = nullptr;
    NiAnimationKey::KeyType m_eType = NiAnimationKey::NULLKEY;
    std::uint8_t m_ucKeySize = 0;
};

// The five single-array classes differ only in their content and key class.
#define NI_DECLARE_KEY_DATA(classname, keyclass)                                                     \
    class classname : public NiObject {                                                              \
        NiDeclareRTTI;                                                                               \
        NiDeclareCreateObject;                                                                       \
                                                                                                     \
    public:                                                                                          \
        classname();                                                                                 \
        keyclass* GetKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,                  \
                          std::uint8_t& ucKeySize) const {                                           \
            uiNumKeys = m_kKeys.GetNumKeys();                                                        \
            eType = m_kKeys.GetKeyType();                                                            \
            ucKeySize = m_kKeys.GetKeySize();                                                        \
            return static_cast<keyclass*>(m_kKeys.GetKeys());                                        \
        }                                                                                            \
        keyclass* GetKeys() const { return static_cast<keyclass*>(m_kKeys.GetKeys()); }              \
        std::uint32_t GetNumKeys() const { return m_kKeys.GetNumKeys(); }                            \
        NiAnimationKey::KeyType GetKeyType() const { return m_kKeys.GetKeyType(); }                  \
        std::uint8_t GetKeySize() const { return m_kKeys.GetKeySize(); }                             \
        keyclass* GetKeyAt(std::uint32_t uiIndex) const {                                            \
            return static_cast<keyclass*>(m_kKeys.GetKeyAt(uiIndex));                                \
        }                                                                                            \
        bool ReplaceKeys(keyclass* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) { \
            return m_kKeys.Replace(pkKeys, uiNumKeys, eType);                                        \
        }                                                                                            \
        bool SetKeys(keyclass* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {     \
            return m_kKeys.Set(pkKeys, uiNumKeys, eType);                                            \
        }                                                                                            \
        NiKeyArray& GetKeyArray() { return m_kKeys; }                                                \
        const NiKeyArray& GetKeyArray() const { return m_kKeys; }                                    \
        /* A new object holding the keys from start to end, shifted to 0. */                         \
        classname* GetSequenceData(float fStart, float fEnd) const;                                  \
        void GuaranteeKeysAtStartAndEnd(float fStart, float fEnd) {                                  \
            m_kKeys.InsertKeysAtTimes(fStart, fEnd);                                                 \
        }                                                                                            \
                                                                                                     \
        void LoadBinary(NiStream& kStream) override;                                                 \
        void LinkObject(NiStream& kStream) override;                                                 \
        bool RegisterStreamables(NiStream& kStream) override;                                        \
        void SaveBinary(NiStream& kStream) override;                                                 \
        bool IsEqual(NiObject* pkObject) override;                                                   \
        void GetViewerStrings(NiViewerStringsArray* pkStrings) override;                             \
                                                                                                     \
    private:                                                                                         \
        NiKeyArray m_kKeys;                                                                          \
    };                                                                                               \
    using classname##Ptr = NiRefPtr<classname>

NI_DECLARE_KEY_DATA(NiFloatData, NiFloatKey);
NI_DECLARE_KEY_DATA(NiPosData, NiPositionKey);
NI_DECLARE_KEY_DATA(NiRotData, NiRotationKey);
NI_DECLARE_KEY_DATA(NiColorData, NiColorKey);
NI_DECLARE_KEY_DATA(NiBoolData, NiBoolKey);

#undef NI_DECLARE_KEY_DATA

// Rotation, position and scale keys of a transform. Files also name the
// class "NiKeyframeData".
class NiTransformData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTransformData();

    NiRotationKey* GetRotKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                              std::uint8_t& ucKeySize) const;
    NiPositionKey* GetPosKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                              std::uint8_t& ucKeySize) const;
    NiFloatKey* GetScaleKeys(std::uint32_t& uiNumKeys, NiAnimationKey::KeyType& eType,
                             std::uint8_t& ucKeySize) const;
    std::uint32_t GetNumRotKeys() const { return m_kRotKeys.GetNumKeys(); }
    std::uint32_t GetNumPosKeys() const { return m_kPosKeys.GetNumKeys(); }
    std::uint32_t GetNumScaleKeys() const { return m_kScaleKeys.GetNumKeys(); }
    bool ReplaceRotKeys(NiRotationKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kRotKeys.Replace(pkKeys, uiNumKeys, eType);
    }
    bool ReplacePosKeys(NiPositionKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kPosKeys.Replace(pkKeys, uiNumKeys, eType);
    }
    bool ReplaceScaleKeys(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kScaleKeys.Replace(pkKeys, uiNumKeys, eType);
    }
    bool SetRotKeys(NiRotationKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kRotKeys.Set(pkKeys, uiNumKeys, eType);
    }
    bool SetPosKeys(NiPositionKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kPosKeys.Set(pkKeys, uiNumKeys, eType);
    }
    bool SetScaleKeys(NiFloatKey* pkKeys, std::uint32_t uiNumKeys, NiAnimationKey::KeyType eType) {
        return m_kScaleKeys.Set(pkKeys, uiNumKeys, eType);
    }
    NiKeyArray& GetRotKeyArray() { return m_kRotKeys; }
    NiKeyArray& GetPosKeyArray() { return m_kPosKeys; }
    NiKeyArray& GetScaleKeyArray() { return m_kScaleKeys; }

    NiTransformData* GetSequenceData(float fStart, float fEnd) const;
    // Keys at the two times in every channel that has keys.
    void GuaranteeKeysAtStartAndEnd(float fStart, float fEnd);

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiKeyArray m_kRotKeys;
    NiKeyArray m_kPosKeys;
    NiKeyArray m_kScaleKeys;
};

using NiTransformDataPtr = NiRefPtr<NiTransformData>;
