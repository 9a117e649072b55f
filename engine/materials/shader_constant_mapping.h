// The names of the shader constants the engine fills itself. A predefined
// mapping is a value the renderer computes from the scene (transforms,
// material and fog values, time); an object mapping is a property of a light
// or texture effect. Two process-wide tables connect their ids and names;
// they live from the engine library's start-up to its shut-down.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiDynamicEffect;
class NiEffectState;

// A pass's constant map is a renderer object: the renderer's maps take the
// entries a generating material adds; this base refuses every entry.
class NiShaderConstantMap : public NiRefObject {
public:
    // Result codes of the add-entry operations.
    enum Result : std::uint32_t {
        RESULT_OK = 0,
        RESULT_REFUSED = 1,
    };

    NiShaderConstantMap() = default;
    ~NiShaderConstantMap() override = default;

    // An object's value (light or texture effect) under the key.
    virtual std::uint32_t AddObjectEntry(const NiSharedString& kKey, std::uint32_t uiRegister,
                                         const NiSharedString& kVariable, std::uint32_t uiExtra,
                                         std::uint32_t uiObjectType) {
        return RESULT_REFUSED;
    }
    // An engine value (predefined mapping) under the key.
    virtual std::uint32_t AddPredefinedEntry(const NiSharedString& kKey, std::uint32_t uiExtra,
                                             std::uint32_t uiRegister, const NiSharedString& kVariable) {
        return RESULT_REFUSED;
    }
    // A geometry attribute / a global shader constant under the key; the
    // flags carry the value's type code.
    virtual std::uint32_t AddAttributeEntry(const NiSharedString& kKey, std::uint32_t uiFlags,
                                            std::uint32_t uiExtra, std::uint32_t uiRegister,
                                            std::uint32_t uiRegisterCount, const NiSharedString& kVariable,
                                            std::uint32_t uiDataSize, std::uint32_t uiDataStride,
                                            const void* pvData, bool bCopyData) {
        return RESULT_REFUSED;
    }
    virtual std::uint32_t AddGlobalEntry(const NiSharedString& kKey, std::uint32_t uiFlags,
                                         std::uint32_t uiExtra, std::uint32_t uiRegister,
                                         std::uint32_t uiRegisterCount, const NiSharedString& kVariable,
                                         std::uint32_t uiDataSize, std::uint32_t uiDataStride,
                                         const void* pvData, bool bCopyData) {
        return RESULT_REFUSED;
    }

    // Constant type codes of the attribute descriptions (0: no value).
    enum AttributeType : std::uint32_t {
        ATTRIB_TYPE_UNDEFINED = 0,
        ATTRIB_TYPE_BOOL = 1,
        ATTRIB_TYPE_UNSIGNEDINT = 3,
        ATTRIB_TYPE_FLOAT = 4,
        ATTRIB_TYPE_POINT2 = 5,
        ATTRIB_TYPE_POINT3 = 6,
        ATTRIB_TYPE_POINT4 = 7,
        ATTRIB_TYPE_MATRIX3 = 8,
        ATTRIB_TYPE_MATRIX4 = 9,
        ATTRIB_TYPE_TEXTURE_PROJECTION = 13,
    };

    static constexpr std::uint32_t PREDEFINED_ENTRY_COUNT = 138;
    static constexpr std::uint32_t OBJECT_ENTRY_COUNT = 30;
    static constexpr std::uint32_t NAME_BUFFER_SIZE = 260;

    // How an object mapping's value is written into constants.
    struct ObjectLayout {
        std::uint32_t m_uiFloats;
        std::uint32_t m_uiRegisters;
        std::uint32_t m_uiType;
    };

    // Engine start-up and shut-down.
    static void CreateMappingTables();
    static void DestroyMappingTables();

    // The first (canonical) name of the id; false when no entry has it.
    static bool GetPredefinedMappingName(std::uint32_t uiId, NiSharedString& kName);
    static bool GetObjectMappingName(std::uint32_t uiId, NiSharedString& kName);
    // A "_N" register suffix (one digit) is split off first; the base name
    // is compared with every entry in table order, ignoring ASCII case.
    // The register count is 0 when the name carries no suffix.
    static bool LookupPredefinedMapping(const char* pcName, std::uint32_t& uiId,
                                        std::uint32_t& uiRegisterCount);
    static bool LookupObjectMapping(const char* pcName, std::uint32_t& uiId);
    static std::uint32_t GetPredefinedMappingType(std::uint32_t uiId, std::uint32_t uiRegisterCount);
    // 0 when the name is unknown or maps to id 0.
    static std::uint32_t GetPredefinedMappingTypeByName(const char* pcName);
    // Null past the object table.
    static const ObjectLayout* GetObjectLayout(std::uint32_t uiId);
    // Object types 1-7 are lights, 8-11 texture effects.
    static bool IsObjectMappingValidForType(std::uint32_t uiMapping, std::uint32_t uiObjectType);
    // The light or texture effect the object type and index name in the
    // state; only switched-on effects count.
    static NiDynamicEffect* FindDynamicEffect(const NiEffectState* pkState, std::uint32_t uiObjectType,
                                              std::uint32_t uiIndex);

    // Splits a trailing "_<digit>" off: the base name is the text before the
    // underscore and the count the digit. Without such a suffix the base is
    // the whole name and the count 0. False when the name does not fit the
    // buffer (pcBase must hold NAME_BUFFER_SIZE characters).
    static bool ParseMappingName(const char* pcName, std::uint32_t& uiRegisterCount, char* pcBase);
};

using NiShaderConstantMapPtr = NiRefPtr<NiShaderConstantMap>;
