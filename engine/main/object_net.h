// The named-object base of scene objects, properties, textures and the other
// named engine objects: a name, a chain of controllers and extra data sorted
// by the address of their names.
#pragma once

#include "engine/main/extra_data.h"
#include "engine/main/object.h"
#include "engine/main/shared_string.h"
#include "engine/main/time_controller.h"

#include <cstdint>

class NiObjectNET : public NiObject {
    NiDeclareRTTI;

public:
    NiObjectNET() = default;
    ~NiObjectNET() override;

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    // Controllers.
    NiTimeController* GetControllers() const { return m_spControllers; }
    // Puts the controller at the head of the chain.
    void PrependController(NiTimeController* pkController);
    void RemoveController(NiTimeController* pkController);
    void RemoveAllControllers();

    // Extra data. A nameless datum gets the first free "ED%03d" name.
    bool AddExtraData(NiExtraData* pkExtraData);
    NiExtraData* GetExtraData(const NiSharedString& kName) const;
    bool RemoveExtraData(const NiSharedString& kName);
    void RemoveAllExtraData();
    std::uint16_t GetExtraDataSize() const { return m_usExtraDataSize; }
    NiExtraData* GetExtraDataAt(std::uint16_t usIndex) const;

    void LoadBinary(NiStream& kStream) override;
    void LinkObject(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    void AfterLink(NiStream& kStream) override;

protected:
    // First step of every subclass's member copy: name (by the process's copy
    // type), cloneable extra data and clones of the controllers.
    void CopyMembers(NiObjectNET* pkDest, NiCloningProcess& kCloning);
    bool SetExtraDataCapacity(std::uint16_t usCapacity);
    void RemoveExtraDataAt(std::uint16_t usIndex);

    NiSharedString m_kName;
    NiTimeControllerPtr m_spControllers;
    NiExtraDataPtr* m_ppkExtra = nullptr;
    std::uint16_t m_usExtraDataSize = 0;
    std::uint16_t m_usMaxSize = 0;
    std::uint16_t m_usNextNameHint = 0;
};

using NiObjectNETPtr = NiRefPtr<NiObjectNET>;
