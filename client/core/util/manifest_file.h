// The download manifest and hotfix files: text files that list, for each
// resource file of the current version, its path, size and MD5 digest with
// further columns.
//
//   line 1   ignored
//   line 2   header: number, text[, text]
//   line 3   ignored
//   then     path,size,digest,number,text,text[,...]   one line per file
//
// Fields are split at every ",", line feed and carriage return, and empty
// fields are dropped. Lines are read up to 2047 characters.
#pragma once

#include <string>

#include "client/core/util/manifest_index.h"

// Reads the file (folder, when not null, followed by the name) into the
// index: the header replaces the index's header number and first text (and
// the second when given); every file line with at least six fields stores a
// record under its normalised path, replacing one of the same path. Damaged
// lines are skipped, and so are records whose path leaves the resource folder
// ("..", a leading "\", a drive). False, with nothing changed, when the file
// does not open or its header has fewer than two fields.
bool ReadManifestFile(ManifestIndex& index, const std::string& fileName, const char* folder);

// The manifest, then, when it was read, the hotfix file into the same index
// (whose result is not used: a missing hotfix file is no failure). Returns
// the manifest's result.
bool ReadManifestAndHotfix(ManifestIndex& index, const std::string& manifestName,
                           const std::string& hotfixName, const char* folder);

// True when a normalised manifest path stays inside the resource folder: no
// ".." part, no leading "\" and no drive or other ":".
bool IsConfinedManifestPath(const std::string& path);
