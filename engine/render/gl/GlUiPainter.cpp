/*
 * Collects a frame's images, texts and labels as quads in pixels, with y growing upwards, and
 * draws them in the order they were added. Begin empties the queue and sets the surface size. The
 * Add methods then append four vertices a quad and one command for each run of quads that shares a
 * texture and settings. Flush draws the commands added since the last Flush, and Redraw draws the
 * whole queue again. Drawing starts with a small splash program and moves to the full pair of
 * programs once a command needs them. The warm-up methods use the same queue, so they discard
 * whatever it held.
 */
#include "engine/render/gl/GlUiPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <set>
#include <utility>

#include "engine/render/FontAtlas.h"
#include "engine/render/GpuVertex.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::gl {
namespace {
// Quads drawn from one run of the index buffer; longer commands take several draws.
constexpr GLint kQuadsPerDraw = 1024;
// Compared with the text's own font size before any scaling, so resizing the window does not
// switch a text between the two faces.
constexpr float kBoldFrom = 22.0F;
// Multiplied by the text's own alpha, so a fading text takes its shadow with it.
constexpr float kShadowAlpha = 0.55F;
constexpr std::string_view kLensDropsSprite = "waterdrops";
// Transparent at the bottom to opaque at the top, which the corners' colours draw exactly.
constexpr std::string_view kGradientSprite = "gradient";
constexpr float kLensDropsFrom = 0.05F;  // overlay alpha below which the drops are not worth a draw
}  // namespace

// Both programs share one vertex shader, so a single vertex array and one set of attributes serve
// either of them.
UiPainter::Programs::Programs(ProgramCache& programs)
    : textured(programs, "ui", shaders::kUiVertex, shaders::UiFragment()),
      flat(programs, "ui flat", shaders::kUiVertex, shaders::kUiFlatFragment) {}

// Only the splash program is made here; the full pair waits for BuildPrograms.
UiPainter::UiPainter(Resources& resources, ProgramCache& programs)
    : resources_(resources),
      programs_(programs),
      splash_(programs, kSplashProgram, shaders::kUiVertex, shaders::UiSplashFragment()) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Position, uv and colour, the three attributes that PointAttributesAt describes.
  for (const GLuint attribute : {0U, 1U, 2U}) glEnableVertexAttribArray(attribute);
  PointAttributesAt(0);
  // Corners 0, 1, 2 and 0, 2, 3 of each quad.
  std::vector<std::uint16_t> indices;
  // A run has 1024 * 4 = 4096 corners, so the highest index is 4095 and fits 16 bits. Raising
  // kQuadsPerDraw above 16384 would overflow them.
  indices.reserve(static_cast<std::size_t>(kQuadsPerDraw) * 6);
  for (GLint quad = 0; quad < kQuadsPerDraw; ++quad) {
    const auto corner = static_cast<std::uint16_t>(quad * 4);
    for (const int k : {0, 1, 2, 0, 2, 3})
      indices.push_back(static_cast<std::uint16_t>(corner + k));
  }
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records the index buffer bound while it is current. This bind must therefore
  // come before glBindVertexArray(0), and drawing later needs only vao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

// The attributes start at the vertex given: the shared quad indices then draw from there where
// there is no base vertex (OpenGL ES 3.0, WebGL 2).
void UiPainter::PointAttributesAt(GLint firstVertex) {
  // Needs vao_ and buffer_ bound: glVertexAttribPointer stores its result in the current vertex
  // array and takes the buffer bound to GL_ARRAY_BUFFER at that moment.
  const GLsizei stride = sizeof(Vertex);
  const auto at = [firstVertex](std::size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::size_t>(firstVertex) * sizeof(Vertex) +
                                         offset);
  };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
}

// Does its work once; later calls find full_ set. DrawFull dereferences full_ unchecked, so this
// has to run before any draw with full set.
void UiPainter::BuildPrograms() {
  if (full_ == nullptr) full_ = std::make_unique<Programs>(programs_);
}

