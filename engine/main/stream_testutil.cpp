#include "engine/main/stream_testutil.h"

#include "engine/main/ref_object.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/test_named_object.h"

void NiStreamTest::SetUp() {
    NiEngineTest::SetUp();
    NifRegisterTestClasses();
    m_uiLibraryObjects = NiRefObject::GetTotalObjectCount();
}

void NiStreamTest::TearDown() {
    delete m_pkStream;
    m_pkStream = nullptr;
    NifUnregisterTestClasses();
    NiEngineTest::TearDown();
}

bool NiStreamTest::LoadBytes(const std::vector<std::uint8_t>& kBytes) {
    delete m_pkStream;
    m_pkStream = new NiStream;
    return m_pkStream->Load(kBytes.data(), static_cast<std::uint32_t>(kBytes.size()));
}

std::vector<std::uint8_t> NiStreamTest::SaveBytes(NiStream& kStream) {
    char* pcBuffer = nullptr;
    std::uint32_t uiSize = 0;
    std::vector<std::uint8_t> kBytes;
    if (kStream.Save(pcBuffer, uiSize)) {
        kBytes.assign(pcBuffer, pcBuffer + uiSize);
    }
    NiFree(pcBuffer);
    return kBytes;
}

NiObjectPtr NiStreamTest::SaveAndLoad(NiObject* pkObject) {
    NiStream kSave;
    kSave.InsertObject(pkObject);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    if (kBytes.empty() || !LoadBytes(kBytes) || m_pkStream->GetObjectCount() == 0) {
        return nullptr;
    }
    return m_pkStream->GetObjectAt(0);
}
