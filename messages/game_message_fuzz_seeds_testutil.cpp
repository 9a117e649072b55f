#include "messages/game_message_fuzz_seeds_testutil.h"

#include <cstring>
#include <memory>
#include <string>

#include "client/core/namevalue/namevalue.h"
#include "client/core/ui/ui_value.h"
#include "engine/main/ni_point3.h"
#include "messages/custom/msg_id1197.h"
#include "messages/custom/msg_id1306.h"
#include "messages/game_message_containers.h"
#include "messages/game_message_descriptor.h"
#include "messages/game_message_registry.h"
#include "messages/game_messages.h"
#include "messages/message_event.h"
#include "platform/net/bit_stream.h"
#include "platform/ui/kit_value.h"

namespace {

void EncodeKit(const ui::KitValue& value, std::vector<std::uint8_t>& out) {
    switch (value.GetType()) {
        case ui::ValueType::Undefined:
            out.push_back(0);
            return;
        case ui::ValueType::Null:
            out.push_back(1);
            return;
        case ui::ValueType::Boolean:
            out.push_back(2);
            out.push_back(value.GetBool() ? 1 : 0);
            return;
        case ui::ValueType::Number: {
            out.push_back(3);
            const double number = value.GetNumber();
            std::uint64_t bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
            return;
        }
        case ui::ValueType::String: {
            const std::string& text = value.GetString();
            const std::size_t length = text.size() > 255 ? 255 : text.size();
            out.push_back(4);
            out.push_back(static_cast<std::uint8_t>(length));
            out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
            return;
        }
        case ui::ValueType::WideString: {
            const std::u16string& text = value.GetWString();
            const std::size_t length = text.size() > 255 ? 255 : text.size();
            out.push_back(5);
            out.push_back(static_cast<std::uint8_t>(length));
            for (std::size_t i = 0; i < length; ++i) {
                out.push_back(static_cast<std::uint8_t>(text[i] & 0xff));
                out.push_back(static_cast<std::uint8_t>(text[i] >> 8));
            }
            return;
        }
        case ui::ValueType::Object:
        case ui::ValueType::DisplayObject: {
            out.push_back(6);
            const ui::KitObjectData* data = value.Payload();
            const std::size_t count = data ? (data->members.size() > 255 ? 255 : data->members.size()) : 0;
            out.push_back(static_cast<std::uint8_t>(count));
            std::size_t n = 0;
            for (const auto& [name, member] : data ? data->members : decltype(data->members){}) {
                if (n++ == count) break;
                const std::size_t length = name.size() > 255 ? 255 : name.size();
                out.push_back(static_cast<std::uint8_t>(length));
                out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
                EncodeKit(member, out);
            }
            return;
        }
        case ui::ValueType::Array: {
            out.push_back(7);
            const std::uint32_t size = value.GetArraySize();
            const std::uint32_t count = size > 255 ? 255 : size;
            out.push_back(static_cast<std::uint8_t>(count));
            for (std::uint32_t i = 0; i < count; ++i) {
                ui::KitValue element;
                value.GetElement(i, &element);
                EncodeKit(element, out);
            }
            return;
        }
    }
    out.push_back(0);
}

// Runs f on a new message of every kind that the registry holds and that
// the predicate accepts, in id order. Kinds without a wire codec (pending)
// are left out unless `withPending` (their UI forms work once their fields
// are entered, even while their wire order is held back).
template <class Pred, class Fn>
void ForEachKind(Pred accept, Fn f, bool withPending = false) {
    for (GameMessageDescriptor* descriptor : GameMessageRegistry::Get().IdTable()) {
        if (descriptor == nullptr || (descriptor->IsPending() && !withPending) ||
            !accept(descriptor->GetFlags()))
            continue;
        std::unique_ptr<MessageEventBase> event(descriptor->Create(0));
        if (event) f(descriptor->GetID(), event->GetGameMessage());
    }
}

}  // namespace

void EncodeUiValueTree(const UIValue& value, std::vector<std::uint8_t>& out) { EncodeKit(value.Kit(), out); }