// Needs the GL context still current, since the names are deleted directly.
UiPainter::~UiPainter() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

// The vectors keep their capacity between frames. drawnCommands_ is an index into commands_, so
// the two are reset together.
void UiPainter::Begin(int surfaceWidth, int surfaceHeight) {
  surface_ = Vec2(static_cast<float>(surfaceWidth), static_cast<float>(surfaceHeight));
  vertices_.clear();
  commands_.clear();
  drawnCommands_ = 0;
  glyphs_ = 0;
}

// The corners go round from min: (min, min), (max, min), (max, max), (min, max). The index
// buffer's 0, 1, 2 and 0, 2, 3 rely on this order to make two triangles that fill the rectangle.
void UiPainter::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c) {
  const std::array<std::uint8_t, 4> color = ColorBytes(c);
  vertices_.insert(
      vertices_.end(),
      {Vertex{min, uvMin, color}, Vertex{Vec2(max.x, min.y), Vec2(uvMax.x, uvMin.y), color},
       Vertex{max, uvMax, color}, Vertex{Vec2(min.x, max.y), Vec2(uvMin.x, uvMax.y), color}});
}

// Turns the rectangle about its centre, anticlockwise for positive degrees. With half sizes 20 and
// 10 and a turn of 90 degrees, across is (0, 1) and up is (-1, 0), so the corner at centre + (20,
// 10) moves to centre + (-10, 20).
void UiPainter::TurnedQuad(Vec2 min, Vec2 max, float degrees, const Color& c) {
  const Vec2 centre = (min + max) * 0.5F, half = (max - min) * 0.5F;
  const float a = glm::radians(degrees);
  const Vec2 across(std::cos(a), std::sin(a)), up(-across.y, across.x);
  const auto corner = [&](float x, float y) {
    return centre + across * (half.x * x) + up * (half.y * y);
  };
  // Same order round the square as in Quad, because the same indices draw it.
  const std::array<Vec2, 4> p = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
  const std::array<Vec2, 4> uv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  const std::array<std::uint8_t, 4> color = ColorBytes(c);
  for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex{p[i], uv[i], color});
}

// Keeps the list's order, which decides what covers what, as there is no depth test.
void UiPainter::AddItems(const UiDrawList& list, const CanvasViewport& viewport) {
  for (const UiItem& item : list.items()) {
    if (item.kind == UiItem::Kind::Image) {
      AddImage(item, viewport);
      continue;
    }
    const Text& text = *item.text;
    if (text.text.empty()) continue;
    const Vec2 min = viewport.CanvasToPixels(Vec2(item.rect.x, item.rect.y));
    // The font size takes both the viewport's scale and the item's; the rectangle passed below
    // takes only the viewport's.
    const float size = text.fontSize * viewport.scale * item.scale;
    // Large text falls back to the regular face when there is no bold one. Without a regular face
    // either, the text is skipped.
    Font* font =
        text.fontSize >= kBoldFrom && fonts_.bold ? fonts_.bold.get() : fonts_.regular.get();
    if (font == nullptr) continue;
    AddText(
        text.text, *font, size,
        Color(min.x, min.y, item.rect.width * viewport.scale, item.rect.height * viewport.scale),
        text.alignment, false, item.color);
  }
}

