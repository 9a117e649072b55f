#include "resources/front/checksum_document.h"

#include <rapidxml/rapidxml.hpp>

#include <vector>

bool HexDigitValue(char character, std::uint8_t& value) {
    if (character >= '0' && character <= '9') {
        value = static_cast<std::uint8_t>(character - '0');
    } else if (character >= 'a' && character <= 'f') {
        value = static_cast<std::uint8_t>(character - 'a' + 10);
    } else if (character >= 'A' && character <= 'F') {
        value = static_cast<std::uint8_t>(character - 'A' + 10);
    } else {
        return false;
    }
    return true;
}

ChecksumRecord ReadChecksum(const std::string& text) {
    ChecksumRecord record;
    std::vector<char> document(text.begin(), text.end());
    document.push_back('\0');
    rapidxml::xml_document<> xml;
    try {
        xml.parse<0>(document.data());
    } catch (const rapidxml::parse_error&) {
        return record;
    }
    const rapidxml::xml_node<>* root = xml.first_node("Checksum");
    if (!root) return record;
    bool digestValid = false;
    if (const rapidxml::xml_node<>* md5 = root->first_node("MD5"); md5 && md5->value_size() == 32) {
        digestValid = true;
        for (std::size_t i = 0; i < 16 && digestValid; ++i) {
            std::uint8_t high = 0;
            std::uint8_t low = 0;
            digestValid =
                HexDigitValue(md5->value()[2 * i], high) && HexDigitValue(md5->value()[2 * i + 1], low);
            record.md5[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
    }
    bool sizeValid = false;
    if (const rapidxml::xml_node<>* size = root->first_node("Filesize"); size && size->value_size() > 0) {
        sizeValid = true;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size->value_size() && size->value()[i] >= '0' && size->value()[i] <= '9';
             ++i) {
            value = value * 10 + static_cast<std::uint32_t>(size->value()[i] - '0');
        }
        record.fileSize = value;
    }
    record.valid = digestValid && sizeValid;
    if (!digestValid) record.md5 = {};
    return record;
}
