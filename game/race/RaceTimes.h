#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// Race times are whole milliseconds from START to the last checkpoint. A stored best of 0 (or
// less) means the level has no best yet.
enum class Medal { None, Bronze, Silver, Gold };

// A level's medal times in milliseconds: a race at or under a time earns that medal. All zero
// for a level that has none.
struct MedalTimes {
  int gold = 0;
  int silver = 0;
  int bronze = 0;

  bool set() const { return gold > 0 && silver > 0 && bronze > 0; }
};

struct MedalTarget {
  Medal medal = Medal::None;
  int timeMs = 0;
};

// The best medal a race time earns.
Medal MedalFor(int timeMs, const MedalTimes& times);
// The medal above the one held and the time it takes; none above gold or without medal times.
std::optional<MedalTarget> NextMedal(Medal held, const MedalTimes& times);
std::string_view MedalName(Medal medal);
// The colour a medal is shown in; a pale blue for none.
engine::Color MedalColor(Medal medal);

// True when a won race's time replaces the stored best.
bool IsNewBest(int timeMs, int storedBestMs);

// "24.31": seconds with two decimals, rounded to the nearest hundredth.
std::string FormatSeconds(int ms);
// A difference to a best: "-0.84" ahead, "+1.20" behind, "0.00" level.
std::string FormatGain(int deltaMs);

// The level complete panel's time line: "NEW BEST 24.31 s, -1.20 s", "NEW BEST 24.31 s" for a
// first win, or "TIME 25.51 s, +1.20 s" for a race slower than the best; empty without a time.
std::string CompletionLine(int timeMs, int previousBestMs);
// The panel's medal line: "GOLD MEDAL", or the bronze time missed; empty without medal times
// or without a time.
std::string MedalLine(int timeMs, const MedalTimes& times);
// The brief's line: the best so far with its medal and the next medal's target, e.g.
// "BEST 24.31 s (SILVER)   NEXT: GOLD 22.00 s".
std::string BriefLine(int bestMs, const MedalTimes& times);

}  // namespace game
