// The machine fields of the login request, gathered without the other
// interfaces: the compact memory report travels in its 256-unit field.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/interface/login_machine_info.h"

namespace zatnet {
namespace {

std::u16string FieldText(const std::vector<std::uint8_t>& packet, std::size_t offset, std::size_t units) {
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(packet[offset + 2 * i] | packet[offset + 2 * i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

TEST(LoginMachineInfo, TheCompactMemoryReportFillsItsField) {
    const LoginMachineInfo info = GatherLoginMachineInfo();
    EXPECT_NE(info.memoryReport.find(u" n-use."), std::u16string::npos);
    EXPECT_NE(info.memoryReport.find(u"TKb-pmem."), std::u16string::npos);
    EXPECT_EQ(info.memoryReport.find(u"percent of system memory"), std::u16string::npos);

    const auto packet = BuildLoginRequest(false, u"builder", u"pw", info);
    ASSERT_EQ(packet.size(), 958u);
    const std::u16string sent = FieldText(packet, 158, 256);
    EXPECT_EQ(sent, info.memoryReport.substr(0, 255));
    // The last unit of the field stays the terminator.
    EXPECT_EQ(packet[158 + 510], 0);
    EXPECT_EQ(packet[158 + 511], 0);

    LoginMachineInfo longReport = info;
    longReport.memoryReport.assign(400, u'x');
    const auto cut = BuildLoginRequest(false, u"builder", u"pw", longReport);
    EXPECT_EQ(FieldText(cut, 158, 256), std::u16string(255, u'x'));
}

}  // namespace
}  // namespace zatnet
