// Writing a whole file without ever leaving a half-written one behind: the
// content goes to a temporary file beside the target, which is flushed to the
// disk and then renamed over the target. A failed write leaves the old file as
// it was and removes the temporary one.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// `writeContent` writes the content to the open temporary file and answers
// whether it succeeded. The path is a Windows path (host_path.h). False when
// the temporary file cannot be made, the content or the flush fails, or the
// rename fails.
[[nodiscard]] bool WriteFileReplacing(const std::u16string& path,
                                      const std::function<bool(std::FILE*)>& writeContent);
