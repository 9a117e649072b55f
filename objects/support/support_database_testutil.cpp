#include "objects/support/support_database_testutil.h"

SupportDatabase::SupportDatabase()
    : m_database(nullptr), m_slot(ZAT_MAIN_INTERFACE_GAMEOBJ, [this](InterfaceMessage* message) {
          return m_gameObjects.HandleMessage(message);
      }) {
    auto database = std::make_unique<FakeClientDatabase>();
    m_database = database.get();
    m_gameObjects.SetClientDatabase(std::move(database));
}
