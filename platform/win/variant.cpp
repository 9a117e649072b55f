#include "platform/win/variant.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace win {
namespace {

// A BSTR points just past a 32-bit byte count; the text ends with a NUL unit.
std::uint32_t* BstrHeader(BSTR text) { return reinterpret_cast<std::uint32_t*>(text) - 1; }

std::uint32_t ElementBytes(VARTYPE type) {
    switch (type) {
        case VT_UI1:
        case VT_I1:
            return 1;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return 2;
        case VT_I4:
        case VT_UI4:
        case VT_R4:
        case VT_INT:
        case VT_UINT:
            return 4;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
            return 8;
        default:
            return 0;
    }
}

}  // namespace

BSTR SysAllocStringLen(const WCHAR* text, std::uint32_t length) {
    if (length > 0x3FFFFFF0u) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(WCHAR);
    void* block = std::malloc(sizeof(std::uint32_t) + bytes + sizeof(WCHAR));
    if (block == nullptr) return nullptr;
    auto* header = static_cast<std::uint32_t*>(block);
    *header = static_cast<std::uint32_t>(bytes);
    auto* units = reinterpret_cast<WCHAR*>(header + 1);
    if (text != nullptr) {
        std::memcpy(units, text, bytes);
    } else {
        std::memset(units, 0, bytes);
    }
    units[length] = 0;
    return units;
}

BSTR SysAllocString(const WCHAR* text) {
    if (text == nullptr) return nullptr;
    std::uint32_t length = 0;
    while (text[length] != 0) ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text) {
    if (text != nullptr) std::free(BstrHeader(text));
}

std::uint32_t SysStringLen(BSTR text) { return text == nullptr ? 0 : *BstrHeader(text) / sizeof(WCHAR); }

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count) {
    const std::uint32_t size = ElementBytes(type);
    if (size == 0 || count > 0x7FFFFFFFu / size) return nullptr;
    auto* array = new (std::nothrow) SAFEARRAY{};
    if (array == nullptr) return nullptr;
    array->cDims = 1;
    array->cbElements = size;
    array->rgsabound[0] = {count, lowerBound};
    if (count > 0) {
        array->pvData = std::calloc(count, size);
        if (array->pvData == nullptr) {
            delete array;
            return nullptr;
        }
    }
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (array == nullptr) return S_OK;
    if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    std::free(array->pvData);
    delete array;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, std::uint32_t dimension, std::int32_t* out) {
    if (array == nullptr || out == nullptr) return E_INVALIDARG;
    if (dimension != 1 || array->cDims != 1) return DISP_E_BADINDEX;
    *out = array->rgsabound[0].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, std::uint32_t dimension, std::int32_t* out) {
    if (array == nullptr || out == nullptr) return E_INVALIDARG;
    if (dimension != 1 || array->cDims != 1) return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& bound = array->rgsabound[0];
    *out = static_cast<std::int32_t>(static_cast<std::int64_t>(bound.lLbound) + bound.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (array == nullptr || data == nullptr) return E_INVALIDARG;
    ++array->cLocks;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
    if (array == nullptr || array->cLocks == 0) return E_INVALIDARG;
    --array->cLocks;
    return S_OK;
}

void VariantInit(VARIANT* value) {
    if (value == nullptr) return;
    std::memset(value, 0, sizeof(*value));
    value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
    if (value == nullptr) return E_INVALIDARG;
    if (value->vt == VT_BSTR) {
        SysFreeString(value->bstrVal);
    } else if ((value->vt & VT_ARRAY) != 0 || value->vt == VT_BLOB) {
        const HRESULT result = SafeArrayDestroy(value->parray);
        if (result != S_OK) return result;
    }
    VariantInit(value);
    return S_OK;
}

}  // namespace win
