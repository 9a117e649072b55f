// Fuzz target for word-list files: any bytes load (broken entries are
// skipped) and every word that is added is known afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/core/locale/chat_word_list.h"
#include "client/core/util/fuzz_seed.h"
#include "client/core/util/text_convert.h"

namespace {

std::string& WordListFuzzPath() {
    static std::string path = "/tmp/zat_word_list_fuzz_" + std::to_string(getpid()) + ".txt";
    return path;
}

FuzzSeed WordListSeed(const std::string& text) { return FuzzSeed(text.begin(), text.end()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteFuzzSeeds(*argc, *argv,
                   {WordListSeed("walk/DGS\nclear/AD\r\nSunny/P\n/abc\n\xC3\x84rger/S\n"),
                    WordListSeed("do/UG\tfly/S\nbox/SXNHJ\n")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(WordListFuzzPath().c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ChatWordList list;
    const bool loaded = list.LoadFromFile(Utf8ToWide(WordListFuzzPath().c_str()));
    std::remove(WordListFuzzPath().c_str());
    if (!loaded) std::abort();
    for (const std::u16string& word : list.ListWords()) {
        if (word.empty() || !list.IsKnown(word)) std::abort();
    }
    return 0;
}
