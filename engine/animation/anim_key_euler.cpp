// Euler rotation keys: one key holding three float key channels, the angles
// about x, y and z, each with its own float key type.
#include "engine/animation/anim_keys.h"

#include "engine/main/ni_math.h"
#include "engine/main/stream.h"

void NiEulerAnglesKey::Clear() {
    for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
        ReplaceAxis(uiAxis, nullptr, 0, NiAnimationKey::NULLKEY);
    }
}

void NiEulerAnglesKey::ReplaceAxis(std::uint32_t uiAxis, NiFloatKey* pkKeys, std::uint32_t uiNumKeys,
                                   KeyType eType) {
    if (m_apkKeys[uiAxis] != pkKeys) {
        NiKeyOperations::FreeKeys(NiAnimationKey::FLOATKEY, m_aeKeyType[uiAxis], m_apkKeys[uiAxis]);
    }
    if (!pkKeys || uiNumKeys == 0) {
        if (pkKeys && pkKeys != m_apkKeys[uiAxis]) {
            NiKeyOperations::FreeKeys(NiAnimationKey::FLOATKEY, eType, pkKeys);
        }
        m_apkKeys[uiAxis] = nullptr;
        m_auiNumKeys[uiAxis] = 0;
        m_aeKeyType[uiAxis] = NiAnimationKey::NULLKEY;
        m_aucKeySize[uiAxis] = 0;
    } else {
        m_apkKeys[uiAxis] = pkKeys;
        m_auiNumKeys[uiAxis] = uiNumKeys;
        m_aeKeyType[uiAxis] = eType;
        m_aucKeySize[uiAxis] = NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, eType);
    }
    m_auiLastIdx[uiAxis] = 0;
}

namespace anim_key_euler {

using Key = NiAnimationKey;
using Ops = NiKeyOperations;

Key* NewEuler(std::uint32_t uiCount) { return uiCount ? new NiEulerAnglesKey[uiCount]() : nullptr; }

void DeleteEuler(Key* pkKeys) {
    if (!pkKeys) {
        return;
    }
    // An Euler array holds exactly one key (readers refuse other counts).
    auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkKeys);
    pkEuler->Clear();
    delete[] pkEuler;
}

void CopyEuler(Key* pkDest, const Key* pkSrc) {
    auto* pkD = static_cast<NiEulerAnglesKey*>(pkDest);
    auto* pkS = static_cast<const NiEulerAnglesKey*>(pkSrc);
    pkD->m_fTime = pkS->m_fTime;
    pkD->m_kQuat = pkS->m_kQuat;
    for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
        NiFloatKey* pkCopy = nullptr;
        std::uint32_t uiCount = pkS->m_auiNumKeys[uiAxis];
        Key::KeyType eType = pkS->m_aeKeyType[uiAxis];
        if (uiCount > 0 && pkS->m_apkKeys[uiAxis]) {
            pkCopy = static_cast<NiFloatKey*>(Ops::NewKeys(Key::FLOATKEY, eType)(uiCount));
            std::uint8_t ucSize = Ops::KeySize(Key::FLOATKEY, eType);
            Ops::CopyKeyFunction pfnCopy = Ops::CopyKey(Key::FLOATKEY, eType);
            for (std::uint32_t i = 0; i < uiCount; ++i) {
                pfnCopy(Key::GetKeyAt(pkCopy, i, ucSize), Key::GetKeyAt(pkS->m_apkKeys[uiAxis], i, ucSize));
            }
        }
        pkD->m_apkKeys[uiAxis] = nullptr;
        pkD->m_auiNumKeys[uiAxis] = 0;
        pkD->ReplaceAxis(uiAxis, pkCopy, pkCopy ? uiCount : 0, eType);
    }
}