void UiPainter::AddImage(const UiItem& item, const CanvasViewport& viewport) {
  const Image& image = *item.image;
  if (image.sprite == kLensDropsSprite) {
    AddLensDrops(item, viewport);
    return;
  }
  // A picture whose camera is not drawing (left out at low quality) shows nothing.
  if (const std::string_view target = RenderTexture::NameFromSprite(image.sprite);
      !target.empty() && resources_.TargetTexture(target) == 0) {
    return;
  }
  Vec2 min = viewport.CanvasToPixels(Vec2(item.rect.x, item.rect.y));
  Vec2 size(item.rect.width * viewport.scale, item.rect.height * viewport.scale);
  // The full rectangle, taken before a fill cuts the size: the command carries it to the shader
  // whatever part of the picture is drawn.
  const Color rect(min.x, min.y, size.x, size.y);
  const float fill = Clamp01(image.fillAmount);
  Vec2 uvMax(1.0F);
  if (image.fillMethod == FillMethod::Horizontal) {
    // Size and uv shrink by the same factor, so the picture is cropped rather than squeezed: 200
    // pixels at a fill of 0.25 become 50, showing u from 0 to 0.25.
    size.x *= fill;
    uvMax.x = fill;
  } else if (image.fillMethod == FillMethod::Vertical) {
    size.y *= fill;
    uvMax.y = fill;
  }
  // Drops a linear fill of zero before any texture is looked up. A radial fill leaves the size
  // alone, so it is queued even at zero and its amount goes to the shader.
  if (size.x <= 0.0F || size.y <= 0.0F) return;
  // Corner colours can stand for the gradient only on an upright, sharp-cornered quad without a
  // radial fill; otherwise the sprite's texture is drawn.
  const bool square = image.rotation == 0.0F && image.cornerRadius <= 0.0F &&
                      image.fillMethod != FillMethod::Radial;
  if (image.sprite == kGradientSprite && !image.texture && square) {
    AddGradient(min, min + size, uvMax, item.color, rect);
    return;
  }
  // Read before the quad is added, so that it is the index of that quad.
  const auto first = QuadCount();
  // A texture set on the image wins over its sprite name; with neither, the white texture leaves
  // just the item's colour.
  const GLuint texture = image.texture          ? resources_.Texture(*image.texture)
                         : image.sprite.empty() ? resources_.White()
                                                : resources_.Texture(image.sprite);
  // A turned picture is queued without rounded corners or radial fill.
  if (image.rotation != 0.0F) {
    TurnedQuad(min, min + size, image.rotation, item.color);
    commands_.push_back(Command{first, 1, texture, false, rect, 0.0F, false, 1.0F});
    return;
  }
  Quad(min, min + size, Vec2(0.0F), uvMax, item.color);
  // Held to half the shorter side, where the corner arcs meet: a radius of 30 on a 100 by 40
  // rectangle becomes 20.
  const float radius =
      std::min(image.cornerRadius * viewport.scale * item.scale, std::min(rect.z, rect.w) * 0.5F);
  commands_.push_back(Command{first, 1, texture, false, rect, radius,
                              image.fillMethod == FillMethod::Radial, fill});
}

// A plain square whose alpha runs with the height (cut where a vertical fill ends it).
void UiPainter::AddGradient(Vec2 min, Vec2 max, Vec2 uvMax, const Color& color, const Color& rect) {
  const auto first = QuadCount();
  const std::array<std::uint8_t, 4> bottom = ColorBytes(Color(Vec3(color), 0.0F));
  // The cut edge gets the alpha the full ramp has at that height: alpha 0.8 filled to 0.5 ends at
  // 0.4, so the slope stays the same. Using the white texture lets DrawFull take the flat program.
  const std::array<std::uint8_t, 4> top = ColorBytes(Color(Vec3(color), color.w * uvMax.y));
  vertices_.insert(
      vertices_.end(),
      {Vertex{min, Vec2(0.0F), bottom}, Vertex{Vec2(max.x, min.y), Vec2(uvMax.x, 0.0F), bottom},
       Vertex{max, uvMax, top}, Vertex{Vec2(min.x, max.y), Vec2(0.0F, uvMax.y), top}});
  commands_.push_back(Command{first, 1, resources_.White(), false, rect, 0.0F, false, 1.0F});
}

