#include "engine/entities/general_component.h"

#include <cstring>

namespace {

constexpr std::uint32_t kNotFound = 0xFFFFFFFFu;
// Master chains longer than this are refused like a cycle.
constexpr std::uint32_t kMaxComponentMasterDepth = 4096;

const NiSharedString& NiGeneralComponentTypeOf(const NiGeneralPropertyRecord* pkRecord) {
    return pkRecord->GetPrimitiveType();
}

}  // namespace

NiSharedString NiGeneralComponent::ms_kClassName;

NiGeneralComponent::NiGeneralComponent(std::uint32_t uiRecordCapacity, const NiSharedString& kName,
                                       const NiTemplateID& kID, NiGeneralComponent* pkMaster)
    : m_kComponentName(kName), m_spInheritSource(pkMaster), m_kTemplate(kID) {
    if (uiRecordCapacity > 0) {
        m_kRecords.Reserve(uiRecordCapacity);
    }
}

NiGeneralComponent::~NiGeneralComponent() = default;

PropertyAccessInterface* NiGeneralComponent::CreateForFactory() { return new NiGeneralComponent; }

bool NiGeneralComponent::WriteTemplateID(const NiTemplateID& kID) {
    m_kTemplate = kID;
    return true;
}

bool NiGeneralComponent::WriteName(const NiSharedString& kName) {
    m_kComponentName = kName;
    return true;
}

std::uint32_t NiGeneralComponent::FindLocal(const NiSharedString& kName) const {
    for (std::uint32_t i = 0; i < m_kRecords.GetSize(); ++i) {
        const NiGeneralPropertyRecordPtr& spRecord = m_kRecords.GetAt(i);
        if (spRecord && spRecord->GetName() == kName) {
            return i;
        }
    }
    return kNotFound;
}

NiGeneralPropertyRecord* NiGeneralComponent::FindInherited(const NiSharedString& kName) const {
    if (!m_spInheritSource) {
        return nullptr;
    }
    std::uint32_t uiIndex = m_spInheritSource->FindLocal(kName);
    return uiIndex == kNotFound
               ? nullptr
               : static_cast<NiGeneralPropertyRecord*>(m_spInheritSource->m_kRecords.GetAt(uiIndex));
}

NiGeneralPropertyRecord* NiGeneralComponent::Find(const NiSharedString& kName) const {
    std::uint32_t uiIndex = FindLocal(kName);
    if (uiIndex != kNotFound) {
        return m_kRecords.GetAt(uiIndex);
    }
    return FindInherited(kName);
}

NiGeneralPropertyRecord* NiGeneralComponent::FindForWrite(const NiSharedString& kName) {
    std::uint32_t uiIndex = FindLocal(kName);
    if (uiIndex != kNotFound) {
        return m_kRecords.GetAt(uiIndex);
    }
    NiGeneralPropertyRecord* pkInherited = FindInherited(kName);
    if (!pkInherited) {
        return nullptr;
    }
    NiGeneralPropertyRecord* pkCopy = pkInherited->Clone();
    m_kRecords.Add(pkCopy);
    return pkCopy;
}

void NiGeneralComponent::RemoveRecordAt(std::uint32_t uiIndex) { m_kRecords.RemoveAtAndFill(uiIndex); }

void NiGeneralComponent::ListPropertyNames(NiPropertyNameArray& kNames) {
    if (m_spInheritSource) {
        m_spInheritSource->ListPropertyNames(kNames);
        return;
    }
    for (std::uint32_t i = 0; i < m_kRecords.GetSize(); ++i) {
        if (const NiGeneralPropertyRecordPtr& spRecord = m_kRecords.GetAt(i)) {
            kNames.Add(spRecord->GetName());
        }
    }
}

bool NiGeneralComponent::HasResettableOverride(const NiSharedString& kName, bool& bHas) {
    bool bLocal = FindLocal(kName) != kNotFound;
    bool bInherited = FindInherited(kName) != nullptr;
    if (!bLocal && !bInherited) {
        return false;
    }
    bHas = bLocal && bInherited;
    return true;
}

