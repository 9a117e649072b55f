#pragma once
// Folder operations on Windows path texts ("\" as separator; "/" accepted where
// stated). Symbolic links are never entered: a link counts as a file.
#include <string>

// The path up to and including its last "\" or "/"; the whole path when it has neither.
std::u16string DirectoryOf(const std::u16string& path);

// Creates every missing folder of the path ("/" or "\"). With pathIsFile the
// last part is a file name and is not created (a bare file name needs no
// folder). Drive paths start after the colon, network paths after the server
// and share. True when every folder now exists; false at once when a part is a
// file; a folder that cannot be made makes the result false and the walk goes on.
bool CreateDirectories(const std::u16string& path, bool pathIsFile);
bool CreateDirectories(const std::string& path, bool pathIsFile);

// Deletes the files of the folder (only with deleteFiles) and its subfolders
// (only with recurse, same flags), then the folder itself, whose removal is the
// result. With deleteFiles false only empty folders disappear. A link is
// removed like a file and never entered; a path that is itself a link is
// removed (as a link) only with deleteFiles.
bool DeleteFolder(const std::u16string& path, bool recurse, bool deleteFiles);

// Moves every file below source (ListFiles with the pattern, null for every
// file) to the same relative path below target, making folders as needed and
// replacing files there; a move to another file system copies and deletes.
// Failures are skipped file by file.
void MoveFolderContents(const std::u16string& source, const std::u16string& target, bool recurse,
                        const char16_t* pattern);
