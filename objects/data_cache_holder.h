#pragma once
// What the game-object interface does with its client database besides the
// row requests: the reader it installs for the database file (through the
// resource manager, so the file may come from a pack), the feature gates it
// fills from the table "FeatureGating", and the answers about the loaded
// image (its checksum, 5063, and the tamper check, 5064).
#include <string>

#include "resources/fdb/file_buffer.h"

class InterfaceMessage;
class ZatGameObjInterface;

class DataCacheHolder {
public:
    explicit DataCacheHolder(ZatGameObjInterface& owner) : m_owner(owner) {}

    // The database file reader: asks the resource manager (request 11013)
    // for the whole file; null when it supplied none.
    static FileBufferRef ReadDatabaseFile(const std::string& path, bool flag);

    // Fills the process's feature gates from the rows of "FeatureGating"
    // (row request 5030 of the owner). Nothing without a database or table.
    void LoadFeatureGates();

    // Requests 5063 and 5064: false for any other id; otherwise true with
    // the request's result in `handled` (always false for 5063, whose answer
    // is the field written when a database is loaded).
    bool HandleRequest(InterfaceMessage* message, bool* handled);

private:
    ZatGameObjInterface& m_owner;
};
