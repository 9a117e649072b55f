#pragma once
// The level-file reader: the flat framing (a short header, then six sections
// in a fixed order) and the section readers that the chunked framing hands its
// sub-cursors to. Each section reader knows the file version and reads, field
// by field, what that version holds; with skip set it only advances the
// cursor. Every count and length is checked against the bytes left before
// anything is allocated; a cut section stops at the end of its bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/core/util/byte_cursor.h"
#include "zone/level_file/level_file_data.h"

// The sky model a level names: a name shorter than 5 characters or not
// ending in ".nif" becomes "skydome.nif"; a bare file name goes under
// "mesh/env/".
std::string LevelSkyModelPath(const std::string& name);

// True when the data starts with "CHNK": the chunked framing, which the level
// code reads and whose sub-cursors it hands to the section readers.
bool IsChunkedLevelFile(const std::uint8_t* data, std::size_t size);

class LevelFileReader {
public:
    explicit LevelFileReader(LevelFileData& out) : m_out(out) {}

    // The level file's path, for the log lines (narrow).
    void SetPath(std::string path) { m_path = std::move(path); }
    // The version the section readers read against (the chunked framing
    // gives it from its own header).
    void SetVersion(std::uint16_t version) { m_out.m_version = version; }

    // Reads a flat file: the header, then the six sections in order. A version
    // above the newest known logs and reads nothing more. False when the file
    // is too new or ends inside a field, and for a chunked file (which is not
    // read here).
    bool LoadFlat(const std::uint8_t* data, std::size_t size);

    // Reads the header: version, the points-absent flag (from 32) and the
    // revision (from 37). False when cut.
    bool ReadHeader(ByteCursor& cursor);
    // Reads the header and then, with skip set, the first `count` (1 to 6)
    // sections. False when the data is missing or cut.
    bool SkipSections(int count, const std::uint8_t* data, std::size_t size);

    void ReadLightingSection(ByteCursor& cursor, bool skip);
    void ReadSkySection(ByteCursor& cursor, bool skip);
    void ReadPointsSection(ByteCursor& cursor, bool skip);
    void ReadObjectsSection(ByteCursor& cursor, bool skip);
    void ReadSoundsSection(ByteCursor& cursor, bool skip);
    void ReadEffectsSection(ByteCursor& cursor, bool skip);

    // Reads one object record at the cursor; false when it did not fit.
    bool ReadObjectRecord(ByteCursor& cursor, LevelObjectRecord& record);

    // True after a header whose version is above the newest known.
    bool TooNew() const { return m_tooNew; }

private:
    void ReadSection(int number, ByteCursor& cursor, bool skip);

    LevelFileData& m_out;
    std::string m_path;
    bool m_tooNew = false;
};