bool NiGeneralComponent::DropOverride(const NiSharedString& kName) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas) || !bHas) {
        return false;
    }
    RemoveRecordAt(FindLocal(kName));
    return true;
}

bool NiGeneralComponent::MakeOverride(const NiSharedString& kName, bool& bMade) {
    bool bHas = false;
    if (!HasResettableOverride(kName, bHas)) {
        return false;
    }
    bMade = false;
    if (!bHas && m_spInheritSource && FindLocal(kName) == kNotFound) {
        bMade = FindForWrite(kName) != nullptr;
    }
    return true;
}

bool NiGeneralComponent::DefineProperty(const NiSharedString& kName, const NiSharedString& kDisplayName,
                                        const NiSharedString& kPrimitiveType,
                                        const NiSharedString& kSemanticType,
                                        const NiSharedString& kDescription) {
    if (!kName.Exists() || Find(kName)) {
        return false;
    }
    m_kRecords.Add(
        new NiGeneralPropertyRecord(kName, kDisplayName, kPrimitiveType, kSemanticType, kDescription, false));
    using T = NiEntityTypeNames;
    const NiSharedString& k = kPrimitiveType;
    if (k == T::ms_kFloat) {
        WriteValue(kName, 0.0f, 0);
    } else if (k == T::ms_kBool) {
        WriteValue(kName, false, 0);
    } else if (k == T::ms_kInt) {
        WriteValue(kName, std::int32_t(0), 0);
    } else if (k == T::ms_kUInt) {
        WriteValue(kName, std::uint32_t(0), 0);
    } else if (k == T::ms_kShort) {
        WriteValue(kName, std::int16_t(0), 0);
    } else if (k == T::ms_kUShort) {
        WriteValue(kName, std::uint16_t(0), 0);
    } else if (k == T::ms_kString) {
        WriteValue(kName, NiSharedString(""), 0);
    } else if (k == T::ms_kPoint2) {
        WriteValue(kName, NiPoint2(0.0f, 0.0f), 0);
    } else if (k == T::ms_kPoint3) {
        WriteValue(kName, NiPoint3(0.0f, 0.0f, 0.0f), 0);
    } else if (k == T::ms_kQuaternion) {
        WriteValue(kName, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f), 0);
    } else if (k == T::ms_kMatrix3) {
        WriteValue(kName, NiMatrix3::IDENTITY, 0);
    } else if (k == T::ms_kColor) {
        WriteValue(kName, NiColor(0.0f, 0.0f, 0.0f), 0);
    } else if (k == T::ms_kColorA) {
        WriteValue(kName, NiColorA(0.0f, 0.0f, 0.0f, 1.0f), 0);
    } else if (k == T::ms_kNiObjectPointer) {
        WriteValue(kName, static_cast<NiObject*>(nullptr), 0);
    } else if (k == T::ms_kEntityPointer) {
        WriteValue(kName, static_cast<EntityInterface*>(nullptr), 0);
    } else {
        WriteValue(kName, static_cast<const void*>(nullptr), 0u, 0);
    }
    return true;
}

bool NiGeneralComponent::DeclareCollection(const NiSharedString& kName, bool bCollection) {
    if (FindInherited(kName)) {
        return false;
    }
    std::uint32_t uiIndex = FindLocal(kName);
    if (uiIndex == kNotFound) {
        return false;
    }
    m_kRecords.GetAt(uiIndex)->SetCollection(bCollection);
    return true;
}

bool NiGeneralComponent::UndefineProperty(const NiSharedString& kName) {
    if (FindInherited(kName)) {
        return false;
    }
    std::uint32_t uiIndex = FindLocal(kName);
    if (uiIndex == kNotFound) {
        return false;
    }
    RemoveRecordAt(uiIndex);
    return true;
}

#define NI_GENERAL_META(ReadName_, WriteName_, Getter)                                            \
    bool NiGeneralComponent::ReadName_(const NiSharedString& kName, NiSharedString& kOut) {       \
        NiGeneralPropertyRecord* pkRecord = Find(kName);                                          \
        if (!pkRecord) {                                                                          \
            return false;                                                                         \
        }                                                                                         \
        kOut = pkRecord->Getter();                                                                \
        return true;                                                                              \
    }                                                                                             \
    bool NiGeneralComponent::WriteName_(const NiSharedString& kName, const NiSharedString& kIn) { \
        NiGeneralPropertyRecord* pkRecord = FindForWrite(kName);                                  \
        if (!pkRecord) {                                                                          \
            return false;                                                                         \
        }                                                                                         \
        pkRecord->WriteName_(kIn);                                                                \
        return true;                                                                              \
    }

