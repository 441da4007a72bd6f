#pragma once

#include <string>
#include <string_view>

namespace game {

// The reasons a race is lost, as the player reads them.
namespace reasons {
inline constexpr std::string_view kStuntsMissing = "You did not perform all the stunts";
inline constexpr std::string_view kOutOfTime = "You ran out of time ! Try Again .. ";
inline constexpr std::string_view kCrashed =
    "You crashed ! Try to perfect your timing for complete 360 flip !";
inline constexpr std::string_view kBarrel = "Avoid Explosive Barrels";
inline constexpr std::string_view kExploded = "Your Boat Exploded ! Avoid Damage !";
}  // namespace reasons

// Where the race stood when it was lost.
struct RaceStanding {
  int checkpointsTaken = 0;
  int checkpointTotal = 0;
  int stuntsDone = 0;
  int stuntTotal = 0;
  float secondsShort = -1.0F;  // more time the player's pace needed; below 0 when unknown
  float timeLimit = 0.0F;      // the level's clock, seconds
  float metresLeft = 0.0F;     // along the chain from where the jet ski was to the last gate
  float landingTilt = 0.0F;    // degrees off level at the last landing
  float crashTiltLimit = 0.0F;
  float maxHealth = 0.0F;
};

// The one line under a failure reason that says how close the player came, so a loss teaches
// something. Empty for a reason it does not know.
class FailureDetail {
 public:
  static std::string Describe(std::string_view reason, const RaceStanding& standing);
};

}  // namespace game
