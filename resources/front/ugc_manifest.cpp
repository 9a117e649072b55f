#include "resources/front/ugc_manifest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "client/core/game_clock.h"
#include "client/core/log/logger.h"
#include "client/core/util/text_convert.h"
#include "resources/front/load_records.h"
#include "resources/front/resmgr_interface.h"
#include "resources/front/whole_file.h"

std::optional<UgcManifestInfo> ReadUgcManifestRecord(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size != kUgcManifestRecordSize) return std::nullopt;
    UgcManifestInfo info;
    info.flag = bytes[0];
    info.value = static_cast<std::uint32_t>(bytes[1]) | static_cast<std::uint32_t>(bytes[2]) << 8 |
                 static_cast<std::uint32_t>(bytes[3]) << 16 | static_cast<std::uint32_t>(bytes[4]) << 24;
    std::memcpy(info.checksum.data(), bytes + 5, info.checksum.size());
    return info;
}

std::array<std::uint32_t, 6> UgcManifestInfoToWords(const UgcManifestInfo& info) {
    std::array<std::uint32_t, 6> words{};
    words[0] = info.flag;
    words[1] = info.value;
    for (std::size_t i = 0; i < info.checksum.size(); ++i)
        words[2 + i / 4] |= static_cast<std::uint32_t>(info.checksum[i]) << (8 * (i % 4));
    return words;
}

UgcManifestInfo UgcManifestInfoFromWords(const std::array<std::uint32_t, 6>& words) {
    UgcManifestInfo info;
    info.flag = static_cast<std::uint8_t>(words[0]);
    info.value = words[1];
    for (std::size_t i = 0; i < info.checksum.size(); ++i)
        info.checksum[i] = static_cast<std::uint8_t>(words[2 + i / 4] >> (8 * (i % 4)));
    return info;
}

bool BuildUgcManifestRequest(const ResourceRef& key, std::array<std::uint8_t, 16>& packet) {
    std::uint64_t objectId = 0;
    std::uint32_t kind = 0;
    if (!key.GetUgcKey(objectId, kind)) return false;
    packet.fill(0);
    packet[0] = 4;
    packet[2] = 27;
    for (int i = 0; i < 8; ++i) packet[7 + i] = static_cast<std::uint8_t>(objectId >> (8 * i));
    packet[15] = static_cast<std::uint8_t>(kind);
    return true;
}

UGCManifest::UGCManifest() : m_clock([] { return GameClock::Get()->GetTime(); }) {}

void UGCManifest::GetInfo(const ResourceRef& key, Callback callback) {
    const auto found = m_infos.find(key);
    if (found != m_infos.end() && !IsExpired(found->second)) {
        const UgcManifestInfo info = found->second.info;
        callback(key, &info);
        return;
    }
    std::list<Callback>& waiting = m_waiters[key];
    const bool first = waiting.empty();
    waiting.push_back(std::move(callback));
    if (first) RequestInfo(key);
}

void UGCManifest::StoreInfo(const ResourceRef& key, const UgcManifestInfo& info) {
    m_infos[key] = Entry{m_clock(), info};
    NotifyWaiters(key, info);
}

void UGCManifest::NotifyWaiters(const ResourceRef& key, const UgcManifestInfo& info) {
    const auto found = m_waiters.find(key);
    if (found == m_waiters.end()) return;
    const std::list<Callback> waiting = std::move(found->second);
    m_waiters.erase(found);
    for (const Callback& callback : waiting) callback(key, &info);
}

bool UGCManifest::IsExpired(const Entry& entry) const {
    if (entry.info.flag != 0) return false;
    return m_clock() > entry.received + kUgcManifestLifetime;
}

void UGCManifest::RequestInfo(const ResourceRef& key) {
    if (m_owner == nullptr) {
        Logger::Get()->LogChannel(
            5, kLogChannelGeneral,
            u"UGCManifest has not been properly initialized! UGC is not going to work right!");
        return;
    }
    m_owner->FetchUgcManifestInfo(key);
}

std::size_t UGCManifest::WaiterCount(const ResourceRef& key) const {
    const auto found = m_waiters.find(key);
    return found == m_waiters.end() ? 0 : found->second.size();
}

void UgcManifestCache::Touch(const std::string& path) { TouchAt(path, CurrentTime()); }

void UgcManifestCache::TouchAt(const std::string& path, std::int64_t time) {
    std::string name = path;
    if (name.rfind("BrickModels\\UserMade", 0) == 0 || name.rfind("BrickModels/UserMade", 0) == 0) {
        name.erase(0, std::min<std::size_t>(21, name.size()));
    }
    m_entries[name] = time;
}

void UgcManifestCache::Load() {
    std::string text;
    if (!ReadResourceFileToString(Utf8StringToWide(m_path), text, false)) return;
    LoadText(text);
}

void UgcManifestCache::LoadText(const std::string& text) {
    std::size_t start = 0;
    std::size_t skipped = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Exactly two fields between commas (empty fields dropped).
        std::vector<std::string> fields;
        for (std::size_t at = 0; at <= line.size();) {
            std::size_t comma = line.find(',', at);
            if (comma == std::string::npos) comma = line.size();
            if (comma > at) fields.push_back(line.substr(at, comma - at));
            at = comma + 1;
        }
        if (fields.size() != 2) {
            ++skipped;
            continue;
        }
        // A time of 0, or one that is not a number, becomes now.
        const std::string& number = fields[1];
        char* stop = nullptr;
        errno = 0;
        long long value = std::strtoll(number.c_str(), &stop, 10);
        if (errno != 0 || stop == nullptr || *stop != '\0' ||
            (number[0] != '-' && (number[0] < '0' || number[0] > '9')))
            value = 0;
        if (value == 0) value = CurrentTime64();
        m_entries[fields[0]] = value;
    }
    if (skipped != 0) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Manifest cache %s: skipped %u malformed lines",
                                  Utf8StringToWide(m_path).c_str(), static_cast<unsigned>(skipped));
    }
}

std::string UgcManifestCache::SaveText() const {
    std::string text;
    for (const auto& [name, time] : m_entries) {
        text += name;
        text += ',';
        text += std::to_string(time);
        text += '\n';
    }
    return text;
}

bool UgcManifestCache::Save() const { return WriteStringToFile(m_path, SaveText()); }