NI_GENERAL_META(ReadDisplayLabel, WriteDisplayLabel, GetDisplayName)
NI_GENERAL_META(ReadValueType, WriteValueType, GetPrimitiveType)
NI_GENERAL_META(ReadEditType, WriteEditType, GetSemanticType)
NI_GENERAL_META(ReadHelpText, WriteHelpText, GetDescription)

#undef NI_GENERAL_META

bool NiGeneralComponent::ReadGroupName(const NiSharedString& kName, NiSharedString& kGroup) {
    if (!Find(kName)) {
        return false;
    }
    kGroup = m_kComponentName;
    return true;
}

bool NiGeneralComponent::QueryReadOnly(const NiSharedString& kName, bool& bReadOnly) {
    if (!Find(kName)) {
        return false;
    }
    bReadOnly = false;
    return true;
}

bool NiGeneralComponent::QueryHeldLocally(const NiSharedString& kName, bool& bLocal) {
    if (!Find(kName)) {
        return false;
    }
    bLocal = FindLocal(kName) != kNotFound;
    return true;
}

bool NiGeneralComponent::QueryInheritable(const NiSharedString& kName, bool& bInheritable) {
    if (!Find(kName)) {
        return false;
    }
    bInheritable = true;
    return true;
}

bool NiGeneralComponent::QueryFileReference(const NiSharedString& kName, std::uint32_t, bool& bFile) {
    if (!Find(kName)) {
        return false;
    }
    bFile = false;
    return true;
}

bool NiGeneralComponent::ReadElementCount(const NiSharedString& kName, std::uint32_t& uiCount) {
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord) {
        return false;
    }
    uiCount = pkRecord->IsCollection() ? pkRecord->GetElementCount() : 1;
    return true;
}

bool NiGeneralComponent::ResizeElements(const NiSharedString& kName, std::uint32_t uiCount, bool& bDone) {
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord) {
        return false;
    }
    if (!pkRecord->IsCollection()) {
        bDone = false;
        return true;
    }
    if (uiCount >= NiGeneralPropertyRecord::MAX_ELEMENTS) {
        return false;
    }
    pkRecord = FindForWrite(kName);
    pkRecord->ResizeElements(uiCount);
    bDone = true;
    return true;
}

bool NiGeneralComponent::QueryCollection(const NiSharedString& kName, bool& bCollection) {
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord) {
        return false;
    }
    bCollection = pkRecord->IsCollection();
    return true;
}

bool NiGeneralComponent::IndexAllowed(const NiSharedString& kName, std::uint32_t uiIndex) {
    if (uiIndex == 0) {
        return true;
    }
    bool bCollection = false;
    return QueryCollection(kName, bCollection) && bCollection;
}

bool NiGeneralComponent::ReadTyped(const NiSharedString& kName, const NiSharedString& kType, void* pvOut,
                                   std::uint32_t uiSize, std::uint32_t uiIndex) {
    if (!IndexAllowed(kName, uiIndex)) {
        return false;
    }
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord || NiGeneralComponentTypeOf(pkRecord) != kType) {
        return false;
    }
    std::uint32_t uiCount = pkRecord->IsCollection() ? pkRecord->GetElementCount() : 1;
    if (uiIndex >= uiCount) {
        return false;
    }
    const std::uint8_t* pucData = pkRecord->GetElementData(uiIndex);
    if (!pucData || pkRecord->GetElementSize(uiIndex) != uiSize) {
        return false;
    }
    std::memcpy(pvOut, pucData, uiSize);
    return true;
}

