// Palettes that map names to the scene objects of one scene, so that
// animation data finds the objects it drives without searching the scene each
// time. A palette holds no references: the scene owns its objects, and the
// palette must be cleared or dropped before the scene goes.
#pragma once

#include "engine/main/object.h"
#include "engine/main/shared_string.h"
#include "engine/main/tmap.h"

#include <cstdint>

class NiAVObject;

class NiAVObjectPalette : public NiObject {
    NiDeclareRTTI;

public:
    virtual NiAVObject* LookUpObject(const char* pcName) = 0;
    // Null removes the name.
    virtual void AssignObject(const char* pcName, NiAVObject* pkObject) = 0;
};

using NiAVObjectPalettePtr = NiRefPtr<NiAVObjectPalette>;

class NiDefaultAVObjectPalette : public NiAVObjectPalette {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    static constexpr std::uint32_t HASH_SIZE = 37;

    explicit NiDefaultAVObjectPalette(NiAVObject* pkScene = nullptr);

    // The table's entry; else, with a scene, the scene's object of that
    // name, remembered for the next lookup. Null when neither has it.
    NiAVObject* LookUpObject(const char* pcName) override;
    void AssignObject(const char* pcName, NiAVObject* pkObject) override;
    // The table is kept.
    virtual void SetSceneRoot(NiAVObject* pkScene) { m_pkScene = pkScene; }
    virtual NiAVObject* GetSceneRoot() const { return m_pkScene; }
    std::uint32_t GetCount() const { return m_kHash.GetCount(); }
    void RemoveAll() { m_kHash.RemoveAll(); }

    // An empty palette; ProcessClone fills it where the scene was cloned.
    NiObject* CreateClone(NiCloningProcess& kCloning) override;
    void ProcessClone(NiCloningProcess& kCloning) override;
    // Links are resolved while the record is read; after the links every
    // named object and the scene must hang below a top-level object, or the
    // load fails (the palette does not hold them).
    void LoadBinary(NiStream& kStream) override;
    void AfterLink(NiStream& kStream) override;
    bool RegisterStreamables(NiStream& kStream) override;
    void SaveBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

private:
    NiTStringPointerMap<NiAVObject*> m_kHash{HASH_SIZE, true};
    NiAVObject* m_pkScene = nullptr;
};

using NiDefaultAVObjectPalettePtr = NiRefPtr<NiDefaultAVObjectPalette>;
