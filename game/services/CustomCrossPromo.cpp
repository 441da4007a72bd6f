/*
 * Downloads a list of packages and their icons, then shows them in turn on a tile and reports
 * views and clicks by web request. OnEnable runs start, which fetches the list while no icon is
 * loaded; makeTextures loads the icons one after another, and verifyTextures moves the tile on by
 * a timer. The list, the icons and the download position sit in one shared static state, so a tile
 * enabled again goes on with what was already loaded, while the index shown and the packages
 * counted are kept by the component.
 */
#include "game/services/CustomCrossPromo.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/platform/AddressBook.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {
const std::string& CustomCrossPromo::Address(std::string_view name) const {
  return engine().addresses().Get(name);
}

CustomCrossPromo::Shared& CustomCrossPromo::shared() {
  static Shared state;
  return state;
}

void CustomCrossPromo::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("ApplicationPackage", ApplicationPackage);
  v.Visit("is3DGame", is3DGame);
}

void CustomCrossPromo::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("onClick", this, &CustomCrossPromo::onClick);
  ops.Add("verifyTextures", this, &CustomCrossPromo::verifyTextures);
}

void CustomCrossPromo::OnEnable() { StartRoutine("start", start(this)); }

void CustomCrossPromo::OnDisable() { CancelInvoke("verifyTextures"); }

// CR and LF both end a line and empty pieces are dropped, so a and b separated by CR LF give two
// entries, not three. The last line needs no line end.
std::vector<std::string> CustomCrossPromo::ParsePackages(std::string_view text) {
  std::vector<std::string> packages;
  while (!text.empty()) {
    const std::size_t cut = std::min(text.find_first_of("\r\n"), text.size());
    if (cut > 0) packages.emplace_back(text.substr(0, cut));
    text.remove_prefix(std::min(cut + 1, text.size()));
  }
  return packages;
}

// No slash is added after the base address, which therefore has to end in one; a 2D game gets
// 2D/Android behind it. start has to set the platform before this is called.
std::string CustomCrossPromo::Folder() const {
  return Address("PromoBaseAddress") + (is3DGame ? "" : "2D/") + shared().platform;
}

std::string CustomCrossPromo::StatsAddress(const std::string& package, bool click) const {
  return Address("PromoServerRoot") +
         "ads_mgmt/controllers/set_ads_stats.php?package_id=" + engine::PercentEncode(package) +
         (click ? "&click=1&impression=0" : "&click=0&impression=1");
}

void CustomCrossPromo::ScheduleRotation() {
  // Cancelled first, so calling this again restarts the wait and leaves one timer instead of two.
  CancelInvoke("verifyTextures");
  InvokeRepeating("verifyTextures", kRotationPeriod, kRotationPeriod);
}

bool CustomCrossPromo::IconsPending() const {
  const Shared& state = shared();
  return state.nextIcon < state.packages.size();
}

bool CustomCrossPromo::Fits(std::size_t decodedBytes) {
  const Shared& state = shared();
  return state.promotionalSprites.size() < kMaxPromotions &&
         state.decodedIconBytes + decodedBytes <= kMaxDecodedIconBytes;
}

engine::Routine CustomCrossPromo::start(CustomCrossPromo* self) {
  engine::Log::Info("CustomCrossPromoStarted..");
  Shared& state = shared();
  state.platform = "Android";
  // Emptied on each enable, so a package's view is reported once per enable rather than once per
  // run.
  self->packageCheck_.clear();
  if (!state.promotionalSprites.empty()) {
    // The menu shows a promotion as soon as it appears, not a placeholder for a whole period.
    if (self->currentPromotionIndex_ < 0) {
      self->verifyTextures();
    } else {
      self->ShowCurrent();
    }
    self->ScheduleRotation();
    // A download routine outlives a disabled component: a second one would fetch each icon twice.
    if (self->IconsPending() && !self->IsRoutineRunning("makeTextures")) {
      self->StartRoutine("makeTextures", makeTextures(self));
    }
    co_return;
  }
  const engine::HttpRequest request =
      self->engine().http().Get(self->Folder() + "/Settings/crossPromo.txt", kMaxSettingsBytes);
  co_await engine::WaitFor(request);
  // After a failure, the next enable comes back here and asks again as long as no icon has been
  // loaded.
  if (!request.ok()) {
    engine::Log::Error("Error .. " + request.error());
    co_return;
  }
  state.packages = ParsePackages(request.body());
  state.nextIcon = 0;
  if (!state.packages.empty()) self->StartRoutine("makeTextures", makeTextures(self));
}

