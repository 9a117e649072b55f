#pragma once
// A game-object interface in slot 4 over a fake client database, for tests of
// the readers that ask for rows with requests 5001 and 5030.
#include <memory>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"
#include "objects/zat_gameobj_interface.h"

class SupportDatabase {
public:
    SupportDatabase();
    SupportDatabase(const SupportDatabase&) = delete;
    SupportDatabase& operator=(const SupportDatabase&) = delete;

    FakeClientDatabase& Database() { return *m_database; }

private:
    FakeClientDatabase* m_database;
    ZatGameObjInterface m_gameObjects;
    ScopedAnsweringInterface m_slot;
};
