#include "BKR/Source/Foundation/string.h"

namespace Orvo {

void Join(char separator, const BasicArray<AString>& parts, AString& output) {
    output.Release();
    for (std::size_t i = 0; i < parts.Size(); ++i) {
        if (i != 0 && separator != 0) output.Append(separator);
        output.Append(parts[i]);
    }
}

}  // namespace Orvo
