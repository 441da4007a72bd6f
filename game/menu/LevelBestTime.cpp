/*
 * Fills a level's tile once, at start, from the saved best time. A best of 0 or less counts as not
 * won, which empties the text and hides the medal.
 */
#include "game/menu/LevelBestTime.h"

#include "engine/core/GameObject.h"
#include "game/race/RaceTimes.h"
#include "game/services/Services.h"

namespace game {

void LevelBestTime::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("level", level);
  v.Visit("GoldTimeMs", GoldTimeMs);
  v.Visit("SilverTimeMs", SilverTimeMs);
  v.Visit("BronzeTimeMs", BronzeTimeMs);
  v.Visit("timeText", timeText, engine::Required);
  v.Visit("medal", medal, engine::Required);
}

void LevelBestTime::Start() {
  const int best = Progress(*this).BestTime(level);
  const bool won = best > 0;
  timeText->text = won ? FormatSeconds(best) + " s" : "";
  // A won level can still come out as Medal::None; its time then shows without a medal.
  const Medal earned = won ? MedalFor(best, {GoldTimeMs, SilverTimeMs, BronzeTimeMs}) : Medal::None;
  medal->gameObject().SetActive(earned != Medal::None);
  medal->color = MedalColor(earned);
}

}  // namespace game
