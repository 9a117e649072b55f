// The committed seeds of the mail fuzz target and the social packets of the
// packet-dispatch target, made by the test writers of the mail bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "net/mail/mail_testutil.h"
#include "net/packets/game_packet.h"
#include "platform/fuzz_seeds_testutil.h"

namespace zatnet {
namespace {

using namespace mailtest;

std::vector<std::vector<std::uint8_t>> MailSeeds() {
    EntrySpec localized;
    localized.localized = 1;
    localized.body =
        u"Item\x1D"
        u"7:Brick\x1F"
        u"MAIL_KEY";
    EntrySpec withItem;
    withItem.attachmentKot = 4;
    withItem.attachmentId = 9;
    AuctionSpec gone;
    gone.endTime = -1;
    return {
        ListBody({localized, withItem}),
        ListBody({withItem}, 0, 3),
        ResultBody(6, 0, 1),
        ResultBody(8, 0, 1),
        ResultBody(1, 5, 0, 8),
        ResultBody(10, 0, 1),
        ResultBody(15, 1, 1, 24),
        ResultBody(19, 3, 1, 24),
        ResultBody(13, 2, 0),
        NoticeBody(0, 0, 3),
        NoticeBody(4, 77, 0),
        AuctionListBody(true, 1, 2, {AuctionSpec{}, gone}),
        AuctionListBody(false, 0, 0, {AuctionSpec{}}),
    };
}

// A CLIENT packet from the world server (sender byte 2), from its connection type.
std::vector<std::uint8_t> SocialSeed(std::uint32_t id, std::size_t length) {
    std::vector<std::uint8_t> seed(1 + length, 0);
    seed[0] = 2;
    WriteGameHeader(seed.data() + 1, CLIENT, id);
    for (std::size_t i = 8; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 'a');
    return seed;
}

TEST(MailFuzzSeeds, CommittedSeedsAreTheWritersOutput) {
    const std::filesystem::path source(ZAT_SOURCE_DIR);
    fuzzseeds::ExpectCommittedSeeds(source / "net/mail/mail_packet_fuzz_corpus", MailSeeds());
    const std::filesystem::path dispatch = source / "net/client/packet_dispatch_fuzz_corpus";
    const std::pair<std::uint32_t, std::size_t> social[] = {
        {27, 74}, {28, 93}, {29, 74}, {31, 84}, {32, 82}, {33, 74}, {35, 81}, {36, 74},       {37, 40},
        {39, 90}, {40, 74}, {41, 74}, {42, 30}, {43, 91}, {44, 90}, {45, 91}, {47, 130 + 84}, {54, 150},
    };
    for (const auto& [id, length] : social)
        fuzzseeds::ExpectCommittedSeed(dispatch, "client" + std::to_string(id) + "_social",
                                       SocialSeed(id, length));
    std::vector<std::uint8_t> mail = AsClientPacket(ListBody({EntrySpec{}}));
    mail.insert(mail.begin(), 2);
    fuzzseeds::ExpectCommittedSeed(dispatch, "client49_mail", mail);
}

}  // namespace
}  // namespace zatnet