bool NiGeneralComponent::WriteTyped(const NiSharedString& kName, const NiSharedString& kType,
                                    const void* pvData, std::uint32_t uiSize, std::uint32_t uiIndex) {
    if (!IndexAllowed(kName, uiIndex)) {
        return false;
    }
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord || (kType.Exists() && NiGeneralComponentTypeOf(pkRecord) != kType) ||
        uiIndex >= NiGeneralPropertyRecord::MAX_ELEMENTS - 1) {
        return false;
    }
    pkRecord = FindForWrite(kName);
    return pkRecord->StoreElementBytes(pvData, uiSize, uiIndex);
}

bool NiGeneralComponent::ReadValue(const NiSharedString& kName, const void*& pvData, std::uint32_t& uiSize,
                                   std::uint32_t uiIndex) {
    if (!IndexAllowed(kName, uiIndex)) {
        return false;
    }
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord) {
        return false;
    }
    std::uint32_t uiCount = pkRecord->IsCollection() ? pkRecord->GetElementCount() : 1;
    if (uiIndex >= uiCount) {
        return false;
    }
    pvData = pkRecord->GetElementData(uiIndex);
    uiSize = pkRecord->GetElementSize(uiIndex);
    return true;
}

bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const void* pvData, std::uint32_t uiSize,
                                    std::uint32_t uiIndex) {
    return WriteTyped(kName, NiSharedString(), pvData, uiSize, uiIndex);
}

namespace {

template <class T>
constexpr std::uint32_t NiGeneralSizeOf() {
    return static_cast<std::uint32_t>(sizeof(T));
}

}  // namespace

// Pointers are stored as the pointer itself; no reference is held.
bool NiGeneralComponent::ReadValue(const NiSharedString& kName, EntityInterface*& pkValue,
                                   std::uint32_t uiIndex) {
    return ReadTyped(kName, NiEntityTypeNames::ms_kEntityPointer, &pkValue,
                     NiGeneralSizeOf<EntityInterface*>(), uiIndex);
}
bool NiGeneralComponent::WriteValue(const NiSharedString& kName, EntityInterface* pkValue,
                                    std::uint32_t uiIndex) {
    return WriteTyped(kName, NiEntityTypeNames::ms_kEntityPointer, &pkValue,
                      NiGeneralSizeOf<EntityInterface*>(), uiIndex);
}
bool NiGeneralComponent::ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) {
    return ReadTyped(kName, NiEntityTypeNames::ms_kNiObjectPointer, &pkValue, NiGeneralSizeOf<NiObject*>(),
                     uiIndex);
}
bool NiGeneralComponent::WriteValue(const NiSharedString& kName, NiObject* pkValue, std::uint32_t uiIndex) {
    return WriteTyped(kName, NiEntityTypeNames::ms_kNiObjectPointer, &pkValue, NiGeneralSizeOf<NiObject*>(),
                      uiIndex);
}

bool NiGeneralComponent::ReadValue(const NiSharedString& kName, NiSharedString& kValue,
                                   std::uint32_t uiIndex) {
    if (!IndexAllowed(kName, uiIndex)) {
        return false;
    }
    NiGeneralPropertyRecord* pkRecord = Find(kName);
    if (!pkRecord || pkRecord->GetPrimitiveType() != NiEntityTypeNames::ms_kString) {
        return false;
    }
    std::uint32_t uiCount = pkRecord->IsCollection() ? pkRecord->GetElementCount() : 1;
    if (uiIndex >= uiCount) {
        return false;
    }
    const std::uint8_t* pucData = pkRecord->GetElementData(uiIndex);
    std::uint32_t uiSize = pkRecord->GetElementSize(uiIndex);
    if (!pucData) {
        kValue = NiSharedString();
        return true;
    }
    // Only a block that ends with its terminating zero is a text.
    if (uiSize == 0 || pucData[uiSize - 1] != 0) {
        return false;
    }
    kValue = NiSharedString(reinterpret_cast<const char*>(pucData));
    return true;
}

bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiSharedString& kValue,
                                    std::uint32_t uiIndex) {
    if (!kValue.Exists()) {
        return WriteTyped(kName, NiEntityTypeNames::ms_kString, nullptr, 0, uiIndex);
    }
    return WriteTyped(kName, NiEntityTypeNames::ms_kString, kValue.c_str(), kValue.GetLength() + 1, uiIndex);
}

