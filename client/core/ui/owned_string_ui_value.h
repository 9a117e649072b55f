#pragma once
// A UI value that keeps a text alive for the UI: either its own copy, held
// on the UI kit's heap, or a text borrowed from whoever made the value. The
// text comes with a tag and an owner, whose number the value records.
#include <cstdint>

#include "client/core/ui/ui_value.h"

// What owns the text of an OwnedStringUIValue.
class UIStringOwner {
public:
    virtual std::uint32_t GetNumber() const = 0;

protected:
    ~UIStringOwner() = default;
};

class OwnedStringUIValue : public UIValue {
public:
    // Bound to the "HUD" movie, like a UIValue.
    OwnedStringUIValue() = default;
    explicit OwnedStringUIValue(ui::Movie* movie) : UIValue(movie) {}
    // Frees the owned copy, then releases the value.
    ~OwnedStringUIValue() override;
    // The owned copy belongs to one value.
    OwnedStringUIValue(const OwnedStringUIValue&) = delete;
    OwnedStringUIValue& operator=(const OwnedStringUIValue&) = delete;
    using UIValue::operator=;

    // Keeps a copy of the text (a null text is copied as the empty text),
    // replacing an earlier copy. When the kit's heap has no room, the value is
    // left without text and the failure is logged.
    void SetOwnedString(const char* text, std::uint32_t tag, const UIStringOwner* owner);
    // Keeps the pointer; the caller keeps the text alive. An earlier copy is
    // freed.
    void SetBorrowedString(const char* text, std::uint32_t tag, const UIStringOwner* owner);

    // Through a temporary kit value of the type, assigned to this one.
    void SetBool(bool value) override;
    void SetNumber(double value) override;

    // The owned or borrowed text; null when there is none.
    const char* Text() const;
    std::uint32_t Tag() const { return m_tag; }
    const UIStringOwner* Owner() const { return m_owner; }
    std::uint32_t OwnerNumber() const { return m_ownerNumber; }
    bool OwnsBuffer() const { return m_ownsBuffer; }
    bool HasString() const { return m_hasString; }

private:
    void FreeOwnedBuffer();
    void StoreOwner(const UIStringOwner* owner);

    const UIStringOwner* m_owner = nullptr;
    std::uint32_t m_ownerNumber = 0;
    std::uint32_t m_tag = 0;
    bool m_ownsBuffer = false;
    bool m_hasString = false;
    char* m_ownedBuffer = nullptr;  // from the kit's heap
    const char* m_borrowed = nullptr;
};
