/*
 * Turns race times in milliseconds into medals, best-time decisions and display text, without
 * keeping any state. Hundredths does the rounding, FormatSeconds and FormatGain add the sign, and
 * the line builders join these with the medal rules. A time or stored best of zero or less counts
 * as none. Comparisons use the full milliseconds, so two times that read the same can still
 * differ.
 */
#include "game/race/RaceTimes.h"

#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

bool HasBest(int bestMs) { return bestMs > 0; }

std::string Hundredths(int ms) {
  // Widened first, because the lowest int has no positive counterpart in an int.
  const long long magnitude = std::llabs(static_cast<long long>(ms));
  // Rounds to the nearest hundredth: 12345 ms gives 1235, printed as "12.35".
  const long long hundredths = (magnitude + 5) / 10;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return buffer;
}

}  // namespace

Medal MedalFor(int timeMs, const MedalTimes& times) {
  if (!times.set() || timeMs <= 0) return Medal::None;
  // Tested from the fastest limit down, and a time equal to a limit earns that medal.
  if (timeMs <= times.gold) return Medal::Gold;
  if (timeMs <= times.silver) return Medal::Silver;
  if (timeMs <= times.bronze) return Medal::Bronze;
  return Medal::None;
}

std::optional<MedalTarget> NextMedal(Medal held, const MedalTimes& times) {
  if (!times.set()) return std::nullopt;
  switch (held) {
    case Medal::None:
      return MedalTarget{Medal::Bronze, times.bronze};
    case Medal::Bronze:
      return MedalTarget{Medal::Silver, times.silver};
    case Medal::Silver:
      return MedalTarget{Medal::Gold, times.gold};
    case Medal::Gold:
      break;
  }
  return std::nullopt;
}

std::string_view MedalName(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return "GOLD";
    case Medal::Silver:
      return "SILVER";
    case Medal::Bronze:
      return "BRONZE";
    case Medal::None:
      break;
  }
  return "NO MEDAL";
}

engine::Color MedalColor(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return {1.0F, 0.84F, 0.3F, 1.0F};
    case Medal::Silver:
      return {0.82F, 0.86F, 0.92F, 1.0F};
    case Medal::Bronze:
      return {0.85F, 0.55F, 0.3F, 1.0F};
    case Medal::None:
      break;
  }
  return {0.7F, 0.85F, 1.0F, 1.0F};
}

bool IsNewBest(int timeMs, int storedBestMs) {
  // Equalling the stored best is not a new best.
  return timeMs > 0 && (!HasBest(storedBestMs) || timeMs < storedBestMs);
}

std::string FormatSeconds(int ms) {
  std::string text = Hundredths(ms);
  if (ms < 0) text.insert(text.begin(), '-');
  return text;
}

std::string FormatGain(int deltaMs) {
  const std::string magnitude = Hundredths(deltaMs);
  // A difference under 5 ms rounds to nothing and gets no sign.
  if (magnitude == "0.00") return magnitude;
  return (deltaMs < 0 ? "-" : "+") + magnitude;
}

std::string CompletionLine(int timeMs, int previousBestMs) {
  if (timeMs <= 0) return "";  // a race ended without a timed finish
  const std::string time = FormatSeconds(timeMs) + " s";
  if (!HasBest(previousBestMs)) return "NEW BEST " + time;
  const std::string gain = FormatGain(timeMs - previousBestMs) + " s";
  // For example, 60000 after a best of 61500 reads "NEW BEST 60.00 s, -1.50 s", while 62000 reads
  // "TIME 62.00 s, +0.50 s".
  if (IsNewBest(timeMs, previousBestMs)) return "NEW BEST " + time + ", " + gain;
  return "TIME " + time + ", " + gain;
}

std::string MedalLine(int timeMs, const MedalTimes& times) {
  if (!times.set() || timeMs <= 0) return "";
  const Medal medal = MedalFor(timeMs, times);
  if (medal != Medal::None) return std::string(MedalName(medal)) + " MEDAL";
  return "NO MEDAL: BRONZE IN " + FormatSeconds(times.bronze) + " s";
}

std::string BriefLine(int bestMs, const MedalTimes& times) {
  // Without a best time no medal is held, so the target below is bronze.
  const Medal held = HasBest(bestMs) ? MedalFor(bestMs, times) : Medal::None;
  std::string line;
  if (HasBest(bestMs)) {
    line = "BEST " + FormatSeconds(bestMs) + " s";
    if (held != Medal::None) line += " (" + std::string(MedalName(held)) + ")";
  } else if (times.set()) {
    line = "NO BEST TIME YET";
  }
  // A best of 58000 with silver at 60000 and gold at 50000 reads "BEST 58.00 s (SILVER)   NEXT:
  // GOLD 50.00 s". Holding gold adds no target, and a course with neither medals nor a best time
  // gives an empty line.
  if (const std::optional<MedalTarget> next = NextMedal(held, times)) {
    line += "   NEXT: " + std::string(MedalName(next->medal)) + " " + FormatSeconds(next->timeMs) +
            " s";
  }
  return line;
}

}  // namespace game
