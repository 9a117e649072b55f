#include "client/core/ui/ui_value_amf3.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WriteUIValueNamedMember, WritesTheNameThenTheValue) {
    ui::Amf3Writer writer;
    UIValue first(nullptr);
    first.SetString("id");
    UIValue second(nullptr);
    second.SetBool(false);
    ASSERT_TRUE(WriteUIValueNamedMember(writer, "id", first));
    ASSERT_TRUE(WriteUIValueNamedMember(writer, "flag", second));
    const std::vector<std::uint8_t> expected = {0x05, 'i', 'd', 0x06, 0x00,  // the value repeats the name
                                                0x09, 'f', 'l', 'a',  'g',  0x02};
    EXPECT_EQ(writer.Bytes(), expected);
}

}  // namespace
