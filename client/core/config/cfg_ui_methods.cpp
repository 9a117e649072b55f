// The configuration methods that the UI movies call by name: they translate
// between UI values and the typed entries of the settings stores, and hand
// the reload, save and preset actions to the interface's own requests.
#include <cstdint>
#include <string>

#include "client/core/config/zat_cfg_interface.h"
#include "client/core/interface/interface_manager.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/namevalue/namevalue_number_text.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/ui/ui_callback.h"
#include "client/core/ui/ui_value.h"
#include "client/core/util/number_clamp.h"
#include "client/core/util/text_convert.h"

namespace {

using UIMethod = void (ZatCFGInterface::*)(const UIValue&, UIValue&);

template <UIMethod Method>
void CallCfgUIMethod(void* object, const UIValue& args, UIValue& result) {
    (static_cast<ZatCFGInterface*>(object)->*Method)(args, result);
}

struct CfgUIMethodRow {
    const char* name;
    UICallback::Function function;
};

// In registration order.
constexpr CfgUIMethodRow kCfgUIMethods[] = {
    {"SetCFGValue", CallCfgUIMethod<&ZatCFGInterface::SetCFGValue>},
    {"GetCFGValue", CallCfgUIMethod<&ZatCFGInterface::GetCFGValue>},
    {"GetConfigPaths", CallCfgUIMethod<&ZatCFGInterface::GetConfigPaths>},
    {"GetValidResolutions", CallCfgUIMethod<&ZatCFGInterface::GetValidResolutions>},
    {"ForceLoadConfigs", CallCfgUIMethod<&ZatCFGInterface::ForceLoadConfigs>},
    {"ForceMinSpecSettings", CallCfgUIMethod<&ZatCFGInterface::ForceMinSpecSettings>},
    {"ForceMidSpecSettings", CallCfgUIMethod<&ZatCFGInterface::ForceMidSpecSettings>},
    {"ForceHighSpecSettings", CallCfgUIMethod<&ZatCFGInterface::ForceHighSpecSettings>},
    {"ForceSaveConfigs", CallCfgUIMethod<&ZatCFGInterface::ForceSaveConfigs>},
    {"GetDesktopResolution", CallCfgUIMethod<&ZatCFGInterface::GetDesktopResolution>},
};

bool SendEachUIMethod(ZatCFGInterface* self, std::uint32_t id) {
    for (const CfgUIMethodRow& row : kCfgUIMethods) {
        UIRequest14126 request(id, row.name, UICallback{self, row.function});
        ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_UI, &request);
        if (!request.m_answer) return false;
    }
    return true;
}

UIValue MemberOf(const UIValue& object, const char* name) {
    UIValue member(object.Movie());
    object.GetMember(name, &member);
    return member;
}

void SetResultMember(UIValue& result, const char* name, const UIValue& value) {
    result.SetMember(name, value);
}

void SetResultBool(UIValue& result, const char* name, bool value) {
    UIValue v(result.Movie());
    v.SetBool(value);
    SetResultMember(result, name, v);
}

void SetResultNumber(UIValue& result, const char* name, double value) {
    UIValue v(result.Movie());
    v.SetNumber(value);
    SetResultMember(result, name, v);
}

void SetResultString(UIValue& result, const char* name, const std::string& value) {
    UIValue v(result.Movie());
    v.SetString(value.c_str());
    SetResultMember(result, name, v);
}

// Unsigned settings keep the low bits of a 64-bit truncation, as the UI has
// always sent them (-1 gives the largest value); numbers beyond 64 bits,
// infinities and NaN are held to the type's range instead.
// For 32 bits the held 64-bit limits already keep the right low bits.
std::uint32_t UIUnsigned32(double value) {
    return static_cast<std::uint32_t>(SaturatingTruncateToInt64(value));
}

std::uint64_t UIUnsigned64(double value) {
    constexpr double kTwoPow63 = 9223372036854775808.0;
    if (value > -kTwoPow63 && value < kTwoPow63)
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    return SaturatingTruncateToUInt64(value);
}

}  // namespace

bool ZatCFGInterface::RegisterUIMethods() { return SendEachUIMethod(this, 14126); }

bool ZatCFGInterface::UnregisterUIMethods() { return SendEachUIMethod(this, 14127); }

