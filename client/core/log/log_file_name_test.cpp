#include "client/core/log/log_file_name.h"

#include <gtest/gtest.h>

#include "client/core/util/text_convert.h"

namespace log_file_name_test {

win::SYSTEMTIME Time(int year, int month, int day, int hour, int minute, int second) {
    win::SYSTEMTIME t;
    t.wYear = static_cast<std::uint16_t>(year);
    t.wMonth = static_cast<std::uint16_t>(month);
    t.wDay = static_cast<std::uint16_t>(day);
    t.wHour = static_cast<std::uint16_t>(hour);
    t.wMinute = static_cast<std::uint16_t>(minute);
    t.wSecond = static_cast<std::uint16_t>(second);
    return t;
}

}  // namespace log_file_name_test

TEST(LogFileName, NameForFolderOrFilePath) {
    const win::SYSTEMTIME december = log_file_name_test::Time(2026, 12, 16, 11, 46, 10);
    const win::SYSTEMTIME morning = log_file_name_test::Time(2009, 3, 5, 7, 8, 9);
    const struct {
        const char16_t* path;
        win::SYSTEMTIME time;
        const char16_t* program;
        std::uint32_t processId;
        const char16_t* expected;
    } cases[] = {
        {u"C:/Logs", december, u"client", 1234, u"C:\\Logs\\log_client_12-16-26_11-46-10__1234.log"},
        {u"C:/Logs/", december, u"client", 1234, u"C:\\Logs\\log_client_12-16-26_11-46-10__1234.log"},
        {u"C:\\Logs\\", december, u"client", 1234, u"C:\\Logs\\log_client_12-16-26_11-46-10__1234.log"},
        {u"/home/me/Log Files", morning, u"zentu", 7,
         u"\\home\\me\\Log Files\\log_zentu_03-05-09_07-08-09__7.log"},
        {u"C:/Logs", december, u"client", 0, u"C:\\Logs\\log_client_12-16-26_11-46-10.log"},
        {u"C:/Logs", december, u"", 1, u"C:\\Logs\\log__12-16-26_11-46-10__1.log"},
        {u"x.log", december, u"client", 1, u"x.log"},
        {u"a/b.log", december, u"client", 1, u"a/b.log"},  // a file path stays as given
        {u"x.LOG", december, u"client", 1, u"x.LOG\\log_client_12-16-26_11-46-10__1.log"},
        {u"x.log.old", december, u"client", 1, u"x.log.old\\log_client_12-16-26_11-46-10__1.log"},
        {u"a.log/b", december, u"c", 1, u"a.log\\b\\log_c_12-16-26_11-46-10__1.log"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogFileNameForPath(c.path, c.time, c.program, c.processId), c.expected)
            << WideToUtf8(c.path);
    }
}

TEST(LogFileName, LongNamesAreCutTo259Characters) {
    const win::SYSTEMTIME t = log_file_name_test::Time(2026, 1, 2, 3, 4, 5);
    const std::u16string folder(300, u'f');
    const std::u16string name = LogFileNameForPath(folder, t, u"client", 1);
    EXPECT_EQ(name, std::u16string(259, u'f'));

    // A pair that would straddle the cut goes whole.
    std::u16string withPair(258, u'f');
    withPair += u"\U0001F600.log";  // ends in ".log": the path is the name
    EXPECT_EQ(LogFileNameForPath(withPair, t, u"client", 1), std::u16string(258, u'f'));

    const std::u16string exact = std::u16string(255, u'g') + u".log";
    EXPECT_EQ(LogFileNameForPath(exact, t, u"client", 1), exact);
}
