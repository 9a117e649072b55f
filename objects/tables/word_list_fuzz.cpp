// Fuzz target for the word-list readers: any file reads without harm; the
// plain reader keeps no control character and no empty word, the trimming
// reader no blank at either end and no empty line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/core/util/fuzz_scratch.h"
#include "client/core/util/fuzz_seed.h"
#include "client/core/util/text_convert.h"
#include "objects/tables/word_list.h"

namespace {

bool IsControl(char16_t c) {
    return c < 32 || c == 127 || (c >= 128 && c <= 159) || c == 0x2028 || c == 0x2029;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string words =
        "\xEF\xBB\xBF"
        "Ann\r\n  \r\n\r\nZo\xC3\xAB\n\x01\x7F\n";
    const std::string broken = std::string(600, 'w') + "\n\xE9t\xE9\n\xE2\x80\xA8";
    WriteFuzzSeeds(*argc, *argv,
                   {FuzzSeed(words.begin(), words.end()), FuzzSeed(broken.begin(), broken.end())});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFuzzInputFile("words.txt", data, size);
    const std::u16string path = Utf8StringToWide(FuzzScratchFolder() + "words.txt");

    std::vector<std::u16string> words;
    if (!ReadWordList(path, words)) std::abort();
    for (const std::u16string& word : words) {
        if (word.empty() || word.size() > 255) std::abort();
        for (const char16_t c : word) {
            if (IsControl(c)) std::abort();
        }
    }
    std::vector<std::u16string> lines;
    if (!ReadTextFileLines(path, lines)) std::abort();
    for (const std::u16string& line : lines) {
        if (line.empty() || line.size() > 256 || IsBlank(line.front()) || IsBlank(line.back())) std::abort();
    }
    return 0;
}