void ZatCFGInterface::SetCFGValue(const UIValue& args, UIValue& result) {
    const bool characterSpecific = MemberOf(args, "characterSpecific").GetBool();
    const std::u16string name = Utf8ToWide(MemberOf(args, "name").GetString());
    const bool isNew = MemberOf(args, "isNew").GetBool();

    CFGSetValueRequest request;
    request.m_addNew = true;
    request.m_characterSpecific = characterSpecific;
    request.m_bootOnly = false;

    const std::int32_t type = isNew ? SaturatingTruncateToInt32(MemberOf(args, "type").GetNumber())
                                    : m_userStore.GetTypeCode(name.c_str());
    const bool accepted = (type >= 0 && type <= 9) || type == 13;
    const UIValue value = MemberOf(args, "value");
    const char16_t* key = name.c_str();
    NameValue& values = request.m_values;
    if (accepted) {
        switch (type) {
            case 0:
                values.SetWString(key, Utf8ToWide(value.GetString()));
                break;
            case 13:
                values.SetString(key, value.GetString());
                break;
            case 1:
            case 2:
                values.SetInt32(key, SaturatingTruncateToInt32(value.GetNumber()));
                break;
            case 3:
                values.SetFloat(key, RoundToFloat(value.GetNumber()));
                break;
            case 4:
                values.SetDouble(key, value.GetNumber());
                break;
            case 5:
            case 6:
                values.SetUInt32(key, UIUnsigned32(value.GetNumber()));
                break;
            case 7:
                values.SetBool(key, value.GetBool());
                break;
            case 8:
                values.SetInt64(key, SaturatingTruncateToInt64(value.GetNumber()));
                break;
            case 9:
                values.SetUInt64(key, UIUnsigned64(value.GetNumber()));
                break;
            default:
                break;
        }
    }
    SetResultBool(result, "success", accepted);
    // Handled also when refused: a request that is not character-specific
    // still marks the system settings for writing.
    HandleMessage(&request);
}

void ZatCFGInterface::GetCFGValue(const UIValue& args, UIValue& result) {
    const std::u16string name = Utf8ToWide(MemberOf(args, "name").GetString());
    const char16_t* key = name.c_str();
    const NameValue* store = nullptr;
    if (m_characterStore.Has(key)) {
        store = &m_characterStore;
    } else if (m_systemStore.Has(key)) {
        store = &m_systemStore;
    }
    bool found = store != nullptr;
    if (found) {
        UIValue value(result.Movie());
        switch (store->GetTypeCode(key)) {
            case 0:
                value.SetWString(store->GetWStringValue(key).c_str());
                break;
            case 13:
                value.SetString(store->GetStringValue(key).c_str());
                break;
            case 1:
            case 2:
                value.SetNumber(store->GetInt32Value(key));
                break;
            case 5:
            case 6:
                value.SetNumber(store->GetUInt32Value(key));
                break;
            case 3:
                value.SetNumber(store->GetFloatValue(key));
                break;
            case 4:
                value.SetNumber(store->GetDoubleValue(key));
                break;
            case 7:
                value.SetBool(store->GetBoolValue(key));
                break;
            case 8:
                value.SetString(
                    WideToUtf8(namevalue_number_text::FormatSigned(store->GetInt64Value(key))).c_str());
                break;
            case 9:
                value.SetString(
                    WideToUtf8(namevalue_number_text::FormatUnsigned(store->GetUInt64Value(key))).c_str());
                break;
            default:
                found = false;
                break;  // groups, none, byte buffers: nothing the UI can show
        }
        if (found) SetResultMember(result, "value", value);
    }
    SetResultBool(result, "found", found);
}

void ZatCFGInterface::GetConfigPaths(const UIValue&, UIValue& result) {
    SetResultString(result, "system_config", NarrowWideString(m_systemConfigPath));
    SetResultString(result, "character_config", NarrowWideString(m_characterConfigPath));
}

void ZatCFGInterface::GetValidResolutions(const UIValue&, UIValue& result) {
    ZatInterfaceManager* manager = ZatInterfaceManager::Get();
    RenderDisplayModeCountRequest count;
    manager->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &count);
    if (count.m_count == 0) return;
    UIValue list(result.Movie());
    if (!result.GetMember("resolutions", &list) || list.GetType() != ui::ValueType::Array) {
        list.Kit() = ui::KitValue::MakeArray();
        result.SetMember("resolutions", list);
    }
    for (std::uint32_t i = 0; i < count.m_count; ++i) {
        RenderDisplayModeRequest mode(i);
        manager->Dispatch(ZAT_MAIN_INTERFACE_RENDER, &mode);
        UIValue entry(result.Movie());
        SetResultNumber(entry, "width", mode.m_width);
        SetResultNumber(entry, "height", mode.m_height);
        list.Kit().SetElement(i, entry.Kit());
    }
}

void ZatCFGInterface::ForceLoadConfigs(const UIValue&, UIValue&) {
    CFGReloadRequest request;
    HandleMessage(&request);
}

void ZatCFGInterface::ForceMinSpecSettings(const UIValue&, UIValue&) {
    CFGApplyMinSpecRequest request;
    HandleMessage(&request);
}

void ZatCFGInterface::ForceMidSpecSettings(const UIValue&, UIValue&) {
    CFGApplyMidSpecRequest request;
    HandleMessage(&request);
}

void ZatCFGInterface::ForceHighSpecSettings(const UIValue&, UIValue&) {
    CFGApplyHighSpecRequest request;
    HandleMessage(&request);
}

void ZatCFGInterface::ForceSaveConfigs(const UIValue&, UIValue&) {
    CFGSaveRequest request;
    HandleMessage(&request);
}

void ZatCFGInterface::GetDesktopResolution(const UIValue&, UIValue& result) {
    SetResultNumber(result, "width", m_desktopWidth);
    SetResultNumber(result, "height", m_desktopHeight);
}
