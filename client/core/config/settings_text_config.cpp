// The text settings files (the boot file, "zat.cfg.default" and the legacy
// "zat.cfg"): lines separated by line feeds, each byte one character, "#"
// starting a comment line, every other line in the NameValue text form.
//
// These files come from outside and are read defensively, line by line: a line
// is cut at 4095 characters (the rest of it is dropped, never read as a line
// of its own) and at a NUL byte; what does not parse as entries is ignored by
// the text form itself.
#include <cstdio>

#include "client/core/config/zat_cfg_interface.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"

namespace {

constexpr std::size_t kTextConfigLineLimit = 4095;

// Hands each line (without its line feed) to `each`; false when the file
// cannot be opened.
template <typename Each>
bool ForEachTextConfigLine(const std::u16string& path, Each each) {
    std::FILE* file = std::fopen(win::HostPath(path).c_str(), "rb");
    if (file == nullptr) return false;
    std::string line;
    bool cut = false;      // the line reached the limit or a NUL: skip to its end
    bool pending = false;  // a line has begun
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (std::size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                each(line);
                line.clear();
                cut = false;
                pending = false;
                continue;
            }
            pending = true;
            if (cut) continue;
            if (c == '\0' || line.size() == kTextConfigLineLimit) {
                cut = true;
                continue;
            }
            line.push_back(c);
        }
    }
    if (pending) each(line);
    std::fclose(file);
    return true;
}

}  // namespace

bool ZatCFGInterface::ReadTextConfig(const std::u16string& path, NameValue& store) {
    bool readAny = false;
    ForEachTextConfigLine(path, [&](const std::string& line) {
        if (!line.empty() && line[0] == '#') return;
        readAny = true;
        store.ParseText(WidenAsciiString(line));
    });
    return readAny;
}
