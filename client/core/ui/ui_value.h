#pragma once
// A value passed to or from a UI movie: a UI-kit value bound to the movie it
// belongs to. Game messages and UI calls carry their arguments this way.
#include <cstdint>
#include <string>

#include "platform/ui/kit_value.h"

class UIValue {
public:
    // Undefined, bound to the "HUD" movie (unbound when there is no such movie).
    UIValue();
    // Undefined, bound to the given movie (may be null).
    explicit UIValue(ui::Movie* movie);
    UIValue(const UIValue& other);
    virtual ~UIValue();

    // Copies the payload (objects and arrays are shared), then binds to the
    // other value's movie.
    UIValue& operator=(const UIValue& other);
    UIValue& operator=(double number);
    bool operator==(const UIValue& other) const;

    virtual ui::ValueType GetType() const { return m_value.GetType(); }
    virtual bool GetBool() const;
    virtual double GetNumber() const;
    virtual std::string GetString() const;
    virtual std::u16string GetWString() const;
    virtual void SetBool(bool value) { m_value.SetBool(value); }
    virtual void SetNumber(double value) { m_value.SetNumber(value); }
    virtual void SetString(const std::string& value) { m_value.SetString(value); }
    virtual void SetWString(const std::u16string& value) { m_value.SetWString(value); }
    // An undefined value becomes an object at its first member: argument
    // objects start out empty.
    virtual bool SetMember(const std::string& name, const UIValue& value);
    virtual bool GetMember(const std::string& name, UIValue* out) const;

    bool IsObject() const;
    // Undefined, or an array without elements.
    bool IsEmpty() const;
    std::uint32_t GetArraySize() const;

    ui::Movie* Movie() const { return m_movie; }
    const ui::KitValue& Kit() const { return m_value; }
    ui::KitValue& Kit() { return m_value; }

private:
    void Bind(ui::Movie* movie);

    ui::KitValue m_value;
    ui::Movie* m_movie = nullptr;  // referenced while bound
};
