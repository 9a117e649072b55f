#include "BKR/Source/Foundation/foundation_testutil.h"

namespace Orvo::test {

std::u16string Units(const String& text) { return std::u16string(text.CStr(), text.Length()); }

std::string Bytes(const AString& text) { return std::string(text.CStr(), text.Length()); }

}  // namespace Orvo::test
