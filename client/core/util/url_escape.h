// Escaping of texts for the path part of a URL.
#pragma once

#include <cstdint>
#include <string>

// Replaces (in place) every byte other than 0-9, A-Z, a-z and "/" by "%" and
// two upper-case hexadecimal digits; the point, hyphen and underscore are
// escaped too ("a b.txt" -> "a%20b%2Etxt"). Returns the number of bytes replaced.
std::int32_t UrlEscapePath(std::string& text);
