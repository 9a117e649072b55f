#include "messages/message_event.h"

MessageEventBase::~MessageEventBase() = default;