// The drops overlay as one small quad per drop rather than a picture over the whole screen.
void UiPainter::AddLensDrops(const UiItem& item, const CanvasViewport& viewport) {
  if (!lensDrops_ || item.color.w < kLensDropsFrom) return;
  const Vec2 min = viewport.CanvasToPixels(Vec2(item.rect.x, item.rect.y));
  const Vec2 size(item.rect.width * viewport.scale, item.rect.height * viewport.scale);
  const auto first = QuadCount();
  for (const LensDrop& drop : ProceduralTextures::LensDrops()) {
    // Centres are fractions of the rectangle, but both half sizes come from its height, so a wide
    // screen does not widen the drops. At 1600 by 900, a radius of 0.02 with a stretch of 1.5
    // gives half sizes of 18 and 27.
    const Vec2 centre = min + drop.centre * size;
    const Vec2 half = Vec2(1.0F, drop.stretch) * drop.radius * size.y;
    Quad(centre - half, centre + half, Vec2(0.0F), Vec2(1.0F),
         Color(Vec3(item.color), item.color.w * drop.alpha));
  }
  // All the drops share one texture and so go out as one command.
  const auto count = QuadCount() - first;
  commands_.push_back(Command{first, count, resources_.Texture("waterdrop"), false,
                              Color(min.x, min.y, size.x, size.y), 0.0F, false, 1.0F});
}

void UiPainter::AddLabel(float x, float y, float width, float height, std::string_view text) {
  if (!fonts_.regular || text.empty()) return;
  // The label's height doubles as its font size, within 8 to 96 pixels. The y given counts down
  // from the top of the surface: on one 720 high, y 10 and height 20 put the rectangle's bottom at
  // 690.
  const float size = std::clamp(height, 8.0F, 96.0F);
  AddText(text, *fonts_.regular, size, Color(x, surface_.y - y - height, width, height),
          TextAlignment::Left, true, Color(1.0F));
}

void UiPainter::AddText(std::string_view text, Font& font, float pixelSize, Color rect,
                        TextAlignment alignment, bool topAligned, Color color) {
  // Whole pixel sizes, as the layout always had; the tier is scaled to them.
  const float size = std::round(pixelSize);
  // The atlas may have been made at another size, so every measure taken from it is multiplied by
  // scale: size 30 from a 32-pixel atlas gives 0.9375.
  FontAtlas& atlas = font.Atlas(size);
  const float scale = size / static_cast<float>(atlas.pixelSize);
  // codes_ and lines_ are members to reuse their memory; each call overwrites them.
  codes_.clear();
  DecodeUtf8(text, codes_);
  const auto advance = [&atlas, scale](char32_t c) { return atlas.Advance(c) * scale; };
  TextLayout::Break(codes_, advance, rect.z, lines_);
  const float lineHeight = atlas.lineHeight * scale, ascent = atlas.ascent * scale;
  // From the first line's ascent to the last line's descent. Two lines with line height 24, ascent
  // 18 and descent 6 make 48. Centred in a rectangle at y 100 and 80 high, top is 100 + (80 + 48)
  // / 2 = 164, which leaves 16 pixels above and below.
  const float block =
      static_cast<float>(lines_.size() - 1) * lineHeight + ascent + atlas.descent * scale;
  const float top = topAligned ? rect.y + rect.w : rect.y + (rect.w + block) * 0.5F;
  const auto first = QuadCount();
  const float shadowOffset = std::max(1.0F, std::round(pixelSize / 18.0F));
  const Color shadow(0.0F, 0.0F, 0.0F, color.w * kShadowAlpha);
  // The shadows of the whole text come before its letters, so no shadow darkens a neighbouring
  // letter. The shadow falls right and down, by 1 pixel for small text and 2 at size 36.
  for (int pass = 0; pass < 2; ++pass) {
    const Color tint = pass == 0 ? shadow : color;
    const Vec2 offset = pass == 0 ? Vec2(shadowOffset, -shadowOffset) : Vec2(0.0F);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const TextLayout::Line& line = lines_[i];
      const float slack = rect.z - line.width;
      const float left = rect.x + (alignment == TextAlignment::Center  ? slack * 0.5F
                                   : alignment == TextAlignment::Right ? slack
                                                                       : 0.0F);
      // Line starts and baselines sit on whole pixels, and the shadow's offset is whole too, so
      // both passes share the same grid.
      Vec2 pen(std::round(left), std::round(top - ascent - static_cast<float>(i) * lineHeight));
      pen += offset;
      for (std::size_t k = line.begin; k < line.end; ++k) {
        const Glyph& glyph = atlas.Find(codes_[k]);
        // A glyph with no width to draw, such as a space, only moves the pen. glyphs_ counts
        // quads, so a visible letter adds two, one for each pass.
        if (glyph.quadMax.x > glyph.quadMin.x) {
          Quad(pen + glyph.quadMin * scale, pen + glyph.quadMax * scale, glyph.uvMin, glyph.uvMax,
               tint);
          ++glyphs_;
        }
        pen.x += glyph.advance * scale;
      }
    }
  }
  const auto count = QuadCount() - first;
  // Text made only of blanks adds no quads and needs no command.
  if (count > 0) {
    commands_.push_back(
        Command{first, count, resources_.FontTexture(atlas), true, rect, 0.0F, false, 1.0F});
  }
}

