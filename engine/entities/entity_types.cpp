#include "engine/entities/entity_types.h"

#include <cstring>

bool NiPropertyNamesContain(const NiPropertyNameArray& kNames, const NiSharedString& kName) {
    for (std::uint32_t i = 0; i < kNames.GetSize(); ++i) {
        if (kNames.GetAt(i) == kName) {
            return true;
        }
    }
    return false;
}

NiTemplateID::NiTemplateID(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3,
                           std::uint8_t a4, std::uint8_t a5, std::uint8_t a6, std::uint8_t a7,
                           std::uint8_t a8, std::uint8_t a9, std::uint8_t a10, std::uint8_t a11,
                           std::uint8_t a12, std::uint8_t a13, std::uint8_t a14, std::uint8_t a15)
    : m_aucBytes{a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15} {}

bool NiTemplateID::operator==(const NiTemplateID& kOther) const {
    return std::memcmp(m_aucBytes, kOther.m_aucBytes, sizeof(m_aucBytes)) == 0;
}

NiSharedString NiEntityTypeNames::ms_kFloat;
NiSharedString NiEntityTypeNames::ms_kBool;
NiSharedString NiEntityTypeNames::ms_kInt;
NiSharedString NiEntityTypeNames::ms_kUInt;
NiSharedString NiEntityTypeNames::ms_kShort;
NiSharedString NiEntityTypeNames::ms_kUShort;
NiSharedString NiEntityTypeNames::ms_kString;
NiSharedString NiEntityTypeNames::ms_kPoint2;
NiSharedString NiEntityTypeNames::ms_kPoint3;
NiSharedString NiEntityTypeNames::ms_kQuaternion;
NiSharedString NiEntityTypeNames::ms_kMatrix3;
NiSharedString NiEntityTypeNames::ms_kColor;
NiSharedString NiEntityTypeNames::ms_kColorA;
NiSharedString NiEntityTypeNames::ms_kNiObjectPointer;
NiSharedString NiEntityTypeNames::ms_kEntityPointer;
NiSharedString NiEntityTypeNames::ms_kEntityInterface;
NiSharedString NiEntityTypeNames::ms_kComponentInterface;

void NiEntityTypeNames::CreateTypeNames() {
    ms_kFloat = "Float";
    ms_kBool = "Boolean";
    ms_kInt = "Integer";
    ms_kUInt = "Unsigned Integer";
    ms_kShort = "Short";
    ms_kUShort = "Unsigned Short";
    ms_kString = "String";
    ms_kPoint2 = "Point2";
    ms_kPoint3 = "Point3";
    ms_kQuaternion = "Quaternion";
    ms_kMatrix3 = "Matrix3";
    ms_kColor = "Color (RGB)";
    ms_kColorA = "Color (RGBA)";
    ms_kNiObjectPointer = "NiObject Pointer";
    ms_kEntityPointer = "Entity Pointer";
}

void NiEntityTypeNames::CreateInterfaceNames() {
    ms_kEntityInterface = "Entity Interface";
    ms_kComponentInterface = "Component Interface";
}

void NiEntityTypeNames::Release() {
    NiSharedString* apkAll[] = {&ms_kFloat,
                                &ms_kBool,
                                &ms_kInt,
                                &ms_kUInt,
                                &ms_kShort,
                                &ms_kUShort,
                                &ms_kString,
                                &ms_kPoint2,
                                &ms_kPoint3,
                                &ms_kQuaternion,
                                &ms_kMatrix3,
                                &ms_kColor,
                                &ms_kColorA,
                                &ms_kNiObjectPointer,
                                &ms_kEntityPointer,
                                &ms_kEntityInterface,
                                &ms_kComponentInterface};
    for (NiSharedString* pk : apkAll) {
        *pk = NiSharedString();
    }
}
