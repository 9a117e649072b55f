// Path texts of the configuration interface.
#pragma once

#include <string>

// Formats a settings path of at most 259 characters (longer ones are cut) from
// a format taking, in order, the local application-data folder, "Orvo
// Software", "Zentu" and `leaf` ("%s\%s\%s\%s" or "%s\%s\%s\").
std::u16string CfgPath260(const char16_t* format, const std::u16string& localAppData, const char16_t* leaf);

// Whether a character name can serve as one folder name inside the settings
// folder: not empty, not "." or "..", and without "\", "/", ":" or NUL.
bool IsPlainCharacterFolderName(const std::u16string& name);

// Deletes a file; false when it could not be deleted (a missing file too).
bool DeleteCfgFile(const std::u16string& path);
