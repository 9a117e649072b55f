#pragma once
// Word-list text files: one word or name per line, UTF-8 with an optional
// byte-order mark (a line that is not UTF-8 reads byte by byte, each byte the
// character of the same number). Paths are in the Windows form, relative to
// the working folder (the resource folder).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a file image, without their line ends ("\n" or "\r\n"); a line
// longer than `maxLength` characters is cut into pieces of that length, each
// a line of its own. The last line counts also without a line end.
void SplitTextLines(std::string_view bytes, std::size_t maxLength, std::vector<std::u16string>& lines);

// The lines of a file (lines of at most `maxLength` characters, as above);
// false when the file cannot be opened.
bool ReadTextFileLinesRaw(const std::u16string& path, std::size_t maxLength,
                          std::vector<std::u16string>& lines);

// Appends the lines of the file (255 characters at most each) without their
// control characters (0-31, 127, 128-159, U+2028, U+2029) to `list`, skipping
// lines where nothing remains; a line of blanks stays. False only when the
// file cannot be opened.
bool ReadWordList(const std::u16string& path, std::vector<std::u16string>& list);

// Replaces `lines` with the lines of the file (256 characters at most each),
// trimmed of blanks, empty ones dropped; false (and no lines) when the file
// cannot be opened.
bool ReadTextFileLines(const std::u16string& path, std::vector<std::u16string>& lines);
