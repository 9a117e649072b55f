#include "client/core/ui/ui_value_amf3.h"

bool WriteUIValueNamedMember(ui::Amf3Writer& writer, std::string_view name, const UIValue& value) {
    ui::Amf3WriteString(writer, name);
    return ui::Amf3WriteValue(writer, value.Kit());
}