// Each pair is a texture and whether it is drawn as text, the form WarmUpWith takes.
std::vector<std::pair<GLuint, bool>> UiPainter::BasicTextureKinds() {
  std::vector<std::pair<GLuint, bool>> textures = {{resources_.White(), false},
                                                   {resources_.Texture("circle"), false}};
  if (fonts_.regular)
    textures.emplace_back(resources_.FontTexture(fonts_.regular->Atlas(16.0F)), true);
  return textures;
}

std::vector<std::pair<GLuint, bool>> UiPainter::OtherTextureKinds(
    std::span<const GLuint> pictures) {
  std::vector<std::pair<GLuint, bool>> textures;
  for (const GLuint texture : resources_.TextureKinds()) textures.emplace_back(texture, false);
  std::set<std::pair<bool, bool>> shapes;
  for (Font* font : {fonts_.regular.get(), fonts_.bold.get()}) {
    if (font == nullptr) continue;
    for (const int size : Font::Tiers()) {
      FontAtlas& atlas = font->Atlas(static_cast<float>(size));
      // Atlases are told apart only by whether each side is a power of two, so at most four are
      // returned across both fonts: 512 by 512 and 1024 by 256 count as one shape, 512 by 384 as
      // another.
      const auto shape = std::make_pair(std::has_single_bit(static_cast<unsigned>(atlas.width)),
                                        std::has_single_bit(static_cast<unsigned>(atlas.height)));
      if (shapes.insert(shape).second) textures.emplace_back(resources_.FontTexture(atlas), true);
    }
  }
  for (const GLuint picture : pictures) textures.emplace_back(picture, false);
  return textures;
}

void UiPainter::WarmUpTexture(int surfaceWidth, int surfaceHeight, GLuint texture, bool text) {
  WarmUpWith(surfaceWidth, surfaceHeight, {{texture, text}});
}

// Replaces the queue with one small quad per texture, draws each with its own copy of the textured
// program, then draws them all again once those copies are gone.
void UiPainter::WarmUpWith(int surfaceWidth, int surfaceHeight,
                           const std::vector<std::pair<GLuint, bool>>& textures) {
  BuildPrograms();
  Begin(surfaceWidth, surfaceHeight);
  const Color rect(0.0F, 0.0F, 4.0F, 4.0F);
  for (const auto& [texture, text] : textures) {
    const auto first = QuadCount();
    Quad(Vec2(0.0F), Vec2(4.0F), Vec2(0.0F), Vec2(1.0F), Color(1.0F));
    // The radius and radial fill keep Plain false even for the white texture; otherwise DrawFull
    // would pick the flat program and leave the textured one unused.
    commands_.push_back(Command{first, 1, texture, text, rect, 1.0F, true, 0.5F});
    // Each texture's state is its own variant of the program: each gets a fresh copy.
    const FreshCopy fresh(full_->textured);
    // Starts at the command just added, so this copy meets one texture only.
    Draw(commands_.size() - 1, true);
  }
  Draw(0, true);
  // Marks the warm-up quads as drawn, so a later Flush does not repeat them.
  drawnCommands_ = commands_.size();
}

