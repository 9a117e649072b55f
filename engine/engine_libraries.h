// The list of the engine's libraries. NiStaticDataManager::Init calls this
// before it starts them; each library registers its start-up and shut-down
// pair once.
#pragma once

void NiRegisterEngineLibraries();
