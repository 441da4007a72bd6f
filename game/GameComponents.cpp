/*
 * Fills the engine's component registry with the game's types in one straight run of calls, each
 * naming its type as a template argument. The long list of includes brings in those types, while
 * callers need only the small header with its forward declaration of the registry. A new component
 * needs its include and its own line in the list.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/ActionCam.h"
#include "game/camera/LookAtTarget.h"
#include "game/camera/MiniCameraScript.h"
#include "game/camera/MiniMapMarkers.h"
#include "game/jetski/Autopilot.h"
#include "game/jetski/AxisRotator.h"
#include "game/jetski/FloatingObject.h"
#include "game/jetski/HullAtWaterLine.h"
#include "game/jetski/JetSkiController.h"
#include "game/jetski/OffsetTexture.h"
#include "game/jetski/Player.h"
#include "game/menu/FpsDisplay.h"
#include "game/menu/GhostSwitch.h"
#include "game/menu/HintLoading.h"
#include "game/menu/LevelBestTime.h"
#include "game/menu/Loading.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/PlayUIAnim.h"
#include "game/menu/RemovePrefabs.h"
#include "game/menu/WatchVideoPopup.h"
#include "game/race/BestRun.h"
#include "game/race/Checkpoint.h"
#include "game/race/GameController.h"
#include "game/race/GateBeacons.h"
#include "game/race/GhostRider.h"
#include "game/race/LevelManager.h"
#include "game/race/RacePlaces.h"
#include "game/race/StuntBox.h"
#include "game/race/StuntManager.h"
#include "game/services/ConsentScript.h"
#include "game/services/CustomCrossPromo.h"
#include "game/ui/LandingGuide.h"
#include "game/ui/NextGateGuide.h"
#include "game/ui/RaceKeys.h"
#include "game/ui/RaceTimesDisplay.h"
#include "game/ui/StuntHelp.h"
#include "game/ui/UIController.h"

namespace game {

// Each type appears once. One left off the list still compiles, but gets no entry from this
// function, so the omission shows up only at run time.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<ActionCam>();
  registry.Register<Autopilot>();
  registry.Register<AxisRotator>();
  registry.Register<BestRun>();
  registry.Register<Checkpoint>();
  registry.Register<ConsentScript>();
  registry.Register<CustomCrossPromo>();
  registry.Register<FloatingObject>();
  registry.Register<FpsDisplay>();
  registry.Register<GameController>();
  registry.Register<GateBeacons>();
  registry.Register<GhostRider>();
  registry.Register<HullAtWaterLine>();
  registry.Register<GhostSwitch>();
  // No header included here is named after this type; its declaration arrives through one of them,
  // so search for the class name rather than a file.
  registry.Register<GUIManager>();
  // The spelling follows the class, not the header HintLoading.h. The same holds for loading,
  // miniCameraScript and removeprefabs below, so changing their capitals to match the includes
  // would not compile.
  registry.Register<hintLoading>();
  registry.Register<JetSkiController>();
  registry.Register<LandingGuide>();
  registry.Register<LevelBestTime>();
  registry.Register<LevelManager>();
  registry.Register<loading>();
  registry.Register<LookAtTarget>();
  registry.Register<MainMenuController>();
  registry.Register<miniCameraScript>();
  registry.Register<MiniMapMarkers>();
  registry.Register<NextGateGuide>();
  registry.Register<OffsetTexture>();
  registry.Register<Player>();
  registry.Register<PlayUIAnim>();
  // Registered in its own right, since the line above covers PlayUIAnim alone; it too has no
  // include of its own name.
  registry.Register<PlayUIAnimDelay>();
  registry.Register<removeprefabs>();
  registry.Register<RaceKeys>();
  registry.Register<RacePlaces>();
  registry.Register<RaceTimesDisplay>();
  registry.Register<StuntBox>();
  registry.Register<StuntHelp>();
  registry.Register<StuntManager>();
  registry.Register<UIController>();
  registry.Register<WatchVideoPopup>();
}

}  // namespace game
