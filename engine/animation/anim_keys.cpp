#include "engine/animation/anim_keys.h"

namespace anim_keys_detail {

template <typename Key>
Key* NewArray(std::uint32_t uiCount) {
    return uiCount ? new Key[uiCount] : nullptr;
}

template <typename Base, typename Key>
void DeleteArray(Base* pkKeys) {
    delete[] static_cast<Key*>(pkKeys);
}

template <typename Key>
Key* Advance(Key* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize) {
    return reinterpret_cast<Key*>(reinterpret_cast<std::uint8_t*>(pkKeys) +
                                  static_cast<std::size_t>(uiIndex) * ucKeySize);
}

}  // namespace anim_keys_detail

using namespace anim_keys_detail;

// ---- float keys

std::uint8_t NiFloatKey::GetKeySize(KeyType eType) {
    switch (eType) {
    case LINKEY: return sizeof(NiLinFloatKey);
    case BEZKEY: return sizeof(NiBezFloatKey);
    case TCBKEY: return sizeof(NiTCBFloatKey);
    case STEPKEY: return sizeof(NiStepFloatKey);
    default: return 0;
    }
}

NiFloatKey* NiFloatKey::NewKeys(std::uint32_t uiCount, KeyType eType) {
    switch (eType) {
    case LINKEY: return NewArray<NiLinFloatKey>(uiCount);
    case BEZKEY: return NewArray<NiBezFloatKey>(uiCount);
    case TCBKEY: return NewArray<NiTCBFloatKey>(uiCount);
    case STEPKEY: return NewArray<NiStepFloatKey>(uiCount);
    default: return nullptr;
    }
}

void NiFloatKey::DeleteKeys(NiFloatKey* pkKeys, KeyType eType) {
    switch (eType) {
    case LINKEY: DeleteArray<NiFloatKey, NiLinFloatKey>(pkKeys); break;
    case BEZKEY: DeleteArray<NiFloatKey, NiBezFloatKey>(pkKeys); break;
    case TCBKEY: DeleteArray<NiFloatKey, NiTCBFloatKey>(pkKeys); break;
    case STEPKEY: DeleteArray<NiFloatKey, NiStepFloatKey>(pkKeys); break;
    default: break;  // no array of an unknown kind is ever made
    }
}

NiFloatKey* NiFloatKey::GetKeyAt(NiFloatKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize) {
    return Advance(pkKeys, uiIndex, ucKeySize);
}

// ---- bool keys

std::uint8_t NiBoolKey::GetKeySize(KeyType eType) {
    switch (eType) {
    case LINKEY: return sizeof(NiBoolKey);
    case STEPKEY: return sizeof(NiStepBoolKey);
    default: return 0;
    }
}

NiBoolKey* NiBoolKey::NewKeys(std::uint32_t uiCount, KeyType eType) {
    switch (eType) {
    case LINKEY: return NewArray<NiBoolKey>(uiCount);
    case STEPKEY: return NewArray<NiStepBoolKey>(uiCount);
    default: return nullptr;
    }
}

void NiBoolKey::DeleteKeys(NiBoolKey* pkKeys, KeyType eType) {
    switch (eType) {
    case LINKEY: DeleteArray<NiBoolKey, NiBoolKey>(pkKeys); break;
    case STEPKEY: DeleteArray<NiBoolKey, NiStepBoolKey>(pkKeys); break;
    default: break;
    }
}

NiBoolKey* NiBoolKey::GetKeyAt(NiBoolKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize) {
    return Advance(pkKeys, uiIndex, ucKeySize);
}

// ---- colour keys

std::uint8_t NiColorKey::GetKeySize(KeyType eType) {
    return eType == LINKEY ? sizeof(NiLinColorKey) : 0;
}

NiColorKey* NiColorKey::NewKeys(std::uint32_t uiCount, KeyType eType) {
    return eType == LINKEY ? NewArray<NiLinColorKey>(uiCount) : nullptr;
}

void NiColorKey::DeleteKeys(NiColorKey* pkKeys, KeyType eType) {
    if (eType == LINKEY) {
        DeleteArray<NiColorKey, NiLinColorKey>(pkKeys);
    }
}

NiColorKey* NiColorKey::GetKeyAt(NiColorKey* pkKeys, std::uint32_t uiIndex, std::uint8_t ucKeySize) {
    return Advance(pkKeys, uiIndex, ucKeySize);
}
