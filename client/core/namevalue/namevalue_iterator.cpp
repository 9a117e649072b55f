#include "client/core/namevalue/namevalue_iterator.h"

#include "client/core/namevalue/namevalue_convert.h"

void NameValueIterator::Begin(const NameValue* store) {
    m_store = store;
    if (store != nullptr) m_position = store->Entries().begin();
}

bool NameValueIterator::AtEnd() const { return m_store == nullptr || m_position == m_store->Entries().end(); }

bool NameValueIterator::Next() {
    if (AtEnd()) return false;
    ++m_position;
    return true;
}

const std::u16string& NameValueIterator::Key() const {
    static const std::u16string noKey;
    return AtEnd() ? noKey : m_position->first;
}

const NameValueEntry& NameValueIterator::Entry() const {
    return AtEnd() ? NameValue::SharedInvalidEntry() : m_position->second;
}

float NameValueIterator::GetFloat() const { return NameValueConvert::ToFloat(Entry()); }

std::uint64_t NameValueIterator::GetUInt64() const { return NameValueConvert::ToUInt64(Entry()); }

std::string NameValueIterator::GetString() const {
    std::string text;
    NameValueConvert::ToString(Entry(), text);
    return text;
}
