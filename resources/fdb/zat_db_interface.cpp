#include "resources/fdb/zat_db_interface.h"

#include "client/core/util/text_convert.h"

namespace zat_db_interface_detail {

constexpr std::size_t kLongestKey = 1023;

std::u16string Cut(std::u16string key) {
    if (key.size() > kLongestKey) key.resize(kLongestKey);
    return key;
}

std::u16string Number(std::uint32_t value) { return Utf8StringToWide(std::to_string(value)); }

}  // namespace zat_db_interface_detail

ZatInterface* CreateZatDBInterface() { return new ZatDBInterface(); }

std::u16string ResultRowCountKey(std::uint32_t result) {
    using namespace zat_db_interface_detail;
    return Cut(u"Result[" + Number(result) + u"].RowCount");
}

std::u16string ResultRowKey(std::uint32_t result, std::uint32_t row, const char16_t* column) {
    using namespace zat_db_interface_detail;
    std::u16string key = u"Result[" + Number(result) + u"].Row[" + Number(row) + u"]";
    if (column) key += u"." + std::u16string(column);
    return Cut(std::move(key));
}

std::u16string ResultCountKey() { return u"Result.Count"; }

std::u16string LastKeyComponent(const std::u16string& key) {
    const std::size_t dot = key.rfind(u'.');
    return dot == std::u16string::npos ? key : key.substr(dot + 1);
}