std::vector<std::vector<std::uint8_t>> GameMessageBodyFuzzSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    auto add = [&seeds](std::uint32_t id, const GameMessage& message) {
        net::BitStream stream;
        message.Serialize(stream);
        std::vector<std::uint8_t> seed = {static_cast<std::uint8_t>(id & 0xff),
                                          static_cast<std::uint8_t>(id >> 8)};
        const std::vector<std::uint8_t> body = stream.Bytes();
        seed.insert(seed.end(), body.begin(), body.end());
        seeds.push_back(seed);
    };
    ForEachKind([](GameMessageFlags flags) { return flags.Has(GameMessageFlags::kUnserialize); }, add);
    // A few bodies with values away from the defaults.
    MsgUnEquipInventory unequip;
    unequip.itemtounequip = 0x1122334455667788ull;
    unequip.replacementObjectID = 5;
    unequip.bOutSuccess = true;
    add(MsgUnEquipInventory::kId, unequip);
    MsgPlayTkAudioEmitter audio;
    audio.m_TkAudioEventGUID = "{guid}";
    audio.m_TkAudioEmitterID = 9;
    add(MsgPlayTkAudioEmitter::kId, audio);
    MsgResponseSmashPlayer smash;
    smash.response = SmashPlayerResponse::DEAD;
    add(MsgResponseSmashPlayer::kId, smash);
    MsgId1306 pairs;
    pairs.newIDs = {1, 0x8000000000000000ull};
    pairs.oldIDs = {2, 3};
    add(MsgId1306::kId, pairs);
    MsgId1197 list;
    list.param1 = {-1, 7};
    list.param2 = true;
    add(MsgId1197::kId, list);
    MsgId913 flagMap;
    flagMap.param2[0x8000000000000000ull] = true;
    flagMap.param2[4] = false;
    add(MsgId913::kId, flagMap);
    MsgModularBuildFinish modules;
    modules.moduleTemplateIDs = {3, 4, 5};
    add(MsgModularBuildFinish::kId, modules);
    MsgControlBehaviors behaviors;
    behaviors.args.Kit() = ui::KitValue::MakeObject();
    ui::KitValue text;
    text.SetString("run");
    behaviors.args.Kit().SetMember("text", text);
    behaviors.args.Kit().SetMember("again", text);  // the text written as a reference
    behaviors.command = "run";
    add(MsgControlBehaviors::kId, behaviors);
    MsgId255 appended;
    appended.param3 = {1, 2, 3};
    add(MsgId255::kId, appended);
    MsgPreloadAnimation preload;
    preload.userData.SetInt32(u"a", 1);
    preload.animationID = u"idle";
    add(MsgPreloadAnimation::kId, preload);
    // Counts that no body can hold, over a few bytes.
    for (std::uint32_t id : {MsgId1306::kId, MsgId1197::kId}) {
        for (std::uint32_t count : {0xffffffffu, 1u << 26, (1u << 26) + 1u}) {
            std::vector<std::uint8_t> seed = {static_cast<std::uint8_t>(id & 0xff),
                                              static_cast<std::uint8_t>(id >> 8)};
            for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
            seed.insert(seed.end(), {0x11, 0x22, 0x33, 0x44, 0x55});
            seeds.push_back(seed);
        }
    }
    return seeds;
}

std::vector<std::vector<std::uint8_t>> GameMessageUiFuzzSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    auto add = [&seeds](std::uint32_t, const GameMessage& message) {
        UIValue value(nullptr);
        message.toGFx(value);
        if (value.GetType() == ui::ValueType::Undefined) return;  // nothing written
        std::vector<std::uint8_t> seed;
        EncodeUiValueTree(value, seed);
        seeds.push_back(seed);
    };
    ForEachKind([](GameMessageFlags flags) { return flags.Has(GameMessageFlags::kToGFx); }, add, true);
    MsgGetSelectedPotentialInteraction interaction;
    interaction.interaction = 0x8000000000000001ull;
    interaction.interactionPos = NiPoint3(1.5f, -2.0f, 3.0f);
    add(0, interaction);
    MsgGetEquippedItems equipped;
    equipped.equippedList[u"hair"] = 42;
    add(0, equipped);
    return seeds;
}

std::vector<std::vector<std::uint8_t>> GameMessageContainerFuzzSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    auto add = [&seeds](std::uint8_t selector, const net::BitStream& stream) {
        std::vector<std::uint8_t> seed = {selector};
        const std::vector<std::uint8_t> body = stream.Bytes();
        seed.insert(seed.end(), body.begin(), body.end());
        seeds.push_back(seed);
    };
    for (unsigned countBits : {8u, 32u}) {
        const std::uint8_t wide = countBits == 32 ? 0x80 : 0;
        net::BitStream u32s, ids, points, texts, wide_texts, idSet, u16Set, map;
        WireWriteU32List(u32s, {1, 2, 0xffffffffu}, countBits);
        WireWriteObjectIdList(ids, {0x8000000000000001ull, 7}, countBits);
        WireWriteVectorList(points, {NiPoint3(1, 2, 3)}, countBits);
        WireWriteStringList(texts, {"a", "", "bcd"}, countBits);
        WireWriteWStringList(wide_texts, {u"x", u"\u00e4"}, countBits);
        WireWriteObjectIdSet(idSet, {3, 1}, countBits);
        WireWriteU16Set(u16Set, {65535, 0}, countBits);
        WireWriteWStringObjectIdMap(map, {{u"hat", 5}, {u"shoe", 6}}, countBits);
        add(static_cast<std::uint8_t>(wide | 0), u32s);
        add(static_cast<std::uint8_t>(wide | 1), ids);
        add(static_cast<std::uint8_t>(wide | 2), points);
        add(static_cast<std::uint8_t>(wide | 3), texts);
        add(static_cast<std::uint8_t>(wide | 4), wide_texts);
        add(static_cast<std::uint8_t>(wide | 5), idSet);
        add(static_cast<std::uint8_t>(wide | 6), u16Set);
        add(static_cast<std::uint8_t>(wide | 7), map);
        net::BitStream flags, kots;
        WireWriteU64BoolMap(flags, {{0x8000000000000000ull, true}, {2, false}}, countBits);
        WireWriteKotList(kots, {-1, 6, 7}, countBits);
        add(static_cast<std::uint8_t>(wide | 8), flags);
        add(static_cast<std::uint8_t>(wide | 9), kots);
        net::BitStream checked;
        WireWriteI64ListChecked(checked, {-1, 0x7fffffffffffffffll}, countBits);
        add(static_cast<std::uint8_t>(wide | 10), checked);
    }
    return seeds;
}
