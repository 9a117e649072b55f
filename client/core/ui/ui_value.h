#pragma once
// A value passed to or from a UI movie: a UI-kit value bound to the movie it
// belongs to. Game messages and UI calls carry their arguments this way.
//
// The kit value holds the type word and the payload; objects, arrays and
// display objects are managed payloads, shared and reference-counted by the
// kit, so copying a value shares them.
#include <cstdint>
#include <string>

#include "platform/ui/kit_value.h"

class UIValue {
public:
    // The type word bits that GetType drops: the managed bit and bits 4-5.
    static constexpr std::uint32_t kTypeMask = 0x8F;

    // Undefined, bound to the "HUD" movie (unbound when there is no such movie).
    UIValue();
    // Undefined, bound to the given movie (may be null).
    explicit UIValue(ui::Movie* movie);
    UIValue(const UIValue& other);
    // Releases a managed payload and the movie.
    virtual ~UIValue();

    // Copies the payload (a managed one is shared, with a reference of its
    // own), then binds to the other value's movie. Self-assignment changes
    // nothing.
    UIValue& operator=(const UIValue& other);
    // SetNumber.
    UIValue& operator=(double number);
    // False when the type words differ; then by type: booleans, numbers (a
    // NaN equals nothing), narrow texts byte by byte, wide texts; every other
    // type compares the payloads' identity.
    bool operator==(const UIValue& other) const;

    // The type code (the type word without the managed bit).
    virtual ui::ValueType GetType() const;
    // A boolean's value; a number counts as true above 0.0; false otherwise.
    virtual bool GetBool() const;
    // A number's value; 0.0 for every other type.
    virtual double GetNumber() const;
    // A string's text; the empty text for every other type (also for a wide
    // string). Valid until the value changes.
    virtual const char* GetString() const;
    // Each setter sets the type (releasing a managed payload), then the
    // payload. A null text counts as the empty text.
    virtual void SetBool(bool value);
    virtual void SetNumber(double value);
    virtual void SetString(const char* text);
    virtual void SetWString(const char16_t* text);
    // The member of an object: false when this is no object or has no such
    // member; the member comes bound to this value's movie.
    virtual bool GetMember(const std::string& name, UIValue* out) const;
    // Sets a member of an object; an undefined value becomes an object at its
    // first member, so argument objects start out empty. False for other types.
    virtual bool SetMember(const std::string& name, const UIValue& value);

    // A wide string's text; the empty text for every other type.
    const char16_t* GetWString() const;

    bool IsManaged() const { return m_value.IsManaged(); }
    // Object, array or display object.
    bool IsObject() const;
    // Undefined, or an array without elements.
    bool IsEmpty() const;
    // The element count of an array; 0 for every other type.
    std::uint32_t GetArraySize() const;

    // Raw access to the type word and the payload, without type tests.
    std::uint32_t TypeWord() const { return m_value.TypeWord(); }
    double RawNumber() const { return m_value.GetNumber(); }
    const char* RawString() const { return m_value.GetString().c_str(); }
    const ui::KitObjectData* RawObject() const { return m_value.Payload(); }
    void ReleaseManaged() { m_value.ReleaseManaged(); }
    // Sets the type alone, releasing a managed payload first (undefined
    // clears the value).
    void SetTypeWord(ui::ValueType type);

    ui::Movie* Movie() const { return m_movie; }
    const ui::KitValue& Kit() const { return m_value; }
    ui::KitValue& Kit() { return m_value; }

private:
    void Bind(ui::Movie* movie);

    ui::KitValue m_value;
    ui::Movie* m_movie = nullptr;  // referenced while bound
};
