// Fuzz target of the general component's property operations, the values a
// scene file or tool hands in: every input is read as a list of operations
// (define, set and get of any type at any index, resize, collection flag,
// overrides, master changes) on a component, its clone and an entity. Any
// sequence answers true or false; nothing reads or writes outside a value.
#include "engine/entities/general_component.h"
#include "engine/entities/general_entity.h"
#include "engine/system/engine_log.h"
#include "engine/system/static_data_manager.h"

#include <cstdint>
#include <cstring>

namespace entity_property_fuzz {

void QuietLog(const char*) {}

// Reads bytes from the input; past its end every read gives zeros.
struct Reader {
    const std::uint8_t* m_puc;
    std::size_t m_st;
    std::uint8_t Byte() {
        if (m_st == 0) return 0;
        --m_st;
        return *m_puc++;
    }
    std::uint32_t Dword() {
        std::uint32_t ui = 0;
        for (int i = 0; i < 4; ++i) ui |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return ui;
    }
    float Float() {
        std::uint32_t ui = Dword();
        float f;
        std::memcpy(&f, &ui, 4);
        return f;
    }
};

const NiSharedString& TypeName(std::uint8_t uc) {
    static NiSharedString s_kRaw("Raw Data");
    const NiSharedString* apk[] = {
        &NiEntityTypeNames::ms_kFloat,        &NiEntityTypeNames::ms_kBool,
        &NiEntityTypeNames::ms_kInt,          &NiEntityTypeNames::ms_kUInt,
        &NiEntityTypeNames::ms_kShort,        &NiEntityTypeNames::ms_kUShort,
        &NiEntityTypeNames::ms_kString,       &NiEntityTypeNames::ms_kPoint2,
        &NiEntityTypeNames::ms_kPoint3,       &NiEntityTypeNames::ms_kQuaternion,
        &NiEntityTypeNames::ms_kMatrix3,      &NiEntityTypeNames::ms_kColor,
        &NiEntityTypeNames::ms_kColorA,       &NiEntityTypeNames::ms_kNiObjectPointer,
        &NiEntityTypeNames::ms_kEntityPointer};
    return uc < 15 ? *apk[uc] : s_kRaw;
}

void Run(Reader& kIn) {
    NiSharedString akNames[4] = {"A", "B", "C", "D"};
    NiRefPtr<NiGeneralComponent> spMaster = new NiGeneralComponent;
    NiRefPtr<NiGeneralComponent> spChild = static_cast<NiGeneralComponent*>(spMaster->Clone(true));
    NiRefPtr<NiGeneralEntity> spEntity = new NiGeneralEntity;
    spEntity->AttachComponent(spChild, false);
    PropertyAccessInterface* apkTargets[3] = {spMaster, spChild, spEntity};
    for (int iOps = 0; iOps < 256 && kIn.m_st > 0; ++iOps) {
        std::uint8_t ucOp = kIn.Byte();
        PropertyAccessInterface* pk = apkTargets[(ucOp >> 5) % 3];
        const NiSharedString& kName = akNames[kIn.Byte() & 3];
        std::uint32_t uiIndex = kIn.Byte() & 1 ? kIn.Dword() : kIn.Byte() & 7;
        switch (ucOp & 0x1F) {
            case 0:
                pk->DefineProperty(kName, kName, TypeName(kIn.Byte()), kName, kName);
                break;
            case 1:
                pk->DeclareCollection(kName, kIn.Byte() & 1);
                break;
            case 2:
                pk->UndefineProperty(kName);
                break;
            case 3: {
                bool b;
                pk->ResizeElements(kName, uiIndex, b);
                break;
            }
            case 4:
                pk->DropOverride(kName);
                break;
            case 5: {
                bool b;
                pk->MakeOverride(kName, b);
                break;
            }
            case 6:
                spChild->WriteMaster(kIn.Byte() & 1 ? nullptr : static_cast<ComponentInterface*>(spMaster));
                break;
            case 7:
                spMaster->WriteMaster(spChild);
                break;
            case 8:
                pk->WriteValue(kName, kIn.Float(), uiIndex);
                break;
            case 9:
                pk->WriteValue(kName, kIn.Byte() != 0, uiIndex);
                break;
            case 10:
                pk->WriteValue(kName, static_cast<std::int32_t>(kIn.Dword()), uiIndex);
                break;
            case 11:
                pk->WriteValue(kName, static_cast<std::uint16_t>(kIn.Dword()), uiIndex);
                break;
            case 12:
                pk->WriteValue(kName, NiPoint3(kIn.Float(), kIn.Float(), kIn.Float()), uiIndex);
                break;
            case 13: {
                NiMatrix3 k;
                for (int i = 0; i < 9; ++i) k.SetEntry(i / 3, i % 3, kIn.Float());
                pk->WriteValue(kName, k, uiIndex);
                break;
            }
            case 14: {
                char ac[8] = {};
                std::uint8_t ucLength = kIn.Byte() & 7;
                for (std::uint8_t i = 0; i < ucLength; ++i) ac[i] = static_cast<char>(kIn.Byte() | 1);
                pk->WriteValue(kName, NiSharedString(ac), uiIndex);
                break;
            }
            case 15: {
                std::uint8_t aucRaw[16] = {};
                std::uint32_t uiSize = kIn.Byte() & 15;
                for (std::uint32_t i = 0; i < uiSize; ++i) aucRaw[i] = kIn.Byte();
                pk->WriteValue(kName, aucRaw, uiSize, uiIndex);
                break;
            }
            case 16:
                pk->WriteValueType(kName, TypeName(kIn.Byte()));
                break;
            default: {
                float f;
                bool b;
                std::int32_t i;
                std::uint16_t us;
                NiPoint3 kP;
                NiMatrix3 kM;
                NiSharedString kS;
                NiColorA kC;
                NiQuaternion kQ;
                NiObject* pkO;
                EntityInterface* pkE;
                const void* pv;
                std::uint32_t ui;
                pk->ReadValue(kName, f, uiIndex);
                pk->ReadValue(kName, b, uiIndex);
                pk->ReadValue(kName, i, uiIndex);
                pk->ReadValue(kName, us, uiIndex);
                pk->ReadValue(kName, kP, uiIndex);
                pk->ReadValue(kName, kM, uiIndex);
                pk->ReadValue(kName, kS, uiIndex);
                pk->ReadValue(kName, kC, uiIndex);
                pk->ReadValue(kName, kQ, uiIndex);
                pk->ReadValue(kName, pkO, uiIndex);
                pk->ReadValue(kName, pkE, uiIndex);
                if (pk->ReadValue(kName, pv, ui, uiIndex) && pv && ui) {
                    volatile std::uint8_t ucLast = static_cast<const std::uint8_t*>(pv)[ui - 1];
                    (void)ucLast;
                }
                NiPropertyNameArray kNames;
                pk->ListPropertyNames(kNames);
                break;
            }
        }
    }
}

}  // namespace entity_property_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NiSetEngineLogFunction(&entity_property_fuzz::QuietLog);
    NiStaticDataManager::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    if (stSize > (1u << 16)) return 0;
    entity_property_fuzz::Reader kIn{pucData, stSize};
    entity_property_fuzz::Run(kIn);
    return 0;
}
