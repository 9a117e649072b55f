#include "client/core/util/text_line_reader.h"

TextLineReader::Result TextLineReader::Next(std::string& line) {
    line.clear();
    bool damaged = false;
    bool any = false;
    for (;;) {
        const int c = std::getc(m_file);
        if (c == EOF) break;
        any = true;
        if (c == '\n') break;
        if (c == '\0' || line.size() >= m_maxLength) {
            damaged = true;
            continue;  // read on to the end of the line without keeping it
        }
        line.push_back(static_cast<char>(c));
    }
    if (!any) return Result::kEnd;
    if (damaged) {
        line.clear();
        return Result::kDamaged;
    }
    return Result::kLine;
}
