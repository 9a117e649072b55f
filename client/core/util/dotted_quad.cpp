#include "client/core/util/dotted_quad.h"

#include "client/core/util/scan_decimal.h"

#include <cstddef>
#include <cstdint>

bool IsDottedQuad(const char* text) {
    if (text == nullptr) return false;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (*p != '.') return false;
            ++p;
        }
        std::int64_t value = 0;
        std::size_t consumed = 0;
        if (!ScanDecimalInt(p, value, consumed)) return false;
        if (value < 0 || value > 255) return false;
        p += consumed;
    }
    return true;
}
