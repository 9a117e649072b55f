// Material libraries: makers of materials by name. Every library is listed in
// a process-wide registry from its construction to its destruction, and
// CreateMaterial asks them in registry order for a material that is not yet
// registered under its name.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiMaterial;

class NiMaterialLibrary : public NiRefObject {
public:
    ~NiMaterialLibrary() override;

    // Slot 2: the material of a name (base: none).
    virtual NiMaterial* CreateMaterialFromLibrary(const NiSharedString& kName) { return nullptr; }
    // Slot 3: the name of the material at an index (base: none).
    virtual const char* GetMaterialName(std::uint32_t uiIndex) { return nullptr; }
    // Slot 4: how many materials the library offers (base: none).
    virtual std::uint32_t GetMaterialCount() { return 0; }

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    // The registered material of the name, else what the first library
    // (registry order) that offers the name makes of it (even null); null
    // when none offers it. A null or empty name skips the registered
    // materials. A new material comes without a reference.
    static NiMaterial* CreateMaterial(const NiSharedString& kName);

    // Takes the library out of the registry (the last entry moves into its
    // place) without destroying it.
    static void Remove(NiMaterialLibrary* pkLibrary);
    static std::uint32_t GetCount();
    // Null past the count.
    static NiMaterialLibrary* GetAt(std::uint32_t uiIndex);
    // Empties the registry and frees its storage (engine shut-down).
    static void RemoveAll();

protected:
    explicit NiMaterialLibrary(const NiSharedString& kName);

    NiSharedString m_kName;
};

using NiMaterialLibraryPtr = NiRefPtr<NiMaterialLibrary>;
