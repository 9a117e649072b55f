// The quick-check list: for each resource file that was verified or
// downloaded, its last-write time, size and MD5 digest. While a file's time
// and size still match its record, the recorded digest stands for the file
// and it is not hashed again. The list is kept in memory and in the text file
// "quickcheck.txt" in "../../versions/" (relative to the resource folder).
//
// Every operation takes the list's lock for its whole work, so several
// threads may use one list.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "client/core/util/critical_section.h"

// The folder of the quick-check, manifest and hotfix files.
inline constexpr const char* kVersionsFolder = "../../versions/";
inline constexpr const char* kQuickCheckFileName = "quickcheck.txt";

struct QuickCheckRecord {
    std::string path;      // the normalised resource path, also the key
    std::string fileTime;  // FormatFileTime of the last-write time
    std::uint32_t size = 0;
    std::string digest;  // 32 lower-case hexadecimal digits
};

class QuickCheckList {
public:
    static constexpr std::uint32_t kDefaultWriteInterval = 240000;

    // `folder` is where the file is read and written; the client uses the
    // versions folder.
    explicit QuickCheckList(std::string folder = kVersionsFolder);
    virtual ~QuickCheckList();
    QuickCheckList(const QuickCheckList&) = delete;
    QuickCheckList& operator=(const QuickCheckList&) = delete;

    // Adds or changes the record of the path (normalised). A null file time
    // takes the file's own (GetFileTimeText). False for a null or empty path or
    // digest.
    bool SetQuickCheckEntry(const char* path, const char* digest, std::uint32_t size, const char* fileTime);

    // True, with the record's digest, when the path has a record and (with
    // checkFile) the file at the path as given still has the recorded time and
    // size. A record that no longer matches is dropped with a log line. False
    // without a record.
    bool VerifyQuickCheckEntry(const char* path, std::string& digest, bool checkFile);

    // Writes every record, in key order, to the file of that name in the
    // folder, through a temporary file that replaces the old one. False, and
    // the list stays dirty, when the name is empty or anything fails (the old
    // file is then kept).
    bool WriteQuickCheckFile(const char* fileName);

    // Adds the records of the file of that name in the folder (a record of the
    // same path is replaced; damaged lines are skipped). False when the name is
    // empty or the file does not open. Neither clears the list nor sets dirty.
    bool ReadQuickCheckFile(const char* fileName);

    // Dirty, and more than the write interval since the last good write
    // (tick counts of GetTickCount, unsigned difference).
    bool IsWriteDue();

    bool IsDirty();
    std::size_t RecordCount();
    // A copy of the record of an already normalised path; false when none.
    bool FindRecord(const std::string& key, QuickCheckRecord& out);
    // A copy of every record.
    std::map<std::string, QuickCheckRecord> CopyRecords();

private:
    CriticalSection m_lock;
    std::map<std::string, QuickCheckRecord> m_records;
    bool m_dirty = false;
    std::uint32_t m_lastWrite = 0;
    std::uint32_t m_writeInterval = kDefaultWriteInterval;
    std::string m_folder;
};
