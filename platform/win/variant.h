#pragma once
// Automation values: VARIANT records, wide BSTR texts and one-dimensional
// safe arrays, as far as the callers that take query parameters use them.
// BSTRs keep their length before the text, so a text may hold NULs.
#include <cstdint>

#include "platform/win/types.h"

namespace win {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);

using VARTYPE = std::uint16_t;
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_BLOB = 65,
    VT_ARRAY = 0x2000,
};

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

using BSTR = WCHAR*;

struct SAFEARRAYBOUND {
    std::uint32_t cElements;
    std::int32_t lLbound;
};

// One-dimensional arrays only (the only kind made here).
struct SAFEARRAY {
    std::uint16_t cDims;
    std::uint16_t fFeatures;
    std::uint32_t cbElements;
    std::uint32_t cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

struct VARIANT {
    VARTYPE vt;
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    union {
        std::int8_t cVal;
        std::uint8_t bVal;
        std::int16_t iVal;
        std::uint16_t uiVal;
        std::int32_t lVal;
        std::uint32_t ulVal;
        std::int64_t llVal;
        std::uint64_t ullVal;
        std::int32_t intVal;
        std::uint32_t uintVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        SAFEARRAY* parray;
    };
};

// A new BSTR holding the text (null: null), or of `length` units copied from
// `text` (null text: zero-filled). SysFreeString takes null.
BSTR SysAllocString(const WCHAR* text);
BSTR SysAllocStringLen(const WCHAR* text, std::uint32_t length);
void SysFreeString(BSTR text);
// Units of the text (0 for null).
std::uint32_t SysStringLen(BSTR text);

// A one-dimensional array of `count` elements from index `lowerBound`, zero
// filled. Elements of VT_UI1, VT_I1 (1 byte), VT_I2, VT_UI2 (2), VT_I4,
// VT_UI4, VT_R4, VT_INT, VT_UINT (4), VT_I8, VT_UI8, VT_R8 (8); null for any
// other type.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, std::int32_t lowerBound, std::uint32_t count);
// Frees the array and its data; DISP_E_ARRAYISLOCKED while it is accessed.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
// Bounds of dimension 1 (the only one); DISP_E_BADINDEX for another.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, std::uint32_t dimension, std::int32_t* out);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, std::uint32_t dimension, std::int32_t* out);
// Locks the array and hands out its data; every access is paired with an
// unaccess.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

// VT_EMPTY.
void VariantInit(VARIANT* value);
// Frees what the value owns (its BSTR, its array) and makes it VT_EMPTY.
HRESULT VariantClear(VARIANT* value);

}  // namespace win
