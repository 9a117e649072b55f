#pragma once
// Questions to the system: the program's name, the working folder, disks,
// file permissions, host addresses, and deleting to the recycle bin.
#include <cstdint>
#include <string>
#include <vector>

// The program file's name without folder and ".exe" («C:\Play\client.exe» gives
// «client»); the empty text unless the path ends in exactly ".exe". Answers in
// one shared buffer of 260 characters that every call overwrites: not for two
// threads at once, and a caller that keeps the text copies it.
const char16_t* ModuleBaseName();

// What ModuleBaseName answers for the given program path, into `out` (260 characters).
void ModuleBaseNameOf(const char16_t* programPath, char16_t* out);

// The working folder joined with the relative path by "\"; the working folder
// itself for an empty path. When the working folder is longer than 259
// characters the relative path comes back unchanged (it names the same file).
std::u16string AbsolutePath(const std::u16string& relative);

// Deletes the files and folders to the recycle bin without asking. 0 on
// success (also for an empty list), otherwise the shell's error. A path that is
// empty or holds a NUL would end or split the shell's NUL-separated list: it is
// left out and the result is ERROR_INVALID_PARAMETER (87).
std::int32_t DeleteFilesToRecycleBin(const std::vector<std::u16string>& paths);

// Bytes (and whole mebibytes) free to this user on the working folder's disk; 0 when unknown.
std::uint64_t FreeDiskBytes();
std::uint64_t FreeDiskMegabytes();

// True only when the file exists and may not be read and written because
// permission is denied (a read-only file).
bool IsAccessDenied(const std::u16string& path);

// The IPv4 address in network byte order: a text beginning with "0", "1" or
// "2" is read as a dotted address without any lookup; any other is looked up.
// 0xFFFFFFFF for a null host, a text that is not an address, or a failed lookup.
std::uint32_t ResolveHostAddress(const char* host);
