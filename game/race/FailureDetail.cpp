#include "game/race/FailureDetail.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

// The checkpoint the player was heading for, counted from 1.
int HeadingFor(const RaceStanding& s) {
  // With 2 of 5 taken this gives 3; with 5 of 5 the raw 6 is held at 5. The inner max keeps the
  // clamp bounds in order when the total is 0.
  return std::clamp(s.checkpointsTaken + 1, 1, std::max(1, s.checkpointTotal));
}

std::string Checkpoint(const RaceStanding& s) {
  return "Checkpoint " + std::to_string(HeadingFor(s)) + " of " + std::to_string(s.checkpointTotal);
}

std::string Decimal(float value, const char* format) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  return buffer;
}

// Where the player's own pace says nothing (they circled, or hardly moved), only what is left
// of the course is true: "3 gates and 410 m to go".
std::string WhatIsLeft(const RaceStanding& s) {
  const int gates = std::max(0, s.checkpointTotal - s.checkpointsTaken);
  const long metres = std::lround(std::max(0.0F, s.metresLeft));
  // Past a hundred metres the last digit is noise.
  const long shown = metres >= 100 ? (metres + 5) / 10 * 10 : metres;
  return std::to_string(gates) + (gates == 1 ? " gate and " : " gates and ") +
         std::to_string(shown) + " m to go";
}

}  // namespace

std::string FailureDetail::Describe(std::string_view reason, const RaceStanding& s) {
  if (reason == reasons::kOutOfTime) {
    if (s.secondsShort < 0.0F || s.secondsShort > s.timeLimit) return WhatIsLeft(s);
    // Never "0.0 s short": the clock did run out.
    return Checkpoint(s) + ", " + Decimal(std::max(s.secondsShort, 0.1F), "%.1f") + " s short";
  }
  if (reason == reasons::kStuntsMissing) {
    return std::to_string(s.stuntsDone) + " of " + std::to_string(s.stuntTotal) + " stunts done";
  }
  if (reason == reasons::kBarrel) {
    return "Barrel hit at checkpoint " + std::to_string(HeadingFor(s));
  }
  if (reason == reasons::kCrashed) {
    return "Landed at " + Decimal(std::round(s.landingTilt), "%.0f") + " degrees (limit " +
           Decimal(s.crashTiltLimit, "%.0f") + ")";
  }
  if (reason == reasons::kExploded) {
    return "Health ran out after " + Decimal(s.maxHealth, "%.0f") +
           " hits; the next bump blew it up";
  }
  return "";
}

}  // namespace game
