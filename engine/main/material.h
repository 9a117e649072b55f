// A material: a named recipe that picks the shader for a piece of geometry.
// Every material is registered under its name in the process-wide material
// map from its construction to its destruction (the map holds no reference).
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/rtti.h"
#include "engine/main/shared_string.h"
#include "engine/main/tmap.h"

#include <cstdint>

class NiEffectState;
class NiGeometry;
class NiPropertyState;
class NiShader;
class NiSkinInstance;
struct NiShaderDeclarationEntry;

class NiMaterial : public NiRefObject {
public:
    static const NiRTTI ms_RTTI;

    ~NiMaterial() override;

    // Slot 2.
    virtual const NiRTTI* GetRTTI() const { return &ms_RTTI; }
    // Slot 3: whether the shader is still the one the material wants for the
    // geometry in these states.
    virtual bool IsShaderCurrent(NiShader* pkShader, NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                 const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                                 std::uint32_t uiMaterialExtraData) = 0;
    // Slot 4: the shader to use (null when there is none). The material keeps
    // what it returns alive at least until its shaders are released.
    virtual NiShader* GetCurrentShader(NiGeometry* pkGeometry, const NiSkinInstance* pkSkin,
                                       const NiPropertyState* pkProperties, const NiEffectState* pkEffects,
                                       std::uint32_t uiMaterialExtraData) = 0;
    // Slot 5: the vertex inputs the geometry's shader reads, as a list of
    // declaration entries ended by a usage index of all bits set (all bits
    // but the lowest: the geometry's own inputs are wanted). pkList holds
    // NiShaderDeclaration::VERTEX_INPUT_LIST_SIZE entries.
    virtual bool GetVertexInputSemantics(NiGeometry* pkGeometry, std::uint32_t uiMaterialExtraData,
                                         NiShaderDeclarationEntry* pkList) = 0;
    // Slot 6: releases the shaders the material keeps.
    virtual void UnloadShaders() = 0;
    // Slot 7: the directory of the material's generated programs; the base
    // has nothing to do.
    virtual void SetWorkingDirectory(const char* pcDirectory) {}

    const NiSharedString& GetName() const { return m_kName; }

    // The registered material of the name (by shared-string identity).
    static NiMaterial* GetMaterial(const NiSharedString& kName);
    static std::uint32_t GetMaterialCount();
    // Iteration over every registered material (no order).
    static NiTMapIterator GetFirstMaterialIter();
    static NiMaterial* GetNextMaterial(NiTMapIterator& kIter);
    // Every registered material releases its shaders (slot 6).
    static void UnloadShadersForAllMaterials();

    // The process-wide directory of generated programs, used when a renderer
    // makes a material's program caches without one. The path is
    // standardised and made absolute against the working directory unless it
    // starts with a separator or a drive. A path of 260 characters or more
    // (before or after that) is refused with a log line and the directory
    // kept; null empties it.
    static bool SetDefaultWorkingDirectory(const char* pcPath);
    // Null while empty.
    static const char* GetDefaultWorkingDirectory();

    // The map lives from the engine library's start-up to its shut-down.
    static void CreateMaterialMap();
    static void DestroyMaterialMap();

protected:
    // Registers the material under the name; an earlier material of that name
    // stays alive but is no longer found by name.
    explicit NiMaterial(const NiSharedString& kName);

    NiSharedString m_kName;
};

using NiMaterialPtr = NiRefPtr<NiMaterial>;
