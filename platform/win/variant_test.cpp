#include "platform/win/variant.h"

#include <gtest/gtest.h>

namespace {

TEST(Variant, BstrKeepsItsLength) {
    win::BSTR text = win::SysAllocString(u"abc");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(win::SysStringLen(text), 3u);
    EXPECT_EQ(text[3], 0);
    win::SysFreeString(text);
    const char16_t withNul[] = {u'a', 0, u'b'};
    win::BSTR counted = win::SysAllocStringLen(withNul, 3);
    EXPECT_EQ(win::SysStringLen(counted), 3u);
    EXPECT_EQ(counted[2], u'b');
    win::SysFreeString(counted);
    EXPECT_EQ(win::SysAllocString(nullptr), nullptr);
    EXPECT_EQ(win::SysStringLen(nullptr), 0u);
    win::SysFreeString(nullptr);
}

TEST(Variant, SafeArrayBoundsAndLocks) {
    win::SAFEARRAY* array = win::SafeArrayCreateVector(win::VT_UI1, 3, 5);
    ASSERT_NE(array, nullptr);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    EXPECT_EQ(win::SafeArrayGetLBound(array, 1, &lower), win::S_OK);
    EXPECT_EQ(win::SafeArrayGetUBound(array, 1, &upper), win::S_OK);
    EXPECT_EQ(lower, 3);
    EXPECT_EQ(upper, 7);
    EXPECT_EQ(win::SafeArrayGetLBound(array, 2, &lower), win::DISP_E_BADINDEX);
    void* data = nullptr;
    ASSERT_EQ(win::SafeArrayAccessData(array, &data), win::S_OK);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(win::SafeArrayDestroy(array), win::DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(win::SafeArrayUnaccessData(array), win::S_OK);
    EXPECT_EQ(win::SafeArrayUnaccessData(array), win::E_INVALIDARG);
    EXPECT_EQ(win::SafeArrayDestroy(array), win::S_OK);

    // An empty array: upper bound below the lower one.
    win::SAFEARRAY* empty = win::SafeArrayCreateVector(win::VT_UI1, 0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(win::SafeArrayGetUBound(empty, 1, &upper), win::S_OK);
    EXPECT_EQ(upper, -1);
    win::SafeArrayDestroy(empty);
    EXPECT_EQ(win::SafeArrayCreateVector(win::VT_BSTR, 0, 1), nullptr);
}

TEST(Variant, ClearFreesWhatTheValueOwns) {
    win::VARIANT value;
    win::VariantInit(&value);
    EXPECT_EQ(value.vt, win::VT_EMPTY);
    value.vt = win::VT_BSTR;
    value.bstrVal = win::SysAllocString(u"owned");
    EXPECT_EQ(win::VariantClear(&value), win::S_OK);
    EXPECT_EQ(value.vt, win::VT_EMPTY);
    value.vt = win::VT_ARRAY | win::VT_UI1;
    value.parray = win::SafeArrayCreateVector(win::VT_UI1, 0, 4);
    EXPECT_EQ(win::VariantClear(&value), win::S_OK);
    EXPECT_EQ(value.parray, nullptr);
}

}  // namespace
