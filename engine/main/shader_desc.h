// Records in which a shader library announces each shader: its name and
// description, what it requires of the device and of the geometry, and its
// implementations.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/tarray.h"

#include <cstdint>

class NiShaderDescBase : public NiRefObject {
public:
    NiShaderDescBase() = default;
    ~NiShaderDescBase() override;

    // Each keeps an engine copy; null or empty text leaves the field null.
    void SetName(const char* pcName);
    void SetDescription(const char* pcDescription);
    const char* GetName() const { return m_pcName; }
    const char* GetDescription() const { return m_pcDescription; }

private:
    char* m_pcName = nullptr;
    char* m_pcDescription = nullptr;
};

class NiShaderRequirementDesc : public NiShaderDescBase {
public:
    // The four version ranges.
    enum VersionKind : std::uint32_t {
        VERSION_VERTEX_SHADER = 0,
        VERSION_PIXEL_SHADER,
        VERSION_USER,
        VERSION_PLATFORM,
        VERSION_KIND_COUNT
    };
    // The flag bits with their own accessors.
    static constexpr std::uint32_t FLAG_BINORMAL_TANGENT = 1u << 1;
    static constexpr std::uint32_t FLAG_SOFTWARE_VERTEX_PROCESSING = 1u << 3;
    static constexpr std::uint32_t FLAG_TRANSPOSE_BONES = 1u << 5;
    // A bone limit of this value means none.
    static constexpr std::uint16_t NO_BONE_LIMIT = 0xFFFF;

    NiShaderRequirementDesc();

    // Widens a range to hold the version. A range that never got a version
    // reads (0xFFFFFFFF, 0). Unknown kinds are ignored.
    void AddVersion(VersionKind eKind, std::uint32_t uiVersion);
    std::uint32_t GetMinVersion(VersionKind eKind) const;
    std::uint32_t GetMaxVersion(VersionKind eKind) const;

    std::uint32_t GetFlags() const { return m_uiFlags; }
    void SetFlags(std::uint32_t uiMask) { m_uiFlags |= uiMask; }
    void ClearFlags(std::uint32_t uiMask) { m_uiFlags &= ~uiMask; }
    void SetBinormalTangent(bool b) { SetFlag(FLAG_BINORMAL_TANGENT, b); }
    bool GetBinormalTangent() const { return (m_uiFlags & FLAG_BINORMAL_TANGENT) != 0; }
    void SetSoftwareVertexProcessing(bool b) { SetFlag(FLAG_SOFTWARE_VERTEX_PROCESSING, b); }
    bool GetSoftwareVertexProcessing() const {
        return (m_uiFlags & FLAG_SOFTWARE_VERTEX_PROCESSING) != 0;
    }
    void SetTransposeBones(bool b) { SetFlag(FLAG_TRANSPOSE_BONES, b); }
    bool GetTransposeBones() const { return (m_uiFlags & FLAG_TRANSPOSE_BONES) != 0; }

    void SetBoneMatrixRegisters(std::uint32_t ui) { m_uiBoneMatrixRegisters = ui; }
    std::uint32_t GetBoneMatrixRegisters() const { return m_uiBoneMatrixRegisters; }
    void SetBoneCalcMethod(std::uint32_t ui) { m_uiBoneCalcMethod = ui; }
    std::uint32_t GetBoneCalcMethod() const { return m_uiBoneCalcMethod; }
    void SetBonesPerPartition(std::uint16_t us) { m_usBonesPerPartition = us; }
    std::uint16_t GetBonesPerPartition() const { return m_usBonesPerPartition; }
    void SetBinormalTangentUVSource(std::uint8_t uc) { m_ucBinormalTangentUVSource = uc; }
    std::uint8_t GetBinormalTangentUVSource() const { return m_ucBinormalTangentUVSource; }
    void SetUsesRenderState(std::uint8_t uc) { m_ucUsesRenderState = uc; }
    std::uint8_t GetUsesRenderState() const { return m_ucUsesRenderState; }
    void SetUsesLightState(std::uint8_t uc) { m_ucUsesLightState = uc; }
    std::uint8_t GetUsesLightState() const { return m_ucUsesLightState; }

private:
    void SetFlag(std::uint32_t uiBit, bool bSet) { bSet ? SetFlags(uiBit) : ClearFlags(uiBit); }

    std::uint32_t m_auiMinVersion[VERSION_KIND_COUNT];
    std::uint32_t m_auiMaxVersion[VERSION_KIND_COUNT];
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiBoneMatrixRegisters = 0;
    std::uint32_t m_uiBoneCalcMethod = 0;
    std::uint16_t m_usBonesPerPartition = NO_BONE_LIMIT;
    std::uint8_t m_ucBinormalTangentUVSource = 0;
    std::uint8_t m_ucUsesRenderState = 0;
    std::uint8_t m_ucUsesLightState = 0;
};

class NiShaderDesc : public NiShaderRequirementDesc {
public:
    NiShaderDesc() = default;

    // Appends one implementation's record (counted).
    void AddImplementation(NiShaderDescBase* pkImplementation) {
        m_kImplementations.Add(pkImplementation);
    }
    std::uint32_t GetImplementationCount() const { return m_kImplementations.GetSize(); }
    NiShaderDescBase* GetImplementation(std::uint32_t uiIndex) const {
        return m_kImplementations.GetAt(uiIndex);
    }
    void SetDescVersion(std::uint16_t us) { m_usDescVersion = us; }
    std::uint16_t GetDescVersion() const { return m_usDescVersion; }

private:
    // Released last to first.
    NiTObjectArray32<NiShaderDescBase> m_kImplementations;
    std::uint16_t m_usDescVersion = 1;
};