bool EulerEqual(const Key& kA, const Key& kB) {
    const auto& kX = static_cast<const NiEulerAnglesKey&>(kA);
    const auto& kY = static_cast<const NiEulerAnglesKey&>(kB);
    for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
        if (kX.m_auiNumKeys[uiAxis] != kY.m_auiNumKeys[uiAxis] ||
            kX.m_aeKeyType[uiAxis] != kY.m_aeKeyType[uiAxis] ||
            kX.m_aucKeySize[uiAxis] != kY.m_aucKeySize[uiAxis]) {
            return false;
        }
        if (kX.m_auiNumKeys[uiAxis] == 0) {
            continue;
        }
        Ops::KeysEqualFunction pfnEqual = Ops::KeysEqual(Key::FLOATKEY, kX.m_aeKeyType[uiAxis]);
        std::uint8_t ucSize = kX.m_aucKeySize[uiAxis];
        for (std::uint32_t i = 0; i < kX.m_auiNumKeys[uiAxis]; ++i) {
            if (!pfnEqual(*Key::GetKeyAt(kX.m_apkKeys[uiAxis], i, ucSize),
                          *Key::GetKeyAt(kY.m_apkKeys[uiAxis], i, ucSize))) {
                return false;
            }
        }
    }
    return true;
}

void FillEuler(Key* pkKeys, std::uint32_t uiNumKeys, std::uint8_t) {
    for (std::uint32_t i = 0; i < uiNumKeys; ++i) {
        auto& kKey = static_cast<NiEulerAnglesKey*>(pkKeys)[i];
        for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
            if (kKey.m_auiNumKeys[uiAxis] > 0) {
                Ops::ComputeDerivedFunction pfnFill =
                    Ops::ComputeDerived(Key::FLOATKEY, kKey.m_aeKeyType[uiAxis]);
                if (pfnFill) {
                    pfnFill(kKey.m_apkKeys[uiAxis], kKey.m_auiNumKeys[uiAxis], kKey.m_aucKeySize[uiAxis]);
                }
            }
        }
    }
}

bool InsertEuler(float fTime, Key*& pkKeys, std::uint32_t& uiNumKeys) {
    if (uiNumKeys == 0 || !pkKeys) {
        Ops::FreeKeys(Key::ROTKEY, Key::XYZKEY, pkKeys);
        pkKeys = NewEuler(1);
        uiNumKeys = 1;
    }
    auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkKeys);
    bool bInserted = false;
    for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
        if (pkEuler->m_auiNumKeys[uiAxis] == 0) {
            continue;
        }
        Key* pkAxis = pkEuler->m_apkKeys[uiAxis];
        if (Ops::InsertKey(Key::FLOATKEY, pkEuler->m_aeKeyType[uiAxis])(fTime, pkAxis,
                                                                        pkEuler->m_auiNumKeys[uiAxis])) {
            bInserted = true;
        }
        pkEuler->m_apkKeys[uiAxis] = static_cast<NiFloatKey*>(pkAxis);
        pkEuler->m_auiLastIdx[uiAxis] = 0;
    }
    return bInserted;
}

void InterpolateEuler(float fTime, Key* pkKey, Key*, void* pv) {
    auto* pkEuler = static_cast<NiEulerAnglesKey*>(pkKey);
    float afAngle[3];
    for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
        afAngle[uiAxis] =
            pkEuler->m_auiNumKeys[uiAxis] > 0
                ? NiEvaluateFloatKeys(fTime, pkEuler->m_apkKeys[uiAxis], pkEuler->m_aeKeyType[uiAxis],
                                      pkEuler->m_auiNumKeys[uiAxis], pkEuler->m_auiLastIdx[uiAxis],
                                      pkEuler->m_aucKeySize[uiAxis])
                : 0.0f;
    }
    float fCX = NiCos(afAngle[0] * 0.5f);
    float fSX = NiSin(afAngle[0] * 0.5f);
    float fCY = NiCos(afAngle[1] * 0.5f);
    float fSY = NiSin(afAngle[1] * 0.5f);
    float fCZ = NiCos(afAngle[2] * 0.5f);
    float fSZ = NiSin(afAngle[2] * 0.5f);
    *static_cast<NiQuaternion*>(pv) =
        NiQuaternion(fCX * fCY * fCZ + fSX * fSY * fSZ, fSX * fCY * fCZ - fCX * fSY * fSZ,
                     fCX * fSY * fCZ + fSX * fCY * fSZ, fCX * fCY * fSZ - fSX * fSY * fCZ);
}

