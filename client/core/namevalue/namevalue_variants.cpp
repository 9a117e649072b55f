#include "client/core/namevalue/namevalue_variants.h"

#include <cstdint>

#include "client/core/namevalue/namevalue.h"

namespace {

constexpr win::VARTYPE kByteArrayType = win::VT_ARRAY | win::VT_UI1;

// Stores the bytes of a one-dimensional byte array; nothing for an empty
// array, one that cannot be read, or bounds that do not give a count.
void StoreByteArray(win::SAFEARRAY* array, const char16_t* key, NameValue& store) {
    if (array == nullptr || array->cbElements != 1) return;
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    if (win::SafeArrayGetLBound(array, 1, &lower) != win::S_OK ||
        win::SafeArrayGetUBound(array, 1, &upper) != win::S_OK) {
        return;
    }
    const std::int64_t count = static_cast<std::int64_t>(upper) - lower + 1;
    if (count <= 0 || count > static_cast<std::int64_t>(array->rgsabound[0].cElements)) return;
    void* data = nullptr;
    if (win::SafeArrayAccessData(array, &data) != win::S_OK) return;
    if (data != nullptr) store.SetBlob(key, data, static_cast<std::uint32_t>(count));
    win::SafeArrayUnaccessData(array);
}

void StoreVariant(const win::VARIANT& value, const char16_t* key, NameValue& store) {
    switch (value.vt) {
        case win::VT_NULL:
            store.SetNone(key);
            break;
        case win::VT_I2:
            store.SetInt32(key, value.iVal);
            break;
        case win::VT_BOOL:
            store.SetInt32(key, value.boolVal);
            break;
        case win::VT_I4:
        case win::VT_INT:
            store.SetInt32(key, value.lVal);
            break;
        case win::VT_I1:
            store.SetInt32(key, value.cVal);
            break;
        case win::VT_UI1:
            store.SetInt32(key, value.bVal);
            break;
        case win::VT_UI2:
            store.SetInt32(key, value.uiVal);
            break;
        case win::VT_UI4:
        case win::VT_UINT:
            store.SetUInt32(key, value.ulVal);
            break;
        case win::VT_I8:
            store.SetInt64(key, value.llVal);
            break;
        case win::VT_UI8:
            store.SetUInt64(key, value.ullVal);
            break;
        case win::VT_R4:
            store.SetFloat(key, value.fltVal);
            break;
        case win::VT_R8:
            store.SetDouble(key, value.dblVal);
            break;
        case win::VT_BSTR:
            store.SetWString(
                key, std::u16string(value.bstrVal ? value.bstrVal : u"", win::SysStringLen(value.bstrVal)));
            break;
        case win::VT_BLOB:
        case kByteArrayType:
            StoreByteArray(value.parray, key, store);
            break;
        default:
            break;
    }
}

}  // namespace

void FillNameValueFromVariants(const std::vector<VariantParameter>& parameters, NameValue& store) {
    for (const VariantParameter& parameter : parameters) {
        std::u16string name = parameter.name;
        if (!name.empty() && name.front() == u'@') name.erase(0, 1);
        StoreVariant(parameter.value, name.c_str(), store);
    }
}
