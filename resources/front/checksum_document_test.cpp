// The checksum document beside downloaded files.
#include <gtest/gtest.h>

#include <string>

#include "resources/front/checksum_document.h"

namespace {

std::string Document(const std::string& md5, const std::string& size) {
    return "<Checksum><MD5>" + md5 + "</MD5><Filesize>" + size + "</Filesize></Checksum>";
}

TEST(ChecksumDocumentTest, AWellFormedDocument) {
    const ChecksumRecord record = ReadChecksum(Document("0123456789abcdefABCDEF0123456789", "1234"));
    EXPECT_TRUE(record.valid);
    EXPECT_EQ(record.fileSize, 1234u);
    EXPECT_EQ(record.md5[0], 0x01);
    EXPECT_EQ(record.md5[7], 0xef);
    EXPECT_EQ(record.md5[8], 0xAB);
    EXPECT_EQ(record.md5[15], 0x89);
}

TEST(ChecksumDocumentTest, MalformedDocumentsAreInvalid) {
    const std::string digest = "0123456789abcdef0123456789abcdef";
    const std::string cases[] = {Document(digest.substr(1), "5"),
                                 Document(digest + "0", "5"),
                                 Document("g" + digest.substr(1), "5"),
                                 Document(digest, ""),
                                 "<Checksum><MD5>" + digest + "</MD5></Checksum>",
                                 "<Other/>",
                                 "<Checksum>",
                                 ""};
    for (const std::string& text : cases) EXPECT_FALSE(ReadChecksum(text).valid) << text;
    std::uint8_t value = 0;
    EXPECT_FALSE(HexDigitValue('g', value));
    EXPECT_TRUE(HexDigitValue('F', value));
    EXPECT_EQ(value, 15);
}

}  // namespace
