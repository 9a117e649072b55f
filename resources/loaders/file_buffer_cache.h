#pragma once
// Whole files read for the loaders, through the two shared file-buffer
// caches, and the forgetting of everything cached under one path.
#include <string>

#include "resources/fdb/file_buffer.h"

// The file's bytes (the caller's path becomes its normalised form). A cached
// buffer is handed out shared (its last use refreshed); otherwise the file is
// read (never entered in the cache). Null when the file is missing (unless
// skipExistenceCheck), unreadable or empty. Any thread.
FileBufferRef GetFileBuffer(std::string& path, bool useAltCache, bool skipExistenceCheck);

// Drops the path from every asset cache; a deferred name goes to the resource
// manager as request 11019 first. True when anything was dropped. Load
// thread.
bool ForgetCachedResource(const std::string& path);
