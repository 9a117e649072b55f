#pragma once
// Listing and measuring folders (Windows path texts). Symbolic links to
// folders are neither listed nor entered.
#include <cstdint>
#include <list>
#include <string>

// Appends the full paths (folder, "\", name) of the folder's files whose
// extension matches (null: every file). The search is folder\pattern, or
// folder\*.* without a pattern ("*" and "?" as wildcards, case ignored).
// With recurse every subfolder is listed the same way, without the pattern,
// at the place where it was met. With sort the whole of `out` (what was there
// before too) is sorted by UTF-16 units. A search text or an entry path longer
// than 259 characters is skipped, never cut.
void ListFiles(std::list<std::u16string>& out, const char16_t* folder, const char16_t* extension,
               bool recurse, const char16_t* pattern, bool sort);

// True when the text after the path's last "." equals the extension exactly
// (the empty text when there is no "."); a null extension matches everything;
// an extension of more than 31 characters matches nothing.
bool ExtensionMatches(const char16_t* path, const char16_t* extension);

// Bytes of the files below the folder ("/" or "\" separators); 0 when the
// folder cannot be searched.
std::uint64_t FolderSize(const char16_t* folder);

// Whole mebibytes of the client's installation folder: the working folder when
// its last part holds "client", the "client" folder beside it when the last part
// holds "patcher" or "src"; which = 1 measures its res/brickmodels/usermade
// folder (the player's own models). 0 when the working folder is neither.
std::uint64_t InstallFolderSizeMB(std::uint32_t which);
