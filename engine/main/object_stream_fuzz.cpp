// Fuzz target of the engine object file reader: any input either loads or
// fails cleanly, leaves no engine object behind, and what loads saves to
// bytes that load and save again to the same bytes. Every triangle geometry
// that loads is then picked with one ray.
#include "engine/collision/ni_picker.h"
#include "engine/main/geometry.h"
#include "engine/main/node.h"
#include "engine/main/ref_object.h"
#include "engine/main/stream.h"
#include "engine/system/engine_log.h"
#include "engine/system/raw_alloc.h"
#include "engine/system/static_data_manager.h"
#include "tools/nif/test_named_object.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace object_stream_fuzz {
void QuietLog(const char*) {}
// Engine objects of the libraries themselves (class-wide defaults).
std::uint32_t g_uiLibraryObjects = 0;

bool SaveTo(NiStream& kStream, char*& pcBuffer, std::uint32_t& uiSize) {
    pcBuffer = nullptr;
    uiSize = 0;
    return kStream.Save(pcBuffer, uiSize);
}

// Brings the loaded scenes up to date and picks every triangle geometry
// straight down through the centre of its world bound.
void PickEveryGeometry(NiStream& kStream) {
    NiPicker kPicker(0, 8);
    kPicker.m_bFrontOnly = false;
    kPicker.m_bReturnNormal = true;
    kPicker.m_bReturnSmoothNormal = true;
    kPicker.m_bReturnTexture = true;
    kPicker.m_bReturnColor = true;
    std::vector<NiAVObject*> kPending;
    for (std::uint32_t i = 0; i < kStream.GetObjectCount(); ++i) {
        if (auto* pkObject = NiDynamicCast<NiAVObject>(kStream.GetObjectAt(i))) {
            pkObject->Update(0.0f);
            kPending.push_back(pkObject);
        }
    }
    while (!kPending.empty()) {
        NiAVObject* pkObject = kPending.back();
        kPending.pop_back();
        if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
            for (std::uint16_t i = 0; i < pkNode->GetArrayCount(); ++i) {
                if (NiAVObject* pkChild = pkNode->GetAt(i)) {
                    kPending.push_back(pkChild);
                }
            }
        } else if (NiIsKindOf<NiTriBasedGeom>(pkObject)) {
            const NiBound& kBound = pkObject->GetWorldBound();
            kPicker.m_spTarget = pkObject;
            kPicker.PickObjects(kBound.GetCenter() + NiPoint3(0.0f, 0.0f, kBound.GetRadius() + 1.0f),
                                NiPoint3(0.0f, 0.0f, -1.0f));
        }
    }
    kPicker.m_spTarget = nullptr;
}
}  // namespace object_stream_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NiSetEngineLogFunction(&object_stream_fuzz::QuietLog);
    NiStaticDataManager::Init();
    NifRegisterTestClasses();
    object_stream_fuzz::g_uiLibraryObjects = NiRefObject::GetTotalObjectCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    if (stSize > (1u << 20)) {
        return 0;
    }
    {
        NiStream kStream;
        if (kStream.Load(pucData, static_cast<std::uint32_t>(stSize))) {
            char* pcFirst = nullptr;
            std::uint32_t uiFirst = 0;
            if (!object_stream_fuzz::SaveTo(kStream, pcFirst, uiFirst)) {
                std::abort();
            }
            NiStream kAgain;
            if (!kAgain.Load(pcFirst, uiFirst)) {
                std::abort();
            }
            char* pcSecond = nullptr;
            std::uint32_t uiSecond = 0;
            if (!object_stream_fuzz::SaveTo(kAgain, pcSecond, uiSecond) || uiFirst != uiSecond ||
                std::memcmp(pcFirst, pcSecond, uiFirst) != 0) {
                std::abort();
            }
            NiFree(pcFirst);
            NiFree(pcSecond);
            object_stream_fuzz::PickEveryGeometry(kAgain);
        }
    }
    if (NiRefObject::GetTotalObjectCount() != object_stream_fuzz::g_uiLibraryObjects) {
        std::abort();
    }
    return 0;
}
