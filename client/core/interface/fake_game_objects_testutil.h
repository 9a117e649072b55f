#pragma once
// A game-object interface (slot 4) for tests: it answers the template lookup
// (5028) from a table of template components, the local character (5004)
// with a set id and the database row request (5001) from a fake database;
// every other message goes to a handler the test sets (false without one).
#include <cstdint>
#include <functional>
#include <map>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"

class FakeGameObjects {
public:
    FakeGameObjects();
    FakeGameObjects(const FakeGameObjects&) = delete;
    FakeGameObjects& operator=(const FakeGameObjects&) = delete;

    FakeGameObjDatabase& Database() { return m_database; }

    // Template number -> (component type -> component id). An unknown
    // template is answered with no components.
    std::map<std::int32_t, std::map<std::uint32_t, std::uint32_t>> m_templates;
    bool m_answerLookups = true;
    int m_lookups = 0;

    std::uint64_t m_localCharacter = 0;
    bool m_answerLocalCharacter = true;

    std::function<bool(InterfaceMessage*)> m_otherHandler;

private:
    bool Answer(InterfaceMessage* message);

    FakeGameObjDatabase m_database;     // registered first, then replaced by m_interface
    ZatInterface* m_databaseInterface;  // the database's own interface, asked for 5001
    ScopedAnsweringInterface m_interface;
};
