#include "resources/front/locale_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleCodesTest, CodesGiveIdentifiersAndLanguageNames) {
    struct Row {
        std::u16string code;
        std::uint32_t lcid;
        std::u16string name;
    };
    const Row rows[] = {
        {u"en_us", 1033, u"default"},    {u"en_gb", 2057, u"default"},    {u"DE_DE", 1031, u"german"},
        {u"de_DE", 1031, u"german"},     {u"fr_fr", 1036, u"french"},     {u"fr_ca", 3084, u"french"},
        {u"fr_be", 1036, u"french"},     {u"es_es", 1034, u"spanish"},    {u"es_mx", 2058, u"spanish"},
        {u"it_it", 1040, u"italian"},    {u"nl_nl", 1048, u"dutch"},      {u"pt_pt", 2070, u"portuguese"},
        {u"pt_br", 1046, u"portuguese"}, {u"pt_xx", 2070, u"portuguese"}, {u"sv_se", 1053, u"swedish"},
        {u"da_dk", 1030, u"danish"},     {u"nb_no", 1044, u"norwegian"},  {u"ja_jp", 1033, u"default"},
        {u"", 1033, u"default"},         {u"d", 1033, u"default"},        {u"DE", 1031, u"german"},
        {u"en_au", 1033, u"default"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LocaleCodeToLcid(row.code), row.lcid);
        std::u16string name = u"old";
        EXPECT_EQ(&LanguageNameForLocale(name, row.code), &name);
        EXPECT_EQ(name, row.name);
    }
}

TEST(LocaleCodesTest, TableHasFourteenCodesInSearchOrder) {
    EXPECT_EQ(kLocaleCodes.size(), 14u);
    EXPECT_EQ(std::u16string(kLocaleCodes[0].code), u"en_us");
    EXPECT_EQ(std::u16string(kLocaleCodes[13].code), u"pt_br");
}

}  // namespace
