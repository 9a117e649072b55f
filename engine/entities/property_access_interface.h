// The operations common to entities and components: named, typed properties
// read and written by name, plus identity, update and culling. An operation
// that takes a property name answers true when the object knows the name and
// answered (out-arguments filled), false otherwise (out-arguments untouched).
#pragma once

#include "engine/entities/entity_types.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_point2.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class EntityInterface;
class NiObject;

class PropertyAccessInterface {
public:
    PropertyAccessInterface() = default;
    PropertyAccessInterface(const PropertyAccessInterface&) = delete;
    PropertyAccessInterface& operator=(const PropertyAccessInterface&) = delete;

    virtual void AcquireRef() = 0;
    virtual void ReleaseRef() = 0;
    virtual NiSharedString ReadInterfaceKind() = 0;
    virtual NiSharedString ReadClassName() = 0;
    virtual NiTemplateID ReadTemplateID() = 0;
    virtual bool WriteTemplateID(const NiTemplateID& kID) = 0;
    virtual NiSharedString ReadName() = 0;
    virtual bool WriteName(const NiSharedString& kName) = 0;
    virtual bool ChangesOverTime() { return false; }
    virtual void Update(PropertyAccessInterface* pkOwner, float fTime, EntityErrorSink* pkErrors,
                        AssetLoadService* pkAssets) = 0;
    virtual void CollectVisible(CullingContext* pkContext, EntityErrorSink* pkErrors) = 0;
    virtual void ListPropertyNames(NiPropertyNameArray& kNames) = 0;
    virtual bool HasResettableOverride(const NiSharedString& kName, bool& bHas) = 0;
    virtual bool DropOverride(const NiSharedString& kName) = 0;
    virtual bool MakeOverride(const NiSharedString& kName, bool& bMade) = 0;
    virtual bool AcceptsPropertyDefinitions() { return false; }
    virtual bool DefineProperty(const NiSharedString& kName, const NiSharedString& kDisplayName,
                                const NiSharedString& kPrimitiveType, const NiSharedString& kSemanticType,
                                const NiSharedString& kDescription) {
        return false;
    }
    virtual bool DeclareCollection(const NiSharedString& kName, bool bCollection) { return false; }
    virtual bool UndefineProperty(const NiSharedString& kName) { return false; }
    virtual bool ReadDisplayLabel(const NiSharedString& kName, NiSharedString& kLabel) = 0;
    virtual bool WriteDisplayLabel(const NiSharedString& kName, const NiSharedString& kLabel) = 0;
    virtual bool ReadValueType(const NiSharedString& kName, NiSharedString& kType) = 0;
    virtual bool WriteValueType(const NiSharedString& kName, const NiSharedString& kType) = 0;
    virtual bool ReadEditType(const NiSharedString& kName, NiSharedString& kType) = 0;
    virtual bool WriteEditType(const NiSharedString& kName, const NiSharedString& kType) = 0;
    virtual bool ReadHelpText(const NiSharedString& kName, NiSharedString& kText) = 0;
    virtual bool WriteHelpText(const NiSharedString& kName, const NiSharedString& kText) = 0;
    virtual bool ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) = 0;
    virtual bool QueryReadOnly(const NiSharedString& kName, bool& bReadOnly) = 0;
    virtual bool QueryHeldLocally(const NiSharedString& kName, bool& bLocal) = 0;
    // Held locally and not read-only; false when QueryHeldLocally does not
    // know the name.
    virtual bool QuerySavable(const NiSharedString& kName, bool& bSavable);
    virtual bool QueryInheritable(const NiSharedString& kName, bool& bInheritable) = 0;
    virtual bool QueryFileReference(const NiSharedString& kName, std::uint32_t uiIndex, bool& bFile) = 0;
    virtual bool ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) = 0;
    virtual bool ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) = 0;
    virtual bool QueryCollection(const NiSharedString& kName, bool& bCollection) = 0;

    // Getters, raw data first, "Float" last.
    virtual bool ReadValue(const NiSharedString& kName, const void*& pvData, std::uint32_t& uiSize,
                           std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, EntityInterface*& pkValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiColorA& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiColor& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiMatrix3& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiQuaternion& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiPoint3& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiPoint2& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, NiSharedString& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, std::uint16_t& usValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, std::int16_t& sValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, std::uint32_t& uiValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, std::int32_t& iValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) { return false; }
    virtual bool ReadValue(const NiSharedString& kName, float& fValue, std::uint32_t uiIndex) {
        return false;
    }

    // Setters in the same order; scalars by value, the others by reference.
    virtual bool WriteValue(const NiSharedString& kName, const void* pvData, std::uint32_t uiSize,
                            std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, EntityInterface* pkValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, NiObject* pkValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiColorA& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiColor& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiMatrix3& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiQuaternion& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiPoint3& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiPoint2& kValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                            std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, std::uint16_t usValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, std::int16_t sValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, std::uint32_t uiValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, std::int32_t iValue, std::uint32_t uiIndex) {
        return false;
    }
    virtual bool WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) { return false; }
    virtual bool WriteValue(const NiSharedString& kName, float fValue, std::uint32_t uiIndex) {
        return false;
    }
    // A text literal would otherwise convert to bool; strings go in as shared
    // strings.
    bool WriteValue(const NiSharedString& kName, const char* pcValue, std::uint32_t uiIndex) = delete;

    virtual ~PropertyAccessInterface() = default;
};
