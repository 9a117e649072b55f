// Interpolators answer one question: the animated value at a time. Each class
// supports some of six value kinds (transform, colour, point, quaternion,
// float, bool) and reports a missing value by the invalid form of the kind
// (-FLT_MAX components; bool 2), never by a separate flag.
//
// Key-based interpolators describe their keys as numbered channels (count,
// type, content, array, stride, posed) so that generic code can walk the keys
// of any of them.
#pragma once

#include "engine/animation/anim_keys.h"
#include "engine/animation/quat_transform.h"
#include "engine/main/object.h"

#include <cstdint>

class NiAVObjectPalette;
class NiObjectNET;

class NiInterpolator : public NiObject {
    NiDeclareRTTI;

public:
    // True when a valid value of the kind was written to kValue.
    virtual bool Update(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue);
    virtual bool Update(float fTime, NiObjectNET* pkTarget, NiColorA& kValue);
    virtual bool Update(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue);
    virtual bool Update(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue);
    virtual bool Update(float fTime, NiObjectNET* pkTarget, float& fValue);
    virtual bool Update(float fTime, NiObjectNET* pkTarget, bool& bValue);
    virtual bool IsBoolValueSupported() const { return false; }
    virtual bool IsFloatValueSupported() const { return false; }
    virtual bool IsQuaternionValueSupported() const { return false; }
    virtual bool IsPoint3ValueSupported() const { return false; }
    virtual bool IsColorAValueSupported() const { return false; }
    virtual bool IsTransformValueSupported() const { return false; }
    // Replaces constant key data by a pose value.
    virtual void Collapse() {}
    virtual void GetActiveTimeRange(float& fBegin, float& fEnd) const;
    // Makes the key data hold keys at both times.
    virtual void GuaranteeTimeRange(float fStart, float fEnd) {}
    // A clone (set up for retargeting) for a sequence playing [start, end].
    virtual NiInterpolator* GetSequenceInterpolator(float fStart, float fEnd);
    virtual bool ResolveDependencies(NiAVObjectPalette* pkPalette) { return true; }
    virtual bool SetUpDependencies() { return true; }
    // Evaluate even when the time did not change.
    virtual bool AlwaysUpdate() const { return false; }

    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    float GetLastTime() const { return m_fLastTime; }

protected:
    NiInterpolator() = default;
    // Records the pair in the cloning process; the last time is not copied.
    void CopyMembers(NiInterpolator* pkDest, NiCloningProcess& kCloning);

    // Time of the last successful Update; -FLT_MAX when there was none.
    float m_fLastTime = NI_INVALID_FLOAT;
};

using NiInterpolatorPtr = NiRefPtr<NiInterpolator>;

class NiKeyBasedInterpolator : public NiInterpolator {
    NiDeclareRTTI;

public:
    virtual std::uint16_t GetKeyChannelCount() const = 0;
    virtual std::uint32_t GetKeyCount(std::uint16_t usChannel) const = 0;
    virtual NiAnimationKey::KeyType GetKeyType(std::uint16_t usChannel) const = 0;
    virtual NiAnimationKey::KeyContent GetKeyContent(std::uint16_t usChannel) const = 0;
    virtual NiAnimationKey* GetKeyArray(std::uint16_t usChannel) const = 0;
    virtual std::uint8_t GetKeyStride(std::uint16_t usChannel) const = 0;
    // The channel has no keys and its pose value is valid.
    virtual bool GetChannelPosed(std::uint16_t usChannel) const = 0;

    // Key i of the channel (the first key plus i strides); null past the
    // channel's keys.
    NiAnimationKey* GetKeyAt(std::uint16_t usChannel, std::uint32_t uiIndex) const {
        return uiIndex < GetKeyCount(usChannel)
                   ? NiAnimationKey::GetKeyAt(GetKeyArray(usChannel), uiIndex, GetKeyStride(usChannel))
                   : nullptr;
    }
    // The earliest first key and the latest last key over the channels; 0, 0
    // without keys.
    void GetActiveTimeRange(float& fBegin, float& fEnd) const override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    NiKeyBasedInterpolator() = default;
};

// Reads a link id and answers its object at once; an object of another kind
// fails the load (one log line) and answers null.
NiObject* NiReadLinkOfKind(NiStream& kStream, const NiRTTI* pkExpected);
template <class T>
T* NiReadLinkOfKind(NiStream& kStream) {
    return static_cast<T*>(NiReadLinkOfKind(kStream, &T::ms_RTTI));
}