// Per key: (before 10.1.0.104 one ignored u32), then for x, y and z a count
// and, with keys, the float key type and the keys.
Key* LoadEuler(NiStream& kStream, std::uint32_t uiCount) {
    if (uiCount != 1) {
        kStream.SetLoadFailed("Euler rotation keys come one to an array, not %u", uiCount);
        return nullptr;
    }
    if (!kStream.CheckBytesLeft(12)) {
        return nullptr;
    }
    auto* pkKeys = static_cast<NiEulerAnglesKey*>(NewEuler(uiCount));
    for (std::uint32_t i = 0; i < uiCount && !kStream.HasLoadFailed(); ++i) {
        if (kStream.GetFileVersion() < NiStream::GetVersion(10, 1, 0, 104)) {
            std::uint32_t uiIgnored = 0;
            NiStreamLoadBinary(kStream, uiIgnored);
        }
        for (std::uint32_t uiAxis = 0; uiAxis < 3 && !kStream.HasLoadFailed(); ++uiAxis) {
            std::uint32_t uiAxisCount = 0;
            NiStreamLoadBinary(kStream, uiAxisCount);
            if (uiAxisCount == 0) {
                continue;
            }
            std::uint32_t uiType = 0;
            NiStreamLoadBinary(kStream, uiType);
            if (kStream.HasLoadFailed()) {
                break;
            }
            if (!Ops::HasRecord(Key::FLOATKEY, uiType)) {
                kStream.SetLoadFailed("Euler rotation axis with float key type %u", uiType);
                break;
            }
            auto eType = static_cast<Key::KeyType>(uiType);
            Key* pkAxis = Ops::LoadKeys(Key::FLOATKEY, eType)(kStream, uiAxisCount);
            if (!pkAxis) {
                break;
            }
            pkKeys[i].ReplaceAxis(uiAxis, static_cast<NiFloatKey*>(pkAxis), uiAxisCount, eType);
        }
    }
    if (kStream.HasLoadFailed()) {
        DeleteEuler(pkKeys);
        return nullptr;
    }
    return pkKeys;
}

void SaveEuler(NiStream& kStream, Key* pkKeys, std::uint32_t uiCount) {
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        auto& kKey = static_cast<NiEulerAnglesKey*>(pkKeys)[i];
        for (std::uint32_t uiAxis = 0; uiAxis < 3; ++uiAxis) {
            NiStreamSaveBinary(kStream, kKey.m_auiNumKeys[uiAxis]);
            if (kKey.m_auiNumKeys[uiAxis] > 0) {
                std::uint32_t uiType = kKey.m_aeKeyType[uiAxis];
                NiStreamSaveBinary(kStream, uiType);
                Ops::SaveKeys(Key::FLOATKEY, kKey.m_aeKeyType[uiAxis])(kStream, kKey.m_apkKeys[uiAxis],
                                                                       kKey.m_auiNumKeys[uiAxis]);
            }
        }
    }
}

}  // namespace anim_key_euler

bool NiEulerAnglesKey::Register() {
    using namespace anim_key_euler;
    Ops::Entry k;
    k.m_ucKeySize = sizeof(NiEulerAnglesKey);
    k.m_pfnComputeDerived = &FillEuler;
    k.m_pfnInsertKey = &InsertEuler;
    k.m_pfnDeleteKeys = &DeleteEuler;
    k.m_pfnNewKeys = &NewEuler;
    k.m_pfnCopyKey = &CopyEuler;
    k.m_pfnSaveKeys = &SaveEuler;
    k.m_pfnKeysEqual = &EulerEqual;
    k.m_pfnInterpolate = &InterpolateEuler;
    k.m_pfnLoadKeys = &LoadEuler;
    return Ops::Register(Key::ROTKEY, Key::XYZKEY, k);
}
