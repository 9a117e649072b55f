#pragma once
// Helpers the brick library's tests share: string contents as standard strings.
#include <string>

#include "BKR/Source/Foundation/string.h"

namespace Orvo::test {

std::u16string Units(const String& text);
std::string Bytes(const AString& text);

}  // namespace Orvo::test