engine::Routine CustomCrossPromo::makeTextures(CustomCrossPromo* self) {
  Shared& state = shared();
  // Counted only once its answer is in: a download stopped on the way is asked for again.
  for (; state.nextIcon < state.packages.size(); ++state.nextIcon) {
    // Asks for room before spending a download; the decoded size is known only afterwards and is
    // tested then.
    if (!Fits(0)) break;
    // A copy, because start can replace the list while this routine waits for the download.
    const std::string package = state.packages[state.nextIcon];
    auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::Texture2D::Format::Alpha8);
    const engine::HttpRequest request = self->engine().http().Get(
        self->Folder() + "/icons/" + engine::PercentEncode(package) + ".png", kMaxIconBytes);
    co_await engine::WaitFor(request);
    std::string error = request.error();
    // A picture that does not decode is as good as none: it is skipped like a failed download.
    if (request.ok() && texture->LoadImage(request.body(), error)) {
      if (package == self->ApplicationPackage) continue;
      if (!Fits(texture->pixels().size())) break;
      state.decodedIconBytes += texture->pixels().size();
      state.promotionalSprites.emplace_back(std::move(texture), package);
      continue;
    }
    engine::Log::Error("Error .. " + error);
  }
  if (state.nextIcon < state.packages.size()) {
    engine::Log::Warning("Promotions: keeping " + std::to_string(state.promotionalSprites.size()) +
                         " (at most " + std::to_string(kMaxPromotions) + " and " +
                         std::to_string(kMaxDecodedIconBytes >> 20) + " MB of icons); skipping " +
                         std::to_string(state.packages.size() - state.nextIcon) + " more");
    // Marks the rest as done, so IconsPending turns false and a later enable does not take up the
    // download again. Stopping at index 20 of 30 logs 10 skipped.
    state.nextIcon = state.packages.size();
  }
  engine::Log::Info("Promotions" + std::to_string(state.promotionalSprites.size()));
  self->ScheduleRotation();
}

// Gives null for the index -1 and for one past the end. The pointer leads into the shared list, so
// use it at once and do not hold it while the list may grow.
const CustomSprite* CustomCrossPromo::Current() const {
  const auto& sprites = shared().promotionalSprites;
  if (currentPromotionIndex_ < 0 ||
      static_cast<std::size_t>(currentPromotionIndex_) >= sprites.size()) {
    return nullptr;
  }
  return &sprites[static_cast<std::size_t>(currentPromotionIndex_)];
}

void CustomCrossPromo::verifyTextures() {
  const auto count = static_cast<int>(shared().promotionalSprites.size());
  // With 3 icons the index goes 0, 1, 2, 0, and from -1 it starts at 0. With none it becomes 0,
  // which Current rejects, and that leads to the log below.
  currentPromotionIndex_ = currentPromotionIndex_ >= count - 1 ? 0 : currentPromotionIndex_ + 1;
  const std::string problem = ShowCurrent();
  if (problem.empty()) return;
  // Said once until the list changes: every 3 s for the rest of the run tells nothing more.
  std::optional<std::size_t>& logged = shared().noPromotionLoggedAt;
  if (logged == static_cast<std::size_t>(count)) return;
  logged = static_cast<std::size_t>(count);
  engine::Log::Error("Error in verifyTextures: " + problem);
}

// Returns empty text on success, otherwise the reason, which verifyTextures logs.
std::string CustomCrossPromo::ShowCurrent() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) return "the tile has no image";
  image->color = engine::Color(1.0F);
  const CustomSprite* promotion = Current();
  if (promotion == nullptr) {
    return "no promotion at index " + std::to_string(currentPromotionIndex_) + " of " +
           std::to_string(shared().promotionalSprites.size());
  }
  image->texture = promotion->_sprite.texture;
  // The scene keeps the tile unpressable, under a placeholder, until it has a game to offer.
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = true;
  StartRoutine("updateImpressionsCounter", updateImpressionsCounter(this, promotion->_package));
  return {};
}

engine::Routine CustomCrossPromo::updateImpressionsCounter(CustomCrossPromo* self,
                                                           std::string package) {
  auto& seen = self->packageCheck_;
  if (std::find(seen.begin(), seen.end(), package) != seen.end()) co_return;
  const engine::HttpRequest request =
      self->engine().http().Get(self->StatsAddress(package, false), kMaxSettingsBytes);
  // Entered before the wait, so a second call during the request finds it and stops. A request
  // that fails still counts as made.
  seen.push_back(package);
  co_await engine::WaitFor(request);
}

engine::Routine CustomCrossPromo::updateClickCounter(CustomCrossPromo* self, std::string package) {
  const engine::HttpRequest request =
      self->engine().http().Get(self->StatsAddress(package, true), kMaxSettingsBytes);
  co_await engine::WaitFor(request);
}

void CustomCrossPromo::onClick() {
  const CustomSprite* promotion = Current();
  if (promotion == nullptr) return;
  // The routine takes the package by value, so it has its own copy while it waits, and the store
  // page opens without waiting for the count.
  StartRoutine("updateClickCounter", updateClickCounter(this, promotion->_package));
  engine().platform().OpenURL(Address("StorePageAddress") +
                              engine::PercentEncode(promotion->_package));
}

}  // namespace game
