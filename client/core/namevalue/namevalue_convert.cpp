#include "client/core/namevalue/namevalue_convert.h"

#include "client/core/util/text_convert.h"

std::uint32_t NameValueConvert::ToUInt32(const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kInt32:
            return static_cast<std::uint32_t>(entry.PayloadInt32());
        case NameValueEntry::kUInt32:
            return entry.PayloadUInt32();
        case NameValueEntry::kBool:
            return entry.PayloadBool() ? 1 : 0;
        default:
            return 0;
    }
}

std::int32_t NameValueConvert::ToInt32(const NameValueEntry& entry) {
    return static_cast<std::int32_t>(ToUInt32(entry));
}

std::uint64_t NameValueConvert::ToUInt64(const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kInt32:
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(entry.PayloadInt32()));
        case NameValueEntry::kUInt32:
            return entry.PayloadUInt32();
        case NameValueEntry::kBool:
            return entry.PayloadBool() ? 1 : 0;
        case NameValueEntry::kInt64:
            return static_cast<std::uint64_t>(entry.PayloadInt64());
        case NameValueEntry::kUInt64:
            return entry.PayloadUInt64();
        default:
            return 0;
    }
}

std::int64_t NameValueConvert::ToInt64(const NameValueEntry& entry) {
    return static_cast<std::int64_t>(ToUInt64(entry));
}

float NameValueConvert::ToFloat(const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kFloat:
            return entry.PayloadFloat();
        case NameValueEntry::kDouble:
            return static_cast<float>(entry.PayloadDouble());
        case NameValueEntry::kInt64:
            return static_cast<float>(entry.PayloadInt64());
        case NameValueEntry::kUInt64:
            return static_cast<float>(entry.PayloadUInt64());
        default:
            return 0.0f;
    }
}

double NameValueConvert::ToDouble(const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kFloat:
            return static_cast<double>(entry.PayloadFloat());
        case NameValueEntry::kDouble:
            return entry.PayloadDouble();
        default:
            return 0.0;
    }
}

bool NameValueConvert::ToBool(const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kBool:
            return entry.PayloadBool();
        case NameValueEntry::kInt32:
            return entry.PayloadInt32() != 0;
        case NameValueEntry::kUInt32:
            return entry.PayloadUInt32() != 0;
        default:
            return false;
    }
}

std::int64_t NameValueConvert::ToTime(const NameValueEntry& entry) {
    switch (entry.Kind()) {
        case NameValueEntry::kInt64:
            return entry.PayloadInt64();
        case NameValueEntry::kUInt64:
            return static_cast<std::int64_t>(entry.PayloadUInt64());
        case NameValueEntry::kTime64:
            return entry.PayloadTime64();
        default:
            return 0;
    }
}

bool NameValueConvert::ToString(const NameValueEntry& entry, std::string& out) {
    switch (entry.Kind()) {
        case NameValueEntry::kString:
            out.assign(entry.StringView());
            return true;
        case NameValueEntry::kWString:
            out = NarrowWideString(entry.WStringView());
            return true;
        default:
            return false;
    }
}

bool NameValueConvert::ToWString(const NameValueEntry& entry, std::u16string& out) {
    switch (entry.Kind()) {
        case NameValueEntry::kString:
            out = WidenAsciiString(entry.StringView());
            return true;
        case NameValueEntry::kWString:
            out.assign(entry.WStringView());
            return true;
        default:
            return false;
    }
}
