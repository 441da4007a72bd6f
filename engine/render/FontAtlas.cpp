#include "engine/render/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr char32_t kFirstAscii = 32, kLastAscii = 126, kFirstLatin1 = 160, kLastLatin1 = 255;
constexpr std::array<int, 14> kExtras = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                         0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605};
// About a sixth apart below 40 px, where text is read and softening shows, wider above.
// Places every glyph's rectangle in a width x height atlas and, given its pixels, draws them;
// false when they do not all fit.
bool PackGlyphs(const stbtt_fontinfo& info, stbtt_pack_range& range, std::vector<stbrp_rect>& rects,
                unsigned oversample, int width, int height, unsigned char* pixels) {
  stbtt_pack_context context;
  if (stbtt_PackBegin(&context, pixels, width, height, 0, 1, nullptr) == 0) return false;
  stbtt_PackSetOversampling(&context, oversample, 1);
  const int count = stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
  stbtt_PackFontRangesPackRects(&context, rects.data(), count);
  bool fitted = std::all_of(rects.begin(), rects.end(),
                            [](const stbrp_rect& r) { return r.was_packed != 0; });
  if (fitted && pixels != nullptr)
    fitted = stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects.data()) != 0;
  stbtt_PackEnd(&context);
  return fitted;
}

// The rows down to the lowest rectangle's bottom edge, its padding included.
int UsedRows(const std::vector<stbrp_rect>& rects) {
  int rows = 1;
  for (const stbrp_rect& r : rects) {
    if (r.was_packed != 0) rows = std::max(rows, r.y + r.h);
  }
  return rows;
}

constexpr std::array<int, 15> kTiers = {
    12, 14, 16, 19, 22, 26, 30, 35, 40, 48, 56, 68, 80, 96, Font::kLargestTier};
}  // namespace

struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

const Glyph& FontAtlas::Find(char32_t code) const {
  const auto slot = [this](char32_t c) -> std::ptrdiff_t {
    const auto it = std::lower_bound(codes_.begin(), codes_.end(), c);
    return it != codes_.end() && *it == c ? it - codes_.begin() : -1;
  };
  std::ptrdiff_t index = slot(code);
  if (index < 0) index = slot(U'?');
  return glyphs_[static_cast<std::size_t>(std::max<std::ptrdiff_t>(index, 0))];
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, int largestTier) {
  std::ifstream in(file, std::ios::binary);
  auto face = std::make_unique<Face>();
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0) {
    Log::Error("Font: cannot load " + file.string());
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(*face, largestTier));
}

Font::Font(const Face& face, int largestTier) {
  tiers_.reserve(kTiers.size());
  for (const int size : kTiers) {
    if (size > largestTier && !tiers_.empty()) break;
    tiers_.push_back(Rasterise(face, size));
  }
}
Font::~Font() = default;

std::span<const int> Font::Tiers() { return kTiers; }

FontAtlas& Font::Atlas(float pixelSize) {
  const auto tier = std::find_if(tiers_.begin(), tiers_.end() - 1, [pixelSize](const FontAtlas& a) {
    return static_cast<float>(a.pixelSize) >= pixelSize;
  });
  return *tier;
}

FontAtlas Font::Rasterise(const Face& face, int pixelSize) {
  FontAtlas atlas;
  atlas.pixelSize = pixelSize;
  std::vector<int> codes;
  for (char32_t c = kFirstAscii; c <= kLastAscii; ++c) codes.push_back(static_cast<int>(c));
  for (char32_t c = kFirstLatin1; c <= kLastLatin1; ++c) codes.push_back(static_cast<int>(c));
  codes.insert(codes.end(), kExtras.begin(), kExtras.end());
  std::vector<stbtt_packedchar> packed(codes.size());
  stbtt_pack_range range{};
  range.font_size = static_cast<float>(pixelSize);
  range.array_of_unicode_codepoints = codes.data();
  range.num_chars = static_cast<int>(codes.size());
  range.chardata_for_range = packed.data();
  // Small sizes get horizontal oversampling for crisper edges at fractional positions.
  const unsigned oversample = pixelSize <= 32 ? 2U : 1U;
  // The smallest of 128 x 128, 256 x 128, 256 x 256, ... that holds every glyph, found by placing
  // rectangles alone; only the one that fits is drawn into.
  std::vector<stbrp_rect> rects(codes.size());
  for (int width = 128, height = 128;; (height < width ? height : width) *= 2) {
    if (PackGlyphs(face.info, range, rects, oversample, width, height, nullptr) || height >= 4096) {
      atlas.width = width;
      atlas.height = height;
      break;
    }
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(atlas.width * atlas.height), 0);
  PackGlyphs(face.info, range, rects, oversample, atlas.width, atlas.height, pixels.data());
  // The rectangles fill from the top row down; the rows under the lowest are let go, which for
  // some tiers is most of the last doubling. Texture sizes need not be powers of two.
  atlas.height = std::min(atlas.height, UsedRows(rects));
  pixels.resize(static_cast<std::size_t>(atlas.width * atlas.height));
  atlas.coverage = PackedCoverage(pixels);
  const float scale = stbtt_ScaleForPixelHeight(&face.info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  atlas.ascent = static_cast<float>(ascent) * scale;
  atlas.descent = -static_cast<float>(descent) * scale;
  atlas.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  // Slots sorted by code point for lookup.
  std::vector<std::size_t> order(codes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&codes](std::size_t a, std::size_t b) { return codes[a] < codes[b]; });
  for (std::size_t i : order) {
    float x = 0.0F, y = 0.0F;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), atlas.width, atlas.height, static_cast<int>(i), &x, &y, &q,
                        0);
    Glyph g;
    g.quadMin = Vec2(q.x0, -q.y1);
    g.quadMax = Vec2(q.x1, -q.y0);
    g.uvMin = Vec2(q.s0, q.t1);
    g.uvMax = Vec2(q.s1, q.t0);
    g.advance = packed[i].xadvance;
    atlas.glyphs_.push_back(g);
    atlas.codes_.push_back(static_cast<char32_t>(codes[i]));
  }
  return atlas;
}

}  // namespace engine
