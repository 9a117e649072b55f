#pragma once
// Whole files carried between the disk and the level editor's push and pull
// flows, kept in the SD0 form (sd0_codec.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/ref_object.h"

// Paths of the blobs hold at most this many characters.
inline constexpr std::size_t kFileBlobPathLimit = 259;

// A file read from the disk and packed, for the push flow.
class OutgoingFileBlob : public NiRefObject {
public:
    OutgoingFileBlob() = default;
    // Init, then Load.
    explicit OutgoingFileBlob(const std::u16string& path);
    ~OutgoingFileBlob() override;

    // Empty: no data, no path (frees nothing).
    void Init();
    // Frees the data, then Init.
    void Clear();
    // Reads the whole file and keeps it in the SD0 form. A file that cannot be
    // opened, or that opens but cannot be read whole, leaves the blob empty
    // (the short read is logged): callers test Data() for null to learn
    // whether the file was there. An empty file gives the 5-byte magic alone.
    // A path longer than 259 characters is kept cut to 259 and not read.
    void Load(const std::u16string& path);

    const std::uint8_t* Data() const { return m_data.empty() ? nullptr : m_data.data(); }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_data.size()); }
    const std::u16string& Path() const { return m_path; }
    std::uint32_t PathLength() const { return static_cast<std::uint32_t>(m_path.size()); }

private:
    std::u16string m_path;             // the file read, at most 259 characters
    std::vector<std::uint8_t> m_data;  // the SD0 stream; empty: none
};

// SD0 data received from the server, for the pull flow.
class IncomingFileBlob : public NiRefObject {
public:
    IncomingFileBlob() = default;
    ~IncomingFileBlob() override;

    // Takes the path from the packet: byteCount counts bytes with the
    // terminating NUL. n = min(byteCount / 2, 260); fewer than 2 empties the
    // path, else the first n - 1 characters (up to a NUL) are kept. A null
    // source changes nothing.
    void SetPath(const char16_t* source, std::uint32_t byteCount);
    // Replaces the data with a copy of the bytes (none for length 0).
    void SetData(const std::uint8_t* bytes, std::uint32_t length);
    void ClearData();
    // The path becomes prefix + the file name of the path (what follows its
    // last "\" or "/").
    void RebaseIntoFolder(const std::u16string& prefix);
    // Decodes the data and writes it to the path inside dataFolder. False for
    // an empty blob, an empty path, a path that is not a plain relative path
    // (IsSafeRelativeBlobPath, logged), or a failed decode and write. A file
    // already there loses its read-only state first.
    bool Save(const std::u16string& dataFolder);

    const std::uint8_t* Data() const { return m_data.empty() ? nullptr : m_data.data(); }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_data.size()); }
    const std::u16string& Path() const { return m_path; }

private:
    std::vector<std::uint8_t> m_data;
    std::u16string m_path;
};

// A path that may be joined to a folder: relative ("\" or "/" separated, no
// leading separator, no drive), every part non-empty, not "." or "..", and
// without ':' or control characters.
bool IsSafeRelativeBlobPath(const std::u16string& path);
