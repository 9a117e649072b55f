#pragma once
// The UI kit's text hooks: the translator state that a movie loader asks to
// translate the texts inside movies, and the font map that names the real
// fonts behind the movies' logical fonts.
#include <cstdint>
#include <map>
#include <string>

namespace ui {

// One text the kit wants translated.
struct TranslateInfo {
    std::u16string source;
    bool hasResult = false;
    std::u16string result;

    void SetResult(const std::u16string& text) {
        result = text;
        hasResult = true;
    }
};

// Loader state type 3. Reference-counted by the kit.
class Translator {
public:
    // Capability flag: strip trailing new lines from texts.
    static constexpr std::uint32_t kCapStripTrailingNewLines = 2;

    virtual ~Translator() = default;
    virtual std::uint32_t GetCaps() const { return 0; }
    // Leaves the record without a result when the text stays as it is.
    virtual void Translate(TranslateInfo* info) {}
    // The kit's default word wrapping: nothing to do here.
    virtual bool OnWordWrapping() { return false; }

    void AddRef() { ++m_refCount; }
    // Answers the references left; the owner deletes at 0 when the kit owns it.
    int Release() { return --m_refCount; }
    int RefCount() const { return m_refCount; }

private:
    int m_refCount = 1;
};

class FontMap {
public:
    enum class Style : std::uint32_t { Normal = 0, Bold = 1, Italic = 2 };

    struct Entry {
        std::u16string fontName;
        Style style = Style::Normal;
        float scale = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };

    // Maps (or maps again) a logical font.
    void MapFont(const std::u16string& logicalName, const std::u16string& fontName, Style style,
                 float scale = 1.0f, float offsetX = 0.0f, float offsetY = 0.0f) {
        m_entries[logicalName] = Entry{fontName, style, scale, offsetX, offsetY};
    }
    // Null when the logical font is not mapped.
    const Entry* Find(const std::u16string& logicalName) const {
        auto it = m_entries.find(logicalName);
        return it != m_entries.end() ? &it->second : nullptr;
    }
    std::size_t Count() const { return m_entries.size(); }

private:
    std::map<std::u16string, Entry> m_entries;
};

}  // namespace ui
