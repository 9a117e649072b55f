// Reads a text file line by line with a bound on the line length, for the
// readers of the download's text files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class TextLineReader {
public:
    enum class Result {
        kLine,     // a line, without its line feed
        kDamaged,  // a line longer than the bound or holding a NUL byte: skipped whole
        kEnd,      // nothing more to read
    };

    // Reads from an open file that the caller closes; lines of more than
    // `maxLength` characters (line feed not counted) are reported as damaged.
    TextLineReader(std::FILE* file, std::size_t maxLength) : m_file(file), m_maxLength(maxLength) {}

    // A last line without a line feed is still a line. A carriage return stays
    // in the line.
    Result Next(std::string& line);

private:
    std::FILE* m_file;
    std::size_t m_maxLength;
};