bool NiGeneralComponent::ReadValue(const NiSharedString& kName, NiMatrix3& kValue, std::uint32_t uiIndex) {
    float afColumns[9];
    if (!ReadTyped(kName, NiEntityTypeNames::ms_kMatrix3, afColumns, sizeof(afColumns), uiIndex)) {
        return false;
    }
    for (std::uint32_t c = 0; c < 3; ++c) {
        kValue.SetCol(c, NiPoint3(afColumns[c * 3], afColumns[c * 3 + 1], afColumns[c * 3 + 2]));
    }
    return true;
}

bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiMatrix3& kValue,
                                    std::uint32_t uiIndex) {
    float afColumns[9];
    for (std::uint32_t c = 0; c < 3; ++c) {
        NiPoint3 kCol = kValue.GetCol(c);
        afColumns[c * 3] = kCol.x;
        afColumns[c * 3 + 1] = kCol.y;
        afColumns[c * 3 + 2] = kCol.z;
    }
    return WriteTyped(kName, NiEntityTypeNames::ms_kMatrix3, afColumns, sizeof(afColumns), uiIndex);
}

bool NiGeneralComponent::ReadValue(const NiSharedString& kName, NiQuaternion& kValue, std::uint32_t uiIndex) {
    float af[4];
    if (!ReadTyped(kName, NiEntityTypeNames::ms_kQuaternion, af, sizeof(af), uiIndex)) {
        return false;
    }
    kValue = NiQuaternion(af[0], af[1], af[2], af[3]);
    return true;
}

bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiQuaternion& kValue,
                                    std::uint32_t uiIndex) {
    float af[4] = {kValue.m_fW, kValue.m_fX, kValue.m_fY, kValue.m_fZ};
    return WriteTyped(kName, NiEntityTypeNames::ms_kQuaternion, af, sizeof(af), uiIndex);
}

#define NI_GENERAL_FLOATS(Type, TypeName, N, ...)                                                          \
    bool NiGeneralComponent::ReadValue(const NiSharedString& kName, Type& kValue, std::uint32_t uiIndex) { \
        float af[N];                                                                                       \
        if (!ReadTyped(kName, NiEntityTypeNames::TypeName, af, sizeof(af), uiIndex)) {                     \
            return false;                                                                                  \
        }                                                                                                  \
        kValue = Type(__VA_ARGS__);                                                                        \
        return true;                                                                                       \
    }

NI_GENERAL_FLOATS(NiColorA, ms_kColorA, 4, af[0], af[1], af[2], af[3])
NI_GENERAL_FLOATS(NiColor, ms_kColor, 3, af[0], af[1], af[2])
NI_GENERAL_FLOATS(NiPoint3, ms_kPoint3, 3, af[0], af[1], af[2])
NI_GENERAL_FLOATS(NiPoint2, ms_kPoint2, 2, af[0], af[1])

#undef NI_GENERAL_FLOATS

bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiColorA& k, std::uint32_t uiIndex) {
    float af[4] = {k.r, k.g, k.b, k.a};
    return WriteTyped(kName, NiEntityTypeNames::ms_kColorA, af, sizeof(af), uiIndex);
}
bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiColor& k, std::uint32_t uiIndex) {
    float af[3] = {k.r, k.g, k.b};
    return WriteTyped(kName, NiEntityTypeNames::ms_kColor, af, sizeof(af), uiIndex);
}
bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiPoint3& k, std::uint32_t uiIndex) {
    float af[3] = {k.x, k.y, k.z};
    return WriteTyped(kName, NiEntityTypeNames::ms_kPoint3, af, sizeof(af), uiIndex);
}
bool NiGeneralComponent::WriteValue(const NiSharedString& kName, const NiPoint2& k, std::uint32_t uiIndex) {
    float af[2] = {k.x, k.y};
    return WriteTyped(kName, NiEntityTypeNames::ms_kPoint2, af, sizeof(af), uiIndex);
}

