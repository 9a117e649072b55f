// The Direct3D 9 renderer's persistent texture data: while the renderer's
// library runs, scene files create this subclass for the generic block name.
// It streams (and names itself in files) exactly as its base does.
#pragma once

#include "engine/main/persistent_src_texture_renderer_data.h"

class NiDX9PersistentSrcTextureRendererData : public NiPersistentSrcTextureRendererData {
public:
    NiDX9PersistentSrcTextureRendererData() = default;

    static NiObject* CreateObject();
    // Puts CreateObject under the base class's block name (library start-up);
    // NiPersistentSrcTextureRendererData::RestoreCreateFunction undoes it.
    static void RegisterCreateFunction();
};
