// Where a sequence's interpolator belongs: the target object, the property
// class (null: the object itself), the controller class, the controller id
// and the slot name, all shared strings compared by handle. Also the text
// key filter and a pair of shared strings.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

class NiInterpolatorTag {
public:
    NiInterpolatorTag() = default;
    NiInterpolatorTag(const NiSharedString& kObjectName, const NiSharedString& kPropertyClass,
                      const NiSharedString& kControllerClass, const NiSharedString& kControllerID,
                      const NiSharedString& kSlotName)
        : m_kObjectName(kObjectName),
          m_kPropertyClass(kPropertyClass),
          m_kControllerClass(kControllerClass),
          m_kControllerID(kControllerID),
          m_kSlotName(kSlotName) {}

    // Every field back to null.
    void ClearValues() { *this = NiInterpolatorTag(); }

    // All five handles the same.
    bool operator==(const NiInterpolatorTag& kOther) const {
        return m_kObjectName == kOther.m_kObjectName && m_kPropertyClass == kOther.m_kPropertyClass &&
               m_kControllerClass == kOther.m_kControllerClass && m_kControllerID == kOther.m_kControllerID &&
               m_kSlotName == kOther.m_kSlotName;
    }
    bool operator!=(const NiInterpolatorTag& kOther) const { return !(*this == kOther); }

    NiSharedString m_kObjectName;
    NiSharedString m_kPropertyClass;
    NiSharedString m_kControllerClass;
    NiSharedString m_kControllerID;
    NiSharedString m_kSlotName;
};

class NiSharedStringPair {
public:
    NiSharedStringPair() = default;
    NiSharedStringPair(const NiSharedString& kFirst, const NiSharedString& kSecond)
        : m_kFirst(kFirst), m_kSecond(kSecond) {}

    NiSharedString m_kFirst;
    NiSharedString m_kSecond;
};

// Accepts text keys whose text is the match value (the same table entry)
// and remembers the last key it accepted.
class NiTextKeyFilter : public NiRefObject {
public:
    explicit NiTextKeyFilter(const NiSharedString& kMatchValue) : m_kMatchValue(kMatchValue) {}

    virtual bool Accepts(const NiSharedString& kKey) {
        if (!m_kMatchValue.Exists() || kKey != m_kMatchValue) {
            return false;
        }
        m_kLastMatchedKey = kKey;
        return true;
    }

    const NiSharedString& GetLastMatchedKey() const { return m_kLastMatchedKey; }
    const NiSharedString& GetMatchValue() const { return m_kMatchValue; }

private:
    NiSharedString m_kLastMatchedKey;
    NiSharedString m_kMatchValue;
};

using NiTextKeyFilterPtr = NiRefPtr<NiTextKeyFilter>;
