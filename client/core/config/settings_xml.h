// The XML settings files ("zat.xml", "zat_override.xml"):
//
//   <?xml version="1.0" encoding="UTF-8" ?>
//   <!-- Custom settings for this character -->
//   <CharacterSettings>
//     <ConfigurableOptions>
//       <ConfigurableOption name="KEY" type="1"> ... </ConfigurableOption>
//     </ConfigurableOptions>
//   </CharacterSettings>
//
// (NameValue::SerializeXML gives the options.) Elements other than the options
// are kept when a file is written again.
//
// The files come from outside: before TinyXML sees a text it is checked for
// size, NUL bytes and nesting depth, since TinyXML's parser recurses once per
// level. A file that fails any check counts as not well-formed.
#pragma once

#include <string>

class NameValue;
class TiXmlDocument;

enum class SettingsXmlLoad { kLoaded, kMissing, kMalformed };

// Largest settings file read, and deepest element nesting accepted.
inline constexpr std::size_t kSettingsXmlMaxBytes = 4u << 20;
inline constexpr int kSettingsXmlMaxDepth = 64;

// Parses a file's bytes as TinyXML's file loader would (line ends become "\n",
// the byte-order mark is noted) after the checks above.
SettingsXmlLoad ParseSettingsXml(std::string bytes, TiXmlDocument& document);

// Reads and parses a file. A file that exists but is not well-formed is logged
// at level 3 and renamed to "<name>.bad" (replacing an older one), so that the
// next write does not destroy what it held.
SettingsXmlLoad LoadSettingsXml(const std::u16string& path, TiXmlDocument& document);

// Reads the options of CharacterSettings/ConfigurableOptions into the store
// (an option without "name" or "type" is skipped). False when the document has
// no top-level CharacterSettings element.
bool ReadSettingsOptions(const TiXmlDocument& document, NameValue& store);

// Replaces the options of the document's CharacterSettings/ConfigurableOptions
// (both made when missing) by those of the store; everything else stays.
void PutSettingsOptions(TiXmlDocument& document, const NameValue& store);

// The text of a new settings file holding the store's options.
std::string NewSettingsXmlText(const NameValue& store);

// Prints a document to a file through a temporary file; false on failure.
bool SaveSettingsXml(const std::u16string& path, const TiXmlDocument& document);
