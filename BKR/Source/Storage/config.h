#pragma once
// The sectioned key/value text file of the library, and the preferences
// singleton that answers named settings from it.
#include <cstdint>
#include <memory>

#include "BKR/Source/Foundation/containers.h"
#include "BKR/Source/Foundation/notifier.h"
#include "BKR/Source/Foundation/registry.h"
#include "BKR/Source/Storage/file.h"

namespace Orvo {

class Config {
public:
    struct Key {
        String name;
        String value;
    };
    struct NameLess {
        bool operator()(const String& a, const String& b) const {
            return StringCaseInsensitiveLess<String>()(a, b);
        }
    };
    class Section {
    public:
        explicit Section(const String& n) : name(n) {}
        Key* FindKey(const String& keyName) const;
        // Null for an empty name; callers look the name up first.
        Key* AddKey(const String& keyName, const String& value);

        String name;
        BasicList<std::unique_ptr<Key>> keys;
        BasicMap<String, Key*, NameLess> keyIndex;
    };

    Config() = default;
    virtual ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Reads the file the path names (8-bit, or UTF-16 after a byte-order mark).
    virtual bool Read(const Path& path, bool keepOpen);
    // Writes every section; unless kept open, through a file beside the target
    // that replaces it only once it is complete.
    virtual bool Write(const Path& path, bool keepOpen);

    Section* FindSection(const String& name) const;
    Section* AddSection(const String& name);
    bool GetValue(const String& section, const String& key, String& value) const;
    void Clear();
    // Parses text into the sections (no file involved).
    void Parse(const String& text);
    String BuildText() const;

    const BasicList<std::unique_ptr<Section>>& Sections() const { return sections_; }

private:
    BasicList<std::unique_ptr<Section>> sections_;
    BasicMap<String, Section*, NameLess> sectionIndex_;
    Path path_;
    RefPointer<File> file_;
};

class Preferences;

class PreferencesObserver : public Observer<Preferences, PreferencesObserver> {};

class Preferences : public Notifier<PreferencesObserver> {
public:
    // The registry's singleton under "PREF".
    static RefPointer<Preferences> Instance();
    ~Preferences() override;

    bool GetValue(const String& name, String& value) const;

    BasicMap<String, String, StringCaseInsensitiveLess<String>> overrides;
    Config first;
    Config second;
    BasicMap<String, String, StringCaseInsensitiveLess<String>> defaults;
    Path path;
};

class PreferencesInstantiator : public ObjectRegistryInstantiator {
public:
    void Instantiate(RefPointer<Object>& object) override;
};

}  // namespace Orvo
