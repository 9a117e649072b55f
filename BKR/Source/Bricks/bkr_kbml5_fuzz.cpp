// Fuzz target of the KBML 5 reader: the input is a document; a model that
// reads is written back, and the written text must read again.
#include <cstddef>
#include <cstdint>

#include "BKR/Source/Bricks/model_loader_kbml5.h"
#include "BKR/Source/Bricks/model_saver_kbml5.h"
#include "BKR/Source/Foundation/encodings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvo;
    if (size > 1 << 20) return 0;
    const AString text(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size));
    RefPointer<ModelLoaderKBML5> loader(new ModelLoaderKBML5);
    RefPointer<StorageScene2> scene(new StorageScene2);
    const bool read = loader->Load(text, *scene, 0);
    for (const RefPointer<ModelLoader::Error>& error : loader->errors) {
        String line;
        error->GetText(line);
    }
    if (!read) return 0;
    RefPointer<ModelSaverKBML5> saver(new ModelSaverKBML5);
    saver->BuildText(*scene);
    RefPointer<StorageScene2> again(new StorageScene2);
    RefPointer<ModelLoaderKBML5> reader(new ModelLoaderKBML5);
    if (!reader->Load(ToUTF8(saver->text), *again, 0)) __builtin_trap();
    return 0;
}
