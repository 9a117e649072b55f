#pragma once
// A UI value as a named member in AMF3: how a UI value object travels inside
// a game message.
#include <string_view>

#include "client/core/ui/ui_value.h"
#include "platform/ui/amf3_writer.h"

// Writes the name as an AMF3 text, then the value. False when the writer has
// failed (see platform/ui/amf3_writer.h).
bool WriteUIValueNamedMember(ui::Amf3Writer& writer, std::string_view name, const UIValue& value);
