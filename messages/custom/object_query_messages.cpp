#include "messages/custom/object_query_messages.h"

#include "messages/message_event.h"

MsgId619::~MsgId619() = default;
MessageEvent<MsgId619>* MsgId619::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId619>::Create(target);
}

MsgId940::~MsgId940() = default;
MessageEvent<MsgId940>* MsgId940::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId940>::Create(target);
}

MsgId1679::~MsgId1679() = default;
MessageEvent<MsgId1679>* MsgId1679::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId1679>::Create(target);
}

MsgId1680::~MsgId1680() = default;
MessageEvent<MsgId1680>* MsgId1680::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId1680>::Create(target);
}

MsgId1639::~MsgId1639() = default;
MessageEvent<MsgId1639>* MsgId1639::CreateEvent(std::uint64_t target) {
    return MessageEvent<MsgId1639>::Create(target);
}
