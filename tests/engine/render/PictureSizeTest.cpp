/*
 * Checks how the size asked for a named picture is cut down to what the UI images showing it need,
 * and whether any image shows it at all. Both functions search a list of UI items for sprites made
 * of the rt: prefix and the picture's name.
 */
#include "engine/render/PictureSize.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace engine {
namespace {

// The item keeps only a pointer, so the image must outlive it.
UiItem Shown(const Image& image, float width, float height) {
  UiItem item;
  item.image = &image;
  item.rect = RectTransform::Rect{0.0F, 0.0F, width, height};
  return item;
}

TEST(PictureSizeTest, ShrinksToTheLargestImageShowingItInEighths) {
  Image map, side, other;
  map.sprite = "rt:MiniMap";
  side.sprite = "rt:SideView";
  other.sprite = "white";
  struct Case {
    const char* what;
    std::vector<UiItem> items;
    std::string_view name;
    PictureSize asked;
    float pixelsPerUnit;
    PictureSize drawn;
  };
  // The larger of the two sides' shares is rounded up to an eighth and applied to both sides,
  // which keeps the proportions. At scale 1.25, 160 units cover 200 pixels, or 6.25 eighths of
  // 256, so 7 eighths are drawn: 224. For 96 by 108 in 256 by 144 the shares are 3 and 6 eighths,
  // and 6 holds. With two images the smaller comes first, so stopping at the first match would
  // fail.
  const Case cases[] = {
      {"shown at 5/8", {Shown(map, 160, 160)}, "MiniMap", {256, 256}, 1.0F, {160, 160}},
      {"both sides alike", {Shown(side, 192, 108)}, "SideView", {256, 144}, 1.0F, {192, 108}},
      {"the longer share holds", {Shown(side, 96, 108)}, "SideView", {256, 144}, 1.0F, {192, 108}},
      {"up to the next eighth", {Shown(map, 100, 100)}, "MiniMap", {256, 256}, 1.0F, {128, 128}},
      {"canvas scale counts", {Shown(map, 160, 160)}, "MiniMap", {256, 256}, 1.25F, {224, 224}},
      {"never above the ask", {Shown(map, 160, 160)}, "MiniMap", {256, 256}, 2.0F, {256, 256}},
      {"the largest of two",
       {Shown(map, 40, 40), Shown(map, 160, 160)},
       "MiniMap",
       {256, 256},
       1.0F,
       {160, 160}},
      {"not shown: as asked",
       {Shown(side, 10, 10), Shown(other, 10, 10)},
       "MiniMap",
       {256, 256},
       1.0F,
       {256, 256}},
      {"a speck keeps an eighth", {Shown(map, 1, 1)}, "MiniMap", {256, 256}, 1.0F, {32, 32}},
      {"a collapsed image: as asked", {Shown(map, 0, 0)}, "MiniMap", {256, 256}, 1.0F, {256, 256}},
  };
  for (const Case& c : cases) {
    const PictureSize drawn = ShownPictureSize(c.items, c.name, c.asked, c.pixelsPerUnit);
    EXPECT_EQ(drawn.width, c.drawn.width) << c.what;
    EXPECT_EQ(drawn.height, c.drawn.height) << c.what;
  }
}

TEST(PictureSizeTest, APictureIsShownOnlyByAnImageOfItsOwnName) {
  Image map, side, other;
  map.sprite = "rt:MiniMap";
  side.sprite = "rt:SideView";
  other.sprite = "MiniMap";  // a sprite of that name, not the picture
  // The first case puts another picture's image ahead of the right one, so the search has to go on
  // past a mismatch.
  const struct {
    const char* what;
    std::vector<UiItem> items;
    bool shown;
  } cases[] = {
      {"its image", {Shown(side, 10, 10), Shown(map, 160, 160)}, true},
      {"another picture", {Shown(side, 10, 10)}, false},
      {"a sprite of its name", {Shown(other, 160, 160)}, false},
      {"no UI", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureShown(c.items, "MiniMap"), c.shown) << c.what;
}

}  // namespace
}  // namespace engine
