// The text files of a scene's load: the audio attributes document and the
// "_Anim.h" sequence-name header, read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "resources/loaders/animation_set.h"
#include "resources/loaders/scene_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ParseSceneAudioAttributes(text);
    std::map<std::string, std::int32_t> names;
    ParseAnimHeader(text, names);
    return 0;
}
