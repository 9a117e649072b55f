#pragma once
// Rewriting of path texts: separators, folder and extension parts, joining,
// "." and ".." parts. Only RelativeToCurrentDirectory looks at the file system
// (it reads the working folder). Wide and narrow forms behave the same.
#include <string>

// Every "/" replaced by "\".
std::u16string SlashesToBackslashes(const std::u16string& path);

// Removes the folder part (up to and including the last "\" or "/") and/or the
// extension (from the last "." when it lies after the last separator, or the
// path has none). («C:/a/b.c.txt», true, true) gives «b.c»; «.hidden» without
// its extension is the empty text.
std::u16string StripPathW(const std::u16string& path, bool stripFolder, bool stripExtension);
std::string StripPath(const std::string& path, bool stripFolder, bool stripExtension);

// base, the separator once, relative: separators at the end of base and at the
// start of relative are dropped. A base of separators only (or empty) gives
// relative unchanged; else a relative of separators only (or empty) gives base.
std::u16string JoinPath(const std::u16string& base, const std::u16string& relative, char16_t separator);
std::string JoinPath(const std::string& base, const std::string& relative, char separator);

// "/" becomes "\"; a "\" followed by another "\" is dropped, except the pair at
// the very start (a network path); with lowerCase, A-Z become a-z. The result
// holds at most 259 characters: a longer one is cut there (never inside a
// character: a UTF-8 sequence or a surrogate pair that does not fit is left out).
std::string NormalizePath(const std::string& path, bool lowerCase);
std::u16string NormalizePath(const std::u16string& path, bool lowerCase);

// Drops a leading "file://"; when the path holds "..", resolves "." and ".."
// parts and joins the parts with "\" (a leading separator is not kept, a
// trailing one is). «file:///C:/a/b/../c.txt» gives «C:\a\c.txt»; «../x/../y»
// gives «..\y».
std::string NormalizeDotSegments(const std::string& path);

// For a drive path («C:\...»): the rest after the working folder and a "\",
// when the path begins with them (compared without regard to case); otherwise
// the path unchanged.
std::string RelativeToCurrentDirectory(const std::string& path);

// What RelativeToCurrentDirectory does, against the given folder in place of
// the working folder.
std::string RelativeToFolder(const std::string& path, const std::string& folder);

// When the path holds "\maps" and (anywhere) ".lvl" or ".zutriggers", cuts it
// to begin at the first "\maps" and returns true; otherwise leaves it and
// returns false.
bool MakeMapsRelative(std::u16string& path);
