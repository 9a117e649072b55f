// The named-object base of scene objects, properties, textures and the other
// named engine objects: a name, a chain of controllers and extra data sorted
// by the address of their names.
#pragma once

#include "engine/main/extra_data.h"
#include "engine/main/object.h"
#include "engine/main/rtti.h"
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
    // Replaces the head of the chain; the chain behind the new head is left
    // as it is.
    void SetControllers(NiTimeController* pkController);
    // Puts the controller at the head of the chain (new controllers run
    // first). Null, or a controller already in the chain, changes nothing.
    void AddController(NiTimeController* pkController);
    void RemoveController(NiTimeController* pkController);
    void RemoveAllControllers();
    // The first controller of the chain of the class or a class derived
    // from it; null when none.
    NiTimeController* GetController(const NiRTTI* pkRTTI) const;

    // Extra data, sorted by the address of their names; no two share a
    // name. Null, a name already present or a full list is refused (false)
    // and the refused datum released. A nameless datum is named after its
    // class: the text before "ExtraData", "ED" and the first free number
    // from the current count on (an unnamed NiStringExtraData added as the
    // third entry is NiStringED002).
    bool AddExtraData(NiExtraData* pkExtraData);
    // A nameless datum takes the given name; one named otherwise is refused.
    bool AddExtraData(const NiSharedString& kName, NiExtraData* pkExtraData);
    NiExtraData* GetExtraData(const NiSharedString& kName) const;
    bool RemoveExtraData(const NiSharedString& kName);
    // False past the count; the capacity stays.
    bool RemoveExtraDataAt(std::uint16_t usIndex);
    // Frees the list.
    void RemoveAllExtraData();
    // False for 0 or a capacity below the count.
    bool ReserveExtraData(std::uint16_t usCapacity);
    std::uint16_t GetExtraDataSize() const { return m_usExtraDataSize; }
    std::uint16_t GetExtraDataCapacity() const { return m_usMaxSize; }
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
    // Sorted insert of a named (or nameless) datum.
    bool InsertExtraData(NiExtraData* pkExtraData);
    // The index of the datum of that name handle, or -1.
    std::int32_t FindExtraData(const char* pcKey) const;

    NiSharedString m_kName;
    NiTimeControllerPtr m_spControllers;
    NiExtraDataPtr* m_ppkExtra = nullptr;
    std::uint16_t m_usExtraDataSize = 0;
    std::uint16_t m_usMaxSize = 0;
};

using NiObjectNETPtr = NiRefPtr<NiObjectNET>;
