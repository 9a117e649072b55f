// Render-state properties: named objects attached to scene objects, one kind
// of render state each, identified by a type code that is also the property's
// index in a property state. Most kinds keep their state in a 16-bit flags
// word whose fields the setters fill by shift and mask without masking the
// value (callers keep values inside the field's range).
#pragma once

#include "engine/main/object_net.h"
#include "engine/main/ref_object.h"

#include <cstdint>

class NiProperty : public NiObjectNET {
    NiDeclareRTTI;

public:
    // Type codes: the index of a property in a property state.
    enum PropertyType : std::uint32_t {
        ALPHA = 0,
        DITHER = 1,
        FOG = 2,
        MATERIAL = 3,
        REND_SPEC = 4,
        SHADE = 5,
        SPECULAR = 6,
        STENCIL = 7,
        TEXTURING = 8,
        VERTEX_COLOR = 9,
        WIREFRAME = 10,
        ZBUFFER = 11,
        MAX_TYPES = 12,
    };

    ~NiProperty() override = default;

    // The class's type code.
    virtual std::uint32_t Type() const = 0;
    // Runs every controller of the chain, in chain order, with the time.
    virtual void Update(float fTime);

    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t usFlags) { m_usFlags = usFlags; }

    // The base record is the named-object record; the classes that have a
    // flags word read and write it themselves (LoadFlags / SaveFlags).
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

protected:
    explicit NiProperty(std::uint16_t usFlags = 0) : m_usFlags(usFlags) {}

    // Field access of the flags word: the value is shifted into place without
    // masking; the other bits are kept.
    void SetField(std::uint32_t uiValue, std::uint16_t usMask, std::uint32_t uiShift) {
        m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~usMask) | (uiValue << uiShift));
    }
    std::uint32_t GetField(std::uint16_t usMask, std::uint32_t uiShift) const {
        return static_cast<std::uint32_t>(m_usFlags & usMask) >> uiShift;
    }
    void SetBit(bool bValue, std::uint16_t usMask) {
        m_usFlags = static_cast<std::uint16_t>(bValue ? (m_usFlags | usMask) : (m_usFlags & ~usMask));
    }
    bool GetBit(std::uint16_t usMask) const { return (m_usFlags & usMask) != 0; }

    void LoadFlags(NiStream& kStream);
    void SaveFlags(NiStream& kStream);
    // The named-object part and the flags word.
    void CopyMembers(NiProperty* pkDest, NiCloningProcess& kCloning);

    std::uint16_t m_usFlags;
};

using NiPropertyPtr = NiRefPtr<NiProperty>;

// One counted property per type code: the render state in force for a
// subtree, accumulated down the scene graph.
class NiPropertyState : public NiRefObject {
public:
    // All entries empty.
    NiPropertyState() = default;
    // The entries of another state (counted).
    NiPropertyState(const NiPropertyState& kOther);
    NiPropertyState& operator=(const NiPropertyState&) = delete;
    // Releases the entries from the last to the first.
    ~NiPropertyState() override;

    // Stores the property at the entry of its type code; null changes
    // nothing.
    void SetProperty(NiProperty* pkProperty);
    NiProperty* GetProperty(std::uint32_t uiType) const {
        return uiType < NiProperty::MAX_TYPES ? m_aspProps[uiType].Get() : nullptr;
    }
    NiProperty* operator[](std::uint32_t uiType) const { return GetProperty(uiType); }

private:
    NiPropertyPtr m_aspProps[NiProperty::MAX_TYPES];
};

using NiPropertyStatePtr = NiRefPtr<NiPropertyState>;

// The class-wide default instance of a property class: created by the engine
// library start-up, released by its shut-down. SetDefault replaces it (the
// same instance again changes nothing) and returns the stored pointer.
#define NiDeclarePropertyDefault(classname)                       \
public:                                                           \
    static classname* GetDefault() { return ms_spDefault; }       \
    static NiRefPtr<classname>* SetDefault(classname* pkDefault); \
                                                                  \
private:                                                          \
    static NiRefPtr<classname> ms_spDefault;

#define NiImplementPropertyDefault(classname)                          \
    NiRefPtr<classname> classname::ms_spDefault;                       \
    NiRefPtr<classname>* classname::SetDefault(classname* pkDefault) { \
        ms_spDefault = pkDefault;                                      \
        return &ms_spDefault;                                          \
    }
