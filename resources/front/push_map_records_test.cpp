#include "resources/front/push_map_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/main/ref_ptr.h"
#include "resources/front/resources_testutil.h"

namespace {

using resources_test::ScratchFolder;

class PushMapRecordTest : public ::testing::Test {
protected:
    ScratchFolder m_folder;
};

TEST_F(PushMapRecordTest, RecordHoldsSizesPathWithItsNulAndTheData) {
    m_folder.WriteFile("lvl.lvl", resources_test::NoisyBytes(300, 3));
    std::vector<NiRefPtr<OutgoingFileBlob>> files;
    ASSERT_TRUE(PushMap_GetPacketData(m_folder.Wide("lvl.lvl"), files));
    ASSERT_EQ(files.size(), 1u);
    const OutgoingFileBlob& file = *files[0];
    const std::size_t nameSize = (file.PathLength() + 1) * 2;
    ASSERT_EQ(PushMapRecordSize(file), nameSize + file.Size() + 8);

    std::vector<std::uint8_t> record(PushMapRecordSize(file) + 4, 0xCD);
    EXPECT_EQ(WritePushMapRecord(record.data(), file), record.size() - 4);
    EXPECT_EQ(record[0] | record[1] << 8, static_cast<int>(nameSize));
    EXPECT_EQ(record[4] | record[5] << 8 | record[6] << 16, static_cast<int>(file.Size()));
    EXPECT_EQ(record[8], static_cast<std::uint8_t>(file.Path()[0]));
    EXPECT_EQ(record[8 + nameSize - 2], 0);
    EXPECT_EQ(record[8 + nameSize - 1], 0);
    EXPECT_TRUE(std::equal(file.Data(), file.Data() + file.Size(), record.begin() + 8 + nameSize));
    EXPECT_EQ(record[record.size() - 4], 0xCD);  // nothing written past the record
}

TEST_F(PushMapRecordTest, RecordOfAFileWithoutDataHoldsThePathAlone) {
    // A blob whose load failed keeps its 10-character path: 22 + 0 + 8.
    OutgoingFileBlob missing(u"nofile.lvl");
    EXPECT_EQ(missing.PathLength(), 10u);
    EXPECT_EQ(PushMapRecordSize(missing), 30u);
    std::vector<std::uint8_t> record(30);
    EXPECT_EQ(WritePushMapRecord(record.data(), missing), 30u);
    EXPECT_EQ(record[4], 0);
}

TEST_F(PushMapRecordTest, MissingFileIsRefused) {
    std::vector<NiRefPtr<OutgoingFileBlob>> files;
    EXPECT_FALSE(PushMap_GetPacketData(m_folder.Wide("absent.lvl"), files));
    EXPECT_TRUE(files.empty());
}

}  // namespace
