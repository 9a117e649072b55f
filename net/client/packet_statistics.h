#pragma once
// The traffic display's record of game packets: per direction a list of
// recent packets (name, size, time) trimmed to a window and to the lines
// the display holds, and per-name totals of count and bytes. Off until
// switched on; main thread only.
#include <cstdint>
#include <list>
#include <string>

#include "client/core/net/packet_record.h"

namespace zatnet {

class PacketStatistics {
public:
    // Names game messages (WORLD 5, CLIENT 12) by the message id at offset 15;
    // installed by the code that knows the game messages. Without it they are
    // named "unknown msg name".
    using GameMessageNamer = std::u16string (*)(std::uint32_t messageId);
    static void SetGameMessageNamer(GameMessageNamer namer);

    // Records a packet (from its connection type on) when recording is on.
    void DescribePacket(const std::uint8_t* packet, bool outgoing, std::uint32_t length);
    // At most every 200 ms: drops records older than the window and the
    // oldest beyond the display's line count (asked of the render interface).
    void Trim();
    void Clear(bool outgoing, bool incoming);
    // Changing either value clears everything first.
    void SetRecording(bool recording, bool namesOff);

    bool Recording() const { return recording_; }
    const std::list<PacketRecord>& Records(bool outgoing) const {
        return outgoing ? outRecords_ : inRecords_;
    }
    const std::list<PacketTotals>& Totals(bool outgoing) const { return outgoing ? outTotals_ : inTotals_; }

    static constexpr std::uint32_t kWindowMs = 12000;
    static constexpr std::uint32_t kTrimIntervalMs = 200;

private:
    std::u16string NameOf(const std::uint8_t* packet, std::uint32_t length) const;

    bool recording_ = false;
    bool namesOff_ = false;
    bool trimmedOnce_ = false;
    std::uint32_t lastTrim_ = 0;
    std::list<PacketRecord> outRecords_, inRecords_;
    std::list<PacketTotals> outTotals_, inTotals_;
};

}  // namespace zatnet
