#pragma once
// Values of the UI kit: the typed values that pass between the game and its
// UI movies (numbers, texts, objects with named members, arrays). Objects and
// arrays are shared, reference-counted payloads: copying a value shares them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

enum class ValueType : std::uint32_t {
    Undefined = 0,
    Null = 1,
    Boolean = 2,
    Number = 3,
    String = 4,
    WideString = 5,
    Object = 6,
    Array = 7,
    DisplayObject = 8,
};

class KitValue;

struct KitObjectData {
    std::map<std::string, KitValue> members;
    std::vector<KitValue> elements;
};

class KitValue {
public:
    // The type word holds the type code in its low bits and this bit while the
    // payload is a managed (shared, reference-counted) one.
    static constexpr std::uint32_t kManagedBit = 0x40;

    KitValue() = default;
    static KitValue MakeNull();
    static KitValue MakeObject();
    static KitValue MakeArray();
    static KitValue MakeDisplayObject();

    ValueType GetType() const { return m_type; }
    std::uint32_t TypeWord() const {
        return static_cast<std::uint32_t>(m_type) | (IsManaged() ? kManagedBit : 0u);
    }
    bool IsManaged() const { return m_object != nullptr; }

    bool GetBool() const { return m_bool; }
    double GetNumber() const { return m_number; }
    const std::string& GetString() const { return m_string; }
    const std::u16string& GetWString() const { return m_wstring; }

    void SetUndefined();
    // Sets the type alone: a managed payload is released first, any other
    // payload is kept as it is.
    void SetType(ValueType type);
    // Drops this value's reference to a managed payload; the type stays.
    void ReleaseManaged() { m_object.reset(); }
    void SetBool(bool value);
    void SetNumber(double value);
    void SetString(const std::string& value);
    void SetWString(const std::u16string& value);

    // Members of objects (and display objects); false for other types.
    bool SetMember(const std::string& name, const KitValue& value);
    bool GetMember(const std::string& name, KitValue* out) const;
    bool HasMember(const std::string& name) const;

    // Elements of arrays; setting past the end grows the array with
    // undefined values.
    std::uint32_t GetArraySize() const;
    bool SetElement(std::uint32_t index, const KitValue& value);
    bool GetElement(std::uint32_t index, KitValue* out) const;
    bool PushBack(const KitValue& value);

    // The shared payload (identity of objects and arrays).
    const KitObjectData* Payload() const { return m_object.get(); }

private:
    void ClearPayload();

    ValueType m_type = ValueType::Undefined;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_string;
    std::u16string m_wstring;
    std::shared_ptr<KitObjectData> m_object;
};

// A loaded UI movie, reference-counted by whoever holds its handle.
class Movie {
public:
    explicit Movie(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    void AddRef() { ++m_refCount; }
    // Deletes the movie when the last reference goes.
    void Release();
    int RefCount() const { return m_refCount; }

private:
    ~Movie() = default;
    std::string m_name;
    int m_refCount = 1;
};

}  // namespace ui
