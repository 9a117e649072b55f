// Fixture of the object stream tests: the engine runs and the test classes of
// tools/nif are registered with the stream.
#pragma once

#include "engine/engine_testutil.h"
#include "engine/main/stream.h"

#include <cstdint>
#include <vector>

class NiStreamTest : public NiEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads bytes with a fresh stream; the stream is kept in m_pkStream.
    bool LoadBytes(const std::vector<std::uint8_t>& kBytes);
    std::vector<std::uint8_t> SaveBytes(NiStream& kStream);
    // Saves the object as the only top-level object and loads the bytes back;
    // the loaded top-level object, or null when either step failed.
    NiObjectPtr SaveAndLoad(NiObject* pkObject);

    NiStream* m_pkStream = nullptr;
    // Engine objects of the libraries themselves (class-wide defaults).
    std::uint32_t m_uiLibraryObjects = 0;
};
