/*
 * Builds a set of engine services from headless, local and in-memory implementations. Each call
 * makes new objects, so engines set up from separate calls share no preferences or events through
 * them, while copies of one result share its services.
 */
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AddressBook.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/state/PreferenceStore.h"

namespace engine {

EngineServices EngineServices::ForTests() {
  EngineServices services;
  services.platform = std::make_shared<HeadlessPlatform>();
  services.prefs = std::make_shared<PreferenceStore>(PreferenceStore::InMemory());
  services.ads = std::make_shared<LocalAdService>();
  // ScenarioRunner's constructor casts the engine's analytics to this type.
  services.analytics = std::make_shared<LocalAnalyticsService>(std::nullopt);
  services.physics = std::make_shared<PhysicsWorld>();
  services.addresses = std::make_shared<AddressBook>();
  services.http = std::make_shared<HttpClient>();
  return services;
}

}  // namespace engine
