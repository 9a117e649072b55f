#include "engine/dx9/texture/dx9_persistent_src_texture_data.h"

#include "engine/main/stream.h"

NiObject* NiDX9PersistentSrcTextureRendererData::CreateObject() {
    return new NiDX9PersistentSrcTextureRendererData;
}

void NiDX9PersistentSrcTextureRendererData::RegisterCreateFunction() {
    const char* pcName = NiPersistentSrcTextureRendererData::ms_RTTI.GetName();
    NiStream::UnregisterLoader(pcName);
    NiStream::RegisterLoader(pcName, &NiDX9PersistentSrcTextureRendererData::CreateObject);
}
