// UI argument values as a movie hands them over, read by every kind that
// reads itself from the UI (fromGFx) and written back (toGFx). The input is
// a value tree in the byte form of game_message_fuzz_seeds_testutil.h.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/core/ui/ui_value.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/message_event.h"

namespace {

constexpr int kMaxTreeDepth = 8;

class UiTreeReader {
public:
    UiTreeReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // The next value; undefined once the bytes run out or too deep.
    ui::KitValue Read(int depth) {
        ui::KitValue value;
        std::uint8_t tag = 0;
        if (depth > kMaxTreeDepth || !Byte(tag)) return value;
        switch (tag % 8) {
            case 1:
                return ui::KitValue::MakeNull();
            case 2: {
                std::uint8_t b = 0;
                Byte(b);
                value.SetBool((b & 1) != 0);
                return value;
            }
            case 3: {
                std::uint64_t bits = 0;
                for (int i = 0; i < 8; ++i) {
                    std::uint8_t b = 0;
                    Byte(b);
                    bits |= static_cast<std::uint64_t>(b) << (8 * i);
                }
                double number = 0.0;
                std::memcpy(&number, &bits, sizeof number);
                value.SetNumber(number);
                return value;
            }
            case 4:
                value.SetString(Text());
                return value;
            case 5: {
                std::uint8_t length = 0;
                Byte(length);
                std::u16string text;
                for (std::uint8_t i = 0; i < length && m_pos + 2 <= m_size; ++i, m_pos += 2)
                    text.push_back(static_cast<char16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8)));
                value.SetWString(text);
                return value;
            }
            case 6: {
                value = ui::KitValue::MakeObject();
                std::uint8_t count = 0;
                Byte(count);
                for (std::uint8_t i = 0; i < count && m_pos < m_size; ++i) {
                    const std::string name = Text();
                    value.SetMember(name, Read(depth + 1));
                }
                return value;
            }
            case 7: {
                value = ui::KitValue::MakeArray();
                std::uint8_t count = 0;
                Byte(count);
                for (std::uint8_t i = 0; i < count && m_pos < m_size; ++i) value.PushBack(Read(depth + 1));
                return value;
            }
            default:
                return value;
        }
    }

private:
    bool Byte(std::uint8_t& out) {
        if (m_pos >= m_size) return false;
        out = m_data[m_pos++];
        return true;
    }

    std::string Text() {
        std::uint8_t length = 0;
        Byte(length);
        const std::size_t n = length <= m_size - m_pos ? length : m_size - m_pos;
        std::string text(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return text;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The kinds that read themselves from the UI. Pending kinds are among them:
// those whose fields are not entered read nothing, and those whose wire order
// alone is held back read their fields.
const std::vector<GameMessageDescriptor*>& UiReadingKinds() {
    static const std::vector<GameMessageDescriptor*> kinds = [] {
        std::vector<GameMessageDescriptor*> found;
        for (GameMessageDescriptor* descriptor : GameMessageRegistry::Get().IdTable())
            if (descriptor != nullptr && descriptor->GetFlags().Has(GameMessageFlags::kFromGFx))
                found.push_back(descriptor);
        return found;
    }();
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UiTreeReader reader(data, size);
    UIValue source(nullptr);
    source.Kit() = reader.Read(0);
    for (GameMessageDescriptor* descriptor : UiReadingKinds()) {
        std::unique_ptr<MessageEventBase> event(descriptor->Create(0));
        if (!event) continue;
        event->GetGameMessage().fromGFx(source);
        UIValue target(nullptr);
        event->GetGameMessage().toGFx(target);
    }
    return 0;
}
