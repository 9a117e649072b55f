// Request 11013: a whole file read into a counted buffer.
#include <gtest/gtest.h>

#include <string>

#include "client/core/log/log_capture_testutil.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/fdb/file_buffer.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/resources_testutil.h"

namespace {

std::string PathIn(const resources_test::ScratchFolder& folder, const std::string& name) {
    return NarrowWideString(win::WindowsPath((folder.Path() / name).string()));
}

TEST(ResMgrLoadFile, AnswersAFileBufferWithANulAfterTheData) {
    resources_test::ScratchFolder folder;
    folder.WriteFile("data.bin", std::string("ab\0c", 4));
    ZatResMgr2Interface resmgr;
    ResMgrLoadFileMessage request;
    request.m_filePath = PathIn(folder, "data.bin");
    ASSERT_TRUE(resmgr.HandleMessage(&request));
    auto* buffer = dynamic_cast<FileBuffer*>(request.m_data.Get());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->size, 4u);
    EXPECT_EQ(std::string(buffer->bytes.begin(), buffer->bytes.end()), std::string("ab\0c\0", 5));
}

TEST(ResMgrLoadFile, MissingAndEmptyFilesAnswerNoData) {
    LoggerCapture log;
    resources_test::ScratchFolder folder;
    folder.WriteFile("empty.bin", "");
    ZatResMgr2Interface resmgr;
    for (const char* name : {"empty.bin", "missing.bin"}) {
        ResMgrLoadFileMessage request;
        request.m_filePath = PathIn(folder, name);
        EXPECT_TRUE(resmgr.HandleMessage(&request));
        EXPECT_EQ(request.m_data.Get(), nullptr) << name;
    }
}

}  // namespace