void UiPainter::WarmUpFlat(int surfaceWidth, int surfaceHeight) {
  BuildPrograms();
  Begin(surfaceWidth, surfaceHeight);
  const auto first = QuadCount();
  Quad(Vec2(0.0F), Vec2(4.0F), Vec2(0.0F), Vec2(1.0F), Color(1.0F));
  // White, sharp-cornered and without radial fill, which is what Plain asks for, so the flat
  // program draws it.
  commands_.push_back(Command{first, 1, resources_.White(), false, Color(0.0F, 0.0F, 4.0F, 4.0F),
                              0.0F, false, 1.0F});
  {
    // The braces end the copy's life before the second draw, which then uses the program itself.
    const FreshCopy fresh(full_->flat);
    Draw(0, true);
  }
  Draw(0, true);
  drawnCommands_ = commands_.size();
}

// Leaves out BuildPrograms, since drawing with full false touches only splash_; the full pair is
// not made for it.
void UiPainter::WarmUpSplash(int surfaceWidth, int surfaceHeight) {
  Begin(surfaceWidth, surfaceHeight);
  Quad(Vec2(0.0F), Vec2(4.0F), Vec2(0.0F), Vec2(1.0F), Color(1.0F));
  // The splash program reads a square's coverage from the stand-in, whatever its texture.
  commands_.push_back(Command{0, 1, 0, false, Color(0.0F, 0.0F, 4.0F, 4.0F), 0.0F, false, 1.0F});
  Draw(0, false);
  drawnCommands_ = commands_.size();
}

void UiPainter::Flush() {
  Draw(drawnCommands_);
  drawnCommands_ = commands_.size();
}

// Leaves drawnCommands_ alone, so commands not yet flushed are still drawn by the next Flush.
void UiPainter::Redraw() { Draw(0); }

// Such a command needs only its vertex colours, so DrawFull can skip the texture and the
// per-command uniforms.
bool UiPainter::Plain(const Command& command, GLuint white) {
  return !command.text && command.texture == white && command.radius <= 0.0F && !command.radialFill;
}

// Rounded squares pass, because DrawSplash hands on their radius; pictures and radial fills do
// not.
bool UiPainter::SplashDraws(std::size_t fromCommand, GLuint white) const {
  return std::all_of(commands_.begin() + static_cast<std::ptrdiff_t>(fromCommand), commands_.end(),
                     [white](const Command& command) {
                       return command.text || (command.texture == white && !command.radialFill);
                     });
}

void UiPainter::UseFullPrograms() {
  BuildPrograms();
  splashOnly_ = false;
}

// What the splash program cannot draw needs the full programs from then on.
void UiPainter::Draw(std::size_t fromCommand) {
  // Also guards SplashDraws, whose starting iterator must not lie past the end.
  if (fromCommand >= commands_.size()) return;
  // One unsuitable command moves the whole draw to the full programs; the two sets are not mixed
  // within a draw.
  if (splashOnly_ && !SplashDraws(fromCommand, resources_.White())) UseFullPrograms();
  Draw(fromCommand, !splashOnly_);
}

