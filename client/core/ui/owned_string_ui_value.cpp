#include "client/core/ui/owned_string_ui_value.h"

#include <cstring>

#include "client/core/log/logger.h"
#include "platform/ui/kit_heap.h"

OwnedStringUIValue::~OwnedStringUIValue() {
    if (m_ownsBuffer && m_hasString) FreeOwnedBuffer();
}

void OwnedStringUIValue::FreeOwnedBuffer() {
    ui::KitHeapFree(m_ownedBuffer);
    m_ownedBuffer = nullptr;
}

void OwnedStringUIValue::StoreOwner(const UIStringOwner* owner) {
    m_owner = owner;
    m_ownerNumber = owner != nullptr ? owner->GetNumber() : 0;
}

void OwnedStringUIValue::SetOwnedString(const char* text, std::uint32_t tag, const UIStringOwner* owner) {
    if (text == nullptr) text = "";
    FreeOwnedBuffer();
    StoreOwner(owner);
    m_tag = tag;
    m_borrowed = nullptr;
    const std::size_t size = std::strlen(text) + 1;
    m_ownedBuffer = static_cast<char*>(ui::KitHeapAlloc(size));
    if (m_ownedBuffer == nullptr) {
        m_ownsBuffer = false;
        m_hasString = false;
        Logger::Get()->LogChannel(3, kLogChannelGui, u"OwnedStringUIValue: no memory for a text of %zu bytes",
                                  size);
        return;
    }
    std::memcpy(m_ownedBuffer, text, size);
    m_ownsBuffer = true;
    m_hasString = true;
}

void OwnedStringUIValue::SetBorrowedString(const char* text, std::uint32_t tag, const UIStringOwner* owner) {
    FreeOwnedBuffer();
    StoreOwner(owner);
    m_hasString = true;
    m_ownsBuffer = false;
    m_tag = tag;
    m_borrowed = text;
}

void OwnedStringUIValue::SetBool(bool value) {
    ui::KitValue temporary;
    temporary.SetBool(value);
    Kit() = temporary;
}

void OwnedStringUIValue::SetNumber(double value) {
    ui::KitValue temporary;
    temporary.SetNumber(value);
    Kit() = temporary;
}

const char* OwnedStringUIValue::Text() const {
    if (!m_hasString) return nullptr;
    return m_ownsBuffer ? m_ownedBuffer : m_borrowed;
}
