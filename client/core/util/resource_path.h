// The normalised form of resource paths that keys the quick-check list, the
// download manifest and the pack index, and small tests on such paths.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The folder every normalised resource path starts with.
inline constexpr std::string_view kResourceRoot = "client\\res\\";
inline constexpr std::size_t kResourceRootLength = 11;

// "/" becomes "\", a run of "\" becomes one (except a pair at the very
// start), and A-Z become a-z. No length limit.
std::string CollapseResourceSeparators(std::string_view path);

// The path in the form above, beginning with "client\res\": the text from the
// first "client\res\" on when it holds one, else "client\res\" followed by
// it. A null path counts as empty.
void NormalizeResourcePath(const char* path, std::string& out);
std::string NormalizeResourcePath(std::string_view path);

// The text after the first "client\res\" (exact case), or the path unchanged.
std::string StripResourceRoot(const std::string& path);

// 0 when the path is not longer than the folder or does not begin with it;
// otherwise 2 when no "\" follows the folder part (a file directly in it),
// else 1 (a file in a subfolder).
int IsPathUnder(const std::string& path, const std::string& folder);

// Whether the text after the path's last "." equals the (lower-case)
// extension once lower-cased; false when the path holds no ".".
bool HasExtension(const std::string& path, const std::string& extension);
