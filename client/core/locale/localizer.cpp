#include "client/core/locale/localizer.h"

#include <string>

#include "client/core/interface/interface_manager.h"
#include "client/core/namevalue/namevalue.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/ui/ui_value.h"
#include "client/core/util/small_requests.h"
#include "client/core/util/text_convert.h"
#include "platform/win/local_time.h"

namespace {

std::u16string TwoDigits(int value) {
    const int v = ((value % 100) + 100) % 100;
    return std::u16string{static_cast<char16_t>(u'0' + v / 10), static_cast<char16_t>(u'0' + v % 10)};
}

}  // namespace

void LocaleTranslator::Translate(ui::TranslateInfo* info) {
    if (info == nullptr || info->source.empty()) return;
    if (info->source.front() != u'%' && info->source.front() != u'#') return;
    std::u16string text = info->source;
    if (ExpandReferences(text, nullptr)) info->SetResult(text);
}

Localizer* Localizer::Get() {
    static Localizer localizer;
    return &localizer;
}

Localizer::Localizer() : m_tokenNames{u"PlayerName", u"TargetName", u"CurrentTime", u"CurrentDate"} {
    for (std::u16string& buffer : m_workBuffers) buffer.reserve(kWorkBufferReserve);
}

const char16_t* Localizer::GetText(const char16_t* key, const NameValue* params, const char16_t* locale) {
    const LocaleData* data = FindLocale(locale);
    if (data == nullptr || key == nullptr) return key;
    auto phrase = data->phrases.find(key);
    if (phrase == data->phrases.end()) return key;
    if (phrase->second.find(m_tokenPrefix) == std::u16string::npos) return phrase->second.c_str();
    return SubstituteTokens(phrase->second, params);
}

template <typename ValueOf>
const char16_t* Localizer::Substitute(const std::u16string& text, ValueOf valueOf) {
    std::size_t prefix = text.find(m_tokenPrefix);
    if (prefix == std::u16string::npos) return text.c_str();
    std::u16string& buffer = m_workBuffers[m_workIndex];
    // The text may be an earlier result in this very buffer.
    const std::u16string source = &text == &buffer ? text : std::u16string();
    const std::u16string& in = &text == &buffer ? source : text;
    buffer.clear();
    const std::size_t prefixLength = m_tokenPrefix.size();
    std::size_t copied = 0;
    while (prefix != std::u16string::npos) {
        const std::size_t suffix = in.find(m_tokenSuffix, prefix);
        bool substituted = false;
        std::u16string value;
        if (suffix != std::u16string::npos) {
            const std::u16string name = in.substr(prefix + prefixLength, suffix - (prefix + prefixLength));
            substituted = valueOf(name, value);
            for (int i = 0; i < kTokenCount && !substituted; ++i) {
                if (name == m_tokenNames[i]) {
                    value = GetTokenValue(i);
                    substituted = true;
                }
            }
        }
        if (substituted) {
            buffer.append(in, copied, prefix - copied);
            buffer += value;
            copied = suffix + 1;
        } else {
            // No value: the prefix passes through as text, and so do the name and suffix.
            buffer.append(in, copied, prefix + prefixLength - copied);
            copied = prefix + prefixLength;
        }
        prefix = in.find(m_tokenPrefix, copied);
    }
    buffer.append(in, copied, std::u16string::npos);
    if (buffer.empty()) return text.c_str();
    m_workIndex = static_cast<std::uint16_t>((m_workIndex + 1) % kWorkBufferCount);
    return buffer.c_str();
}

const char16_t* Localizer::SubstituteTokens(const std::u16string& text, const NameValue* params) {
    return Substitute(text, [this, params](const std::u16string& name, std::u16string& value) {
        if (params == nullptr || !params->Has(name.c_str())) return false;
        // A value that is itself a phrase key becomes its phrase.
        const std::u16string valueText = params->GetValueText(name.c_str(), false);
        value = LookupText(valueText.c_str(), nullptr);
        return true;
    });
}

const char16_t* Localizer::SubstituteTokensUI(const std::u16string& text, const UIValue& params) {
    return Substitute(text, [this, &params](const std::u16string& name, std::u16string& value) {
        UIValue member(nullptr);
        if (!params.GetMember(WideToUtf8(name), &member) || member.GetType() != ui::ValueType::String)
            return false;
        const std::u16string valueText = Utf8ToWide(member.GetString());
        value = LookupText(valueText.c_str(), nullptr);
        return true;
    });
}

std::u16string Localizer::GetTokenValue(std::int32_t index) {
    switch (index) {
        case 0: {
            const std::uint64_t character = LocalCharacterId();
            return m_objectQueries.nameOf != nullptr ? m_objectQueries.nameOf(character) : std::u16string();
        }
        case 1: {
            GetControlledIDRequest controlled(LocalCharacterId());
            ZatInterfaceManager::Get()->Dispatch(ZAT_MAIN_INTERFACE_GAMEOBJ, &controlled);
            const std::uint64_t target = m_objectQueries.selectionTargetOf != nullptr
                                             ? m_objectQueries.selectionTargetOf(controlled.m_objectId)
                                             : 0;
            return m_objectQueries.nameOf != nullptr ? m_objectQueries.nameOf(target) : std::u16string();
        }
        case 2: {
            win::SYSTEMTIME now;
            win::GetLocalTime(&now);
            return TwoDigits(now.wHour) + u":" + TwoDigits(now.wMinute) + u":" + TwoDigits(now.wSecond);
        }
        case 3: {
            win::SYSTEMTIME now;
            win::GetLocalTime(&now);
            return TwoDigits(now.wMonth) + u"/" + TwoDigits(now.wDay) + u"/" + TwoDigits(now.wYear % 100);
        }
        default:
            return std::u16string();
    }
}

void Localizer::LocalizeUIString(const UIValue& input, UIValue& output) {
    UIValue keyValue(nullptr);
    input.GetMember("string", &keyValue);
    const std::string narrowKey = keyValue.GetString();
    const std::u16string key = Utf8ToWide(narrowKey.c_str());
    const LocaleData* data = FindLocale(nullptr);
    const std::u16string* phrase = nullptr;
    if (data != nullptr) {
        auto found = data->phrases.find(key);
        if (found != data->phrases.end()) phrase = &found->second;
    }
    UIValue result(output.Movie());
    if (phrase == nullptr) {
        result.SetString(narrowKey.c_str());
    } else if (phrase->find(m_tokenPrefix) == std::u16string::npos) {
        result.SetWString(phrase->c_str());
    } else {
        UIValue params(nullptr);
        input.GetMember("params", &params);
        result.SetWString(SubstituteTokensUI(*phrase, params));
    }
    output.SetMember("string", result);
}
