// Small streamable engine classes for tests, fuzzing and seed files: a named
// object with a value, a float array and a child link, and a controller with
// a tag. Their records are written by NifWriteTestNamedObject and
// NifWriteTestController.
#pragma once

#include "engine/main/object_net.h"
#include "engine/main/time_controller.h"
#include "tools/nif/nif_fixture_writer.h"

#include <cstdint>
#include <string>
#include <vector>

class NiTestNamedObject : public NiObjectNET {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    NiTestNamedObject() = default;
    ~NiTestNamedObject() override;

    void SetFloats(const float* pfValues, std::uint32_t uiCount);
    std::uint32_t GetFloatCount() const { return m_uiFloats; }
    float GetFloat(std::uint32_t ui) const { return ui < m_uiFloats ? m_pfFloats[ui] : 0.0f; }

    std::uint32_t m_uiValue = 0;
    NiRefPtr<NiTestNamedObject> m_spChild;

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // Chains of children deeper than this are refused on load.
    static constexpr std::uint32_t MAX_CHAIN = 1024;

private:
    float* m_pfFloats = nullptr;
    std::uint32_t m_uiFloats = 0;
};

class NiTestController : public NiTimeController {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    std::uint32_t m_uiTag = 0;
    // Times passed to Update, last first.
    float m_fLastUpdate = -1.0f;
    std::uint32_t m_uiUpdates = 0;
    bool m_bTransform = false;

    void Update(float fTime) override {
        m_fLastUpdate = fTime;
        ++m_uiUpdates;
    }
    bool IsTargetTypeSupported() const override { return true; }
    bool DrivesTransform() const override { return m_bTransform; }

    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void LoadBinary(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
};

// Registers both classes with the object stream (after engine start-up).
void NifRegisterTestClasses();
void NifUnregisterTestClasses();

// The object part every record starts with: the load-group id (0) before
// 10.1.0.114, nothing after it.
void NifWriteGroupID(NifRecordWriter& kRecord, const NifFixtureWriter& kFile);
// A name as the file version keeps it: a string-table index (none for null)
// from 20.1.0.1, the text itself before it.
void NifWriteName(NifRecordWriter& kRecord, NifFixtureWriter& kFile, const char* pcName);
// The named-object part of a record, as the file version lays it out.
void NifWriteNamedObjectBase(NifRecordWriter& kRecord, NifFixtureWriter& kFile, const char* pcName,
                             const std::vector<std::uint32_t>& kExtraLinks, std::uint32_t uiControllerLink);
std::vector<std::uint8_t> NifWriteTestNamedObject(NifFixtureWriter& kFile, const char* pcName,
                                                  std::uint32_t uiValue, const std::vector<float>& kFloats,
                                                  std::uint32_t uiChildLink,
                                                  const std::vector<std::uint32_t>& kExtraLinks = {},
                                                  std::uint32_t uiControllerLink = 0xFFFFFFFFu);
std::vector<std::uint8_t> NifWriteExtraData(NifFixtureWriter& kFile, const char* pcName);
// The controller base part of a record: next link, flags, frequency, phase,
// key-time range and target link.
struct NifControllerBase {
    std::uint32_t m_uiNextLink = 0xFFFFFFFFu;
    std::uint16_t m_usFlags = 0x004C;
    float m_fFrequency = 1.0f;
    float m_fPhase = 0.0f;
    float m_fLoKeyTime = 3.4028235e38f;
    float m_fHiKeyTime = -3.4028235e38f;
    std::uint32_t m_uiTargetLink = 0xFFFFFFFFu;
};
void NifWriteControllerBase(NifRecordWriter& kRecord, const NifFixtureWriter& kFile,
                            const NifControllerBase& kBase);
std::vector<std::uint8_t> NifWriteTestController(NifFixtureWriter& kFile, std::uint32_t uiTag,
                                                 const NifControllerBase& kBase = {});