// The warm-ups call this directly to choose the programs themselves, whatever splashOnly_ says.
// With full set, full_ must already exist. Blending is switched off again at the end, but depth
// test and culling stay off for the caller to restore.
void UiPainter::Draw(std::size_t fromCommand, bool full) {
  if (fromCommand >= commands_.size()) return;
  BindQuads();
  if (full) {
    DrawFull(fromCommand, resources_.White());
  } else {
    DrawSplash(fromCommand);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void UiPainter::BindQuads() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: half-transparent colour over an
  // empty target leaves alpha 0.5, where GL_SRC_ALPHA would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Uploads all vertices even when only later commands are drawn, because firstQuad counts from
  // the start of the queue.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
}

// Where it can, a draw counts the shared indices from its first vertex: moving the attributes
// instead makes the software rasteriser build its vertex fetch again for some of the moves (a
// second one in the splash's first frame, about 7 ms on a fresh install).
void UiPainter::DrawQuads(const Command& command) {
  // A command of 2500 quads starting at quad 10 takes three draws of 1024, 1024 and 452 quads,
  // from vertices 40, 4136 and 8232. Restarting the indices for each draw keeps them within 16
  // bits.
  for (GLint quad = 0; quad < command.quads; quad += kQuadsPerDraw) {
    const GLsizei quads = std::min(command.quads - quad, kQuadsPerDraw);
    const GLint firstVertex = (command.firstQuad + quad) * 4;
    if (HasBaseVertex()) {
      DrawIndexedTriangles(quads * 6, firstVertex);
    } else {
      // Relies on BindQuads having bound vao_ and buffer_. The attributes stay moved afterwards,
      // which is harmless as each draw on this path sets them again.
      PointAttributesAt(firstVertex);
      DrawIndexedTriangles(quads * 6, 0);
    }
  }
}

// Squares of colour read full coverage from a stand-in shaped like a font tier, so that they
// and the texts meet one state of the program.
void UiPainter::DrawSplash(std::size_t fromCommand) {
  // Comes before the uniforms, which go to the program in use.
  splash_.Use();
  SetUniform(splash_.Uniform("uSurface"), surface_);
  SetUniform(splash_.Uniform("uTexture"), 0);
  const GLint rect = splash_.Uniform("uRect"), radius = splash_.Uniform("uRadius");
  for (std::size_t i = fromCommand; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    glBindTexture(GL_TEXTURE_2D, command.text ? command.texture : resources_.FullCoverage());
    SetUniform(rect, command.rect);
    SetUniform(radius, command.text ? 0.0F : command.radius);
    DrawQuads(command);
  }
}

void UiPainter::DrawFull(std::size_t fromCommand, GLuint white) {
  const Program& flat = full_->flat;
  const Program& program = full_->textured;
  flat.Use();
  // Uniform values stay with their program, so setting the surface once in each lets the loop
  // switch between them freely.
  SetUniform(flat.Uniform("uSurface"), surface_);
  program.Use();
  // Matches the textured program, the last one put in use; the loop changes programs only where
  // plain and other commands meet.
  bool flatInUse = false;
  SetUniform(program.Uniform("uSurface"), surface_);
  SetUniform(program.Uniform("uTexture"), 0);
  const GLint mode = program.Uniform("uMode"), rect = program.Uniform("uRect");
  const GLint radius = program.Uniform("uRadius"), radial = program.Uniform("uRadialFill");
  const GLint amount = program.Uniform("uFillAmount");
  for (std::size_t i = fromCommand; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    const bool plain = Plain(command, white);
    if (plain != flatInUse) (plain ? flat : program).Use();
    flatInUse = plain;
    // Sets every per-command value each time, so nothing carries over from an earlier command.
    if (!plain) {
      glBindTexture(GL_TEXTURE_2D, command.texture);
      SetUniform(mode, command.text ? 1 : 0);
      SetUniform(rect, command.rect);
      SetUniform(radius, command.radius);
      SetUniform(radial, command.radialFill ? 1 : 0);
      SetUniform(amount, command.fillAmount);
    }
    DrawQuads(command);
  }
}

}  // namespace engine::gl
