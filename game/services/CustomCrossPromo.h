#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/CustomSprite.h"

namespace engine {
class Image;
}

namespace game {

// The cross-promotion tile: fetches the list of other apps and their icons from the promotion
// server once per run, shows them in turn every 3 seconds of game time, reports each app shown
// once per enabled period and every tap, and opens the tapped app's store page.
class CustomCrossPromo : public engine::Component {
  ENGINE_COMPONENT(CustomCrossPromo)
 public:
  // Caps on what the server may send.
  static constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;
  static constexpr std::size_t kMaxIconBytes = std::size_t{1024} * 1024;
  // Caps on what the tile keeps: the server's list may grow without end.
  static constexpr std::size_t kMaxPromotions = 16;
  static constexpr std::size_t kMaxDecodedIconBytes = std::size_t{32} * 1024 * 1024;
  static constexpr double kRotationPeriod = 3.0;

  // Kept for the life of the application, shared by every tile, across scene loads.
  struct Shared {
    std::string platform;
    std::vector<std::string> packages;
    std::vector<CustomSprite> promotionalSprites;
    // Where the icon downloads stand: the index in packages of the next icon to fetch, so that
    // downloads stopped with their tile are taken up again at the next enable.
    std::size_t nextIcon = 0;
    std::size_t decodedIconBytes = 0;
    // The number of promotions when a step last found none to show; logged once per count.
    std::optional<std::size_t> noPromotionLoggedAt;
  };
  static Shared& shared();

  // This game's own package, never promoted.
  std::string ApplicationPackage;
  // The 3D folder of the server; false uses its "2D/" folder.
  bool is3DGame = true;

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void OnEnable() override;
  void OnDisable() override;

  void onClick();

  int currentPromotionIndex() const { return currentPromotionIndex_; }
  const std::vector<std::string>& packageCheck() const { return packageCheck_; }

  // The settings file's identifiers: cut at every CR and LF, empty pieces dropped, the rest
  // taken as they are.
  static std::vector<std::string> ParsePackages(std::string_view text);

 private:
  static engine::Routine start(CustomCrossPromo* self);
  static engine::Routine makeTextures(CustomCrossPromo* self);
  static engine::Routine updateImpressionsCounter(CustomCrossPromo* self, std::string package);
  static engine::Routine updateClickCounter(CustomCrossPromo* self, std::string package);
  void verifyTextures();
  // Puts the promotion at currentPromotionIndex on the tile and reports it; what is wrong when
  // it cannot, empty when it did.
  std::string ShowCurrent();
  void ScheduleRotation();
  bool IconsPending() const;
  // Whether one more decoded icon of this many bytes fits the caps.
  static bool Fits(std::size_t decodedBytes);

  // "PromoBaseAddress", "PromoServerRoot" or "StorePageAddress".
  const std::string& Address(std::string_view name) const;
  std::string Folder() const;
  std::string StatsAddress(const std::string& package, bool click) const;
  const CustomSprite* Current() const;

  std::vector<std::string> packageCheck_;
  int currentPromotionIndex_ = -1;
};

}  // namespace game
