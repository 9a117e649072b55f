// Copying and moving entries between stores.
#include "client/core/namevalue/namevalue.h"

void NameValue::CopyTo(NameValue& destination, const char16_t* prefix, bool strip) const {
    if (m_entries.empty()) return;
    if (&destination == this) {
        // Onto itself: take the selected entries aside first, so that the keys
        // written do not join the selection while it is being walked.
        NameValue selected;
        auto [first, last] = PrefixRange(KeyView(prefix));
        selected.m_entries.insert(first, last);
        selected.CopyTo(destination, prefix, strip);
        return;
    }
    const bool stripping = strip && prefix != nullptr;
    const std::u16string_view wanted = KeyView(prefix);
    auto [first, last] = PrefixRange(wanted);
    for (auto it = first; it != last; ++it) {
        std::u16string_view key = it->first;
        if (stripping) {
            key.remove_prefix(wanted.size());
            if (key.empty()) continue;  // the prefix itself names no entry below it
        }
        destination.FindOrAdd(key) = it->second;
    }
}

void NameValue::MoveTo(NameValue& destination, const char16_t* prefix, bool strip) {
    if (m_entries.empty()) return;
    const std::u16string_view wanted = KeyView(prefix);
    if (&destination == this) {
        // Onto itself: take the selected entries out first, then put them back
        // under their new keys (unchanged keys without strip).
        NameValue selected;
        auto [first, last] = PrefixRange(wanted);
        while (first != last) selected.m_entries.insert(m_entries.extract(first++));
        selected.CopyTo(destination, prefix, strip);
        return;
    }
    const bool stripping = strip && prefix != nullptr;
    auto it = m_entries.lower_bound(wanted);
    while (it != m_entries.end() && it->first.starts_with(wanted)) {
        std::u16string_view key = it->first;
        if (stripping) key.remove_prefix(wanted.size());
        if (!(stripping && key.empty())) destination.FindOrAdd(key) = std::move(it->second);
        it = m_entries.erase(it);
    }
}

bool NameValue::UpdateExisting(NameValue& other) const {
    if (m_entries.empty()) return false;
    bool changed = false;
    for (auto& [key, theirs] : other.m_entries) {
        auto mine = m_entries.find(key);
        if (mine != m_entries.end() && !(mine->second == theirs)) {
            theirs = mine->second;
            changed = true;
        }
    }
    return changed;
}
