#include "client/core/crash/compat_probes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int g_layerAnswer = 0;
int g_versionAnswer = 0;
int g_calls = 0;

int FakeIsTransgaming() {
    ++g_calls;
    return g_layerAnswer;
}
int FakeDump(const void*, const char*, const char*) {
    ++g_calls;
    return 0;
}
int FakeVersion(char* buffer, std::uint32_t size) {
    ++g_calls;
    std::strncpy(buffer, "TG 1.0", size);
    return g_versionAnswer;
}

void* FakeLayerExports(const char* name) {
    const std::string n = name;
    if (n == "IsTransgaming") return reinterpret_cast<void*>(&FakeIsTransgaming);
    if (n == "TGDumpExceptionInfo") return reinterpret_cast<void*>(&FakeDump);
    if (n == "TGGetVersion") return reinterpret_cast<void*>(&FakeVersion);
    return nullptr;
}

TEST(CompatProbes, AbsentWithoutTheLayer) {
    SetCompatExportLookup(nullptr);
    char buffer[16];
    std::int32_t a, b, c;
    EXPECT_FALSE(IsTransgaming());
    EXPECT_FALSE(TGDumpExceptionInfo(nullptr, "P:\\CrashReport.txt", "P:\\TG.mdmp"));
    EXPECT_FALSE(TGGetVersion(buffer, 16));
    EXPECT_FALSE(TGMACOSGetVersion(&a, &b, &c));
}

TEST(CompatProbes, LayerAnswers) {
    SetCompatExportLookup(&FakeLayerExports);
    char buffer[16] = {};
    std::int32_t a, b, c;
    g_layerAnswer = 0;
    g_calls = 0;
    EXPECT_FALSE(IsTransgaming());
    EXPECT_FALSE(TGGetVersion(buffer, 16));
    EXPECT_EQ(g_calls, 2);  // only the presence probe ran
    g_layerAnswer = 1;
    EXPECT_TRUE(IsTransgaming());
    EXPECT_TRUE(TGDumpExceptionInfo(nullptr, "r", "d"));  // its own result is not looked at
    g_versionAnswer = 2;
    EXPECT_FALSE(TGGetVersion(buffer, 16));
    g_versionAnswer = 1;
    EXPECT_TRUE(TGGetVersion(buffer, 16));
    EXPECT_STREQ(buffer, "TG 1.0");
    EXPECT_FALSE(TGMACOSGetVersion(&a, &b, &c));  // export missing
    SetCompatExportLookup(nullptr);
}

}  // namespace
