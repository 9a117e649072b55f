#include "resources/front/file_blobs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "client/core/log/logger.h"
#include "client/core/util/path_text.h"
#include "platform/win/host_path.h"
#include "resources/front/file_loader.h"
#include "resources/front/sd0_codec.h"

OutgoingFileBlob::OutgoingFileBlob(const std::u16string& path) {
    Init();
    Load(path);
}

OutgoingFileBlob::~OutgoingFileBlob() { Clear(); }

void OutgoingFileBlob::Init() {
    m_data = {};
    m_path.clear();
}

void OutgoingFileBlob::Clear() {
    std::vector<std::uint8_t>().swap(m_data);
    Init();
}

void OutgoingFileBlob::Load(const std::u16string& path) {
    Clear();
    const std::u16string whole = path.substr(0, path.find(u'\0'));
    m_path = whole.substr(0, kFileBlobPathLimit);
    if (whole.size() > kFileBlobPathLimit) {
        // A cut path could name another file: nothing is read.
        Logger::Get()->LogChannel(3, kLogChannelResource, u"OutgoingFileBlob: path too long: %s",
                                  m_path.c_str());
        return;
    }

    const std::string host = win::HostPath(m_path);
    std::error_code error;
    if (host.empty() || !std::filesystem::is_regular_file(host, error)) return;
    std::FILE* file = std::fopen(host.c_str(), "rb");
    if (file == nullptr) return;

    const std::uintmax_t fileSize = std::filesystem::file_size(host, error);
    // The size is kept in 32 bits; a larger file is not sent whole.
    const bool sizeKnown = !error && fileSize <= 0xFFFFFFFFu;
    std::vector<std::uint8_t> plain(sizeKnown ? static_cast<std::size_t>(fileSize) : 0);
    const std::size_t read = plain.empty() ? 0 : std::fread(plain.data(), 1, plain.size(), file);
    // One more read finds the end of the file, or a file that cannot be read at all.
    const bool readFailed = std::fgetc(file) == EOF && std::ferror(file) != 0;
    std::fclose(file);
    if (!sizeKnown || readFailed || read != plain.size()) {
        // Sending what was read would replace the server's file with a short one.
        Logger::Get()->LogChannel(3, kLogChannelResource, u"OutgoingFileBlob: could not read %s whole",
                                  m_path.c_str());
        return;
    }
    std::vector<std::uint8_t> packed;
    if (!EncodeSD0(plain.data(), plain.size(), packed)) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"OutgoingFileBlob: could not pack %s",
                                  m_path.c_str());
        return;
    }
    m_data = std::move(packed);
}

IncomingFileBlob::~IncomingFileBlob() { ClearData(); }

void IncomingFileBlob::SetPath(const char16_t* source, std::uint32_t byteCount) {
    if (source == nullptr) return;
    const std::size_t n = std::min<std::size_t>(byteCount / 2, kFileBlobPathLimit + 1);
    m_path.clear();
    if (n < 2) return;
    for (std::size_t i = 0; i + 1 < n && source[i] != u'\0'; ++i) m_path.push_back(source[i]);
}

void IncomingFileBlob::SetData(const std::uint8_t* bytes, std::uint32_t length) {
    ClearData();
    if (length > 0 && bytes != nullptr) m_data.assign(bytes, bytes + length);
}

void IncomingFileBlob::ClearData() { std::vector<std::uint8_t>().swap(m_data); }

void IncomingFileBlob::RebaseIntoFolder(const std::u16string& prefix) {
    m_path = (prefix + StripPathW(m_path, true, false)).substr(0, kFileBlobPathLimit);
}

bool IncomingFileBlob::Save(const std::u16string& dataFolder) {
    if (m_data.empty() || m_path.empty()) return false;
    if (!IsSafeRelativeBlobPath(m_path)) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"IncomingFileBlob: refused the path %s",
                                  m_path.c_str());
        return false;
    }
    std::u16string target = dataFolder;
    if (!target.empty() && target.back() != u'\\' && target.back() != u'/') target += u'\\';
    target += m_path;

    const std::string host = win::HostPath(target);
    std::error_code error;
    if (std::filesystem::exists(host, error)) {
        // The read-only attribute is the owner's write bit; the others stay.
        std::filesystem::permissions(host, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, error);
    }
    return FileLoader::UncompressAndSaveSD0file(m_data.data(), Size(), target).has_value();
}

bool IsSafeRelativeBlobPath(const std::u16string& path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find_first_of(u"\\/", start);
        const std::u16string_view part = std::u16string_view(path).substr(
            start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (part.empty() || part == u"." || part == u"..") return false;
        for (char16_t c : part) {
            if (c < 0x20 || c == 0x7F || c == u':') return false;
        }
        if (end == std::u16string::npos) return true;
        start = end + 1;
    }
}