#define NI_GENERAL_SCALAR(Type, TypeName)                                                                  \
    bool NiGeneralComponent::ReadValue(const NiSharedString& kName, Type& kValue, std::uint32_t uiIndex) { \
        return ReadTyped(kName, NiEntityTypeNames::TypeName, &kValue, NiGeneralSizeOf<Type>(), uiIndex);   \
    }                                                                                                      \
    bool NiGeneralComponent::WriteValue(const NiSharedString& kName, Type kValue, std::uint32_t uiIndex) { \
        return WriteTyped(kName, NiEntityTypeNames::TypeName, &kValue, NiGeneralSizeOf<Type>(), uiIndex);  \
    }

NI_GENERAL_SCALAR(std::uint16_t, ms_kUShort)
NI_GENERAL_SCALAR(std::int16_t, ms_kShort)
NI_GENERAL_SCALAR(std::uint32_t, ms_kUInt)
NI_GENERAL_SCALAR(std::int32_t, ms_kInt)
NI_GENERAL_SCALAR(float, ms_kFloat)

#undef NI_GENERAL_SCALAR

bool NiGeneralComponent::ReadValue(const NiSharedString& kName, bool& bValue, std::uint32_t uiIndex) {
    std::uint8_t ucByte = 0;
    if (!ReadTyped(kName, NiEntityTypeNames::ms_kBool, &ucByte, 1, uiIndex)) {
        return false;
    }
    bValue = ucByte != 0;
    return true;
}

bool NiGeneralComponent::WriteValue(const NiSharedString& kName, bool bValue, std::uint32_t uiIndex) {
    std::uint8_t ucByte = bValue ? 1 : 0;
    return WriteTyped(kName, NiEntityTypeNames::ms_kBool, &ucByte, 1, uiIndex);
}

ComponentInterface* NiGeneralComponent::Clone(bool bInheritProperties) {
    if (bInheritProperties) {
        return new NiGeneralComponent(m_kRecords.GetSize(), m_kComponentName, m_kTemplate, this);
    }
    auto* pkClone =
        new NiGeneralComponent(m_kRecords.GetSize(), m_kComponentName, m_kTemplate, m_spInheritSource);
    for (std::uint32_t i = 0; i < m_kRecords.GetSize(); ++i) {
        if (const NiGeneralPropertyRecordPtr& spRecord = m_kRecords.GetAt(i)) {
            pkClone->m_kRecords.Add(spRecord->Clone());
        }
    }
    return pkClone;
}

ComponentInterface* NiGeneralComponent::ReadMaster() { return m_spInheritSource; }

void NiGeneralComponent::WriteMaster(ComponentInterface* pkMaster) {
    if (!pkMaster) {
        if (!m_spInheritSource) {
            return;
        }
        NiPropertyNameArray kNames;
        kNames.Reserve(10);
        ListPropertyNames(kNames);
        for (std::uint32_t i = 0; i < kNames.GetSize(); ++i) {
            bool bMade = false;
            MakeOverride(kNames.GetAt(i), bMade);
        }
        m_spInheritSource = nullptr;
        return;
    }
    // Only general components can be masters (their records are read
    // directly); a chain back to this component would never end.
    if (pkMaster->ReadClassName() != ms_kClassName || !ms_kClassName.Exists()) {
        return;
    }
    auto* pkGeneral = static_cast<NiGeneralComponent*>(pkMaster);
    std::uint32_t uiDepth = 0;
    for (NiGeneralComponent* pk = pkGeneral; pk; pk = pk->m_spInheritSource) {
        if (pk == this || ++uiDepth > kMaxComponentMasterDepth) {
            return;
        }
    }
    m_spInheritSource = pkGeneral;
    NiTLargeArray<NiSharedString> kDropped;
    for (std::uint32_t i = 0; i < m_kRecords.GetSize(); ++i) {
        const NiGeneralPropertyRecordPtr& spRecord = m_kRecords.GetAt(i);
        if (spRecord && pkGeneral->FindLocal(spRecord->GetName()) == kNotFound) {
            kDropped.Add(spRecord->GetName());
        }
    }
    for (std::uint32_t i = 0; i < kDropped.GetSize(); ++i) {
        std::uint32_t uiIndex = FindLocal(kDropped.GetAt(i));
        if (uiIndex != kNotFound) {
            RemoveRecordAt(uiIndex);
        }
    }
}
