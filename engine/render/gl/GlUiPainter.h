#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/CanvasViewport.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/ui/Text.h"

namespace engine {
class Font;
class FontAtlas;
class UiDrawList;
struct UiItem;
}  // namespace engine

namespace engine::gl {

// Draws the UI over the frame in surface pixels: images with their sprites, fills and rounded
// corners, texts with a drop shadow (DejaVu Sans Bold from 22 canvas units up, Regular below),
// and the overlay's labels. Everything of one frame goes up in a single vertex buffer, four
// corners a quad, drawn through one fixed buffer of indices.
//
// Until it is told to use its full programs (once they are warm) or meets a frame that needs
// them, texts and squares of colour (rounded or not) are drawn by one small program in one
// driver state, font tiers and a stand-in alike: the boot splash's first frames, and the
// consent dialog's over them, then wait for a single shader.
class UiPainter {
 public:
  struct Fonts {
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;
  };
  // The name the splash program is kept under in the program cache.
  static constexpr std::string_view kSplashProgram = "ui splash";

  UiPainter(Resources& resources, ProgramCache& programs);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool valid() const { return splash_.valid() && (full_ == nullptr || full_->valid()); }
  // The programs for everything else; nothing when they are built already.
  void BuildPrograms();
  // Frames are drawn with the full programs from now on (built here if they are not).
  void UseFullPrograms();
  // Texts draw nothing until the fonts arrive.
  void SetFonts(Fonts fonts) { fonts_ = std::move(fonts); }
  void Begin(int surfaceWidth, int surfaceHeight);
  void AddItems(const UiDrawList& list, const CanvasViewport& viewport);
  // A label of the immediate-mode overlay: a rectangle in surface pixels, top-left origin.
  void AddLabel(float x, float y, float width, float height, std::string_view text);
  // Draws what was added since Begin or the last Flush.
  void Flush();
  // Draws everything since Begin once more, into whatever target is bound now.
  void Redraw();
  // The full programs built (see BuildPrograms) and the flat one drawn once, for its shader;
  // frames keep to the splash program meanwhile.
  void WarmUpFlat(int surfaceWidth, int surfaceHeight);
  // A square of colour drawn by the splash program as a first frame draws it, for the driver
  // to build that state's shader.
  void WarmUpSplash(int surfaceWidth, int surfaceHeight);
  // The kinds of built-in texture nearly every UI shows (sprites, fonts), for WarmUpTexture.
  std::vector<std::pair<GLuint, bool>> BasicTextureKinds();
  // The textures of every other kind the UI may show: one built-in texture of each kind, the
  // smallest font tier of each shape, and pictures (render targets'). Uploads those tiers.
  std::vector<std::pair<GLuint, bool>> OtherTextureKinds(std::span<const GLuint> pictures);
  // One draw with the texture (text: a font tier), for its shader variant (the full programs
  // built first).
  void WarmUpTexture(int surfaceWidth, int surfaceHeight, GLuint texture, bool text);
  int glyphsDrawn() const { return glyphs_; }
  // Whether the "waterdrops" overlay is drawn (off at low quality).
  void SetLensDrops(bool shown) { lensDrops_ = shown; }

 private:
  struct Programs {
    explicit Programs(ProgramCache& programs);
    bool valid() const { return textured.valid() && flat.valid(); }
    Program textured;
    Program flat;  // for plain squares of colour
  };
  void WarmUpWith(int surfaceWidth, int surfaceHeight,
                  const std::vector<std::pair<GLuint, bool>>& textures);
  // 20 bytes: the colour as normalised bytes, which is all the picture shows of it.
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    std::array<std::uint8_t, 4> color;
  };
  struct Command {
    GLint firstQuad;
    GLsizei quads;
    GLuint texture;
    bool text;
    Color rect;  // x, y, width, height in pixels
    float radius;
    bool radialFill;
    float fillAmount;
  };
  // A square of one colour, which the flat program draws.
  static bool Plain(const Command& command, GLuint white);
  // Whether the splash program can draw the commands: texts and squares of colour only.
  bool SplashDraws(std::size_t fromCommand, GLuint white) const;
  void Draw(std::size_t fromCommand);
  void Draw(std::size_t fromCommand, bool full);
  void DrawSplash(std::size_t fromCommand);
  void DrawFull(std::size_t fromCommand, GLuint white);
  void BindQuads();
  void DrawQuads(const Command& command);
  void PointAttributesAt(GLint firstVertex);
  void AddImage(const UiItem& item, const CanvasViewport& viewport);
  void AddLensDrops(const UiItem& item, const CanvasViewport& viewport);
  void AddGradient(Vec2 min, Vec2 max, Vec2 uvMax, const Color& color, const Color& rect);
  void AddText(std::string_view text, Font& font, float pixelSize, Color rect,
               TextAlignment alignment, bool topAligned, Color color);
  void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);
  void TurnedQuad(Vec2 min, Vec2 max, float degrees, const Color& color);
  GLint QuadCount() const { return static_cast<GLint>(vertices_.size() / 4); }

  Resources& resources_;
  ProgramCache& programs_;
  Fonts fonts_;
  Program splash_;
  std::unique_ptr<Programs> full_;  // from BuildPrograms
  bool splashOnly_ = true;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  GLuint indexBuffer_ = 0;  // the two triangles of each of the first kQuadsPerDraw quads
  Vec2 surface_{1.0F};
  std::vector<Vertex> vertices_;  // four corners a quad
  std::vector<Command> commands_;
  std::size_t drawnCommands_ = 0;  // kept until Begin, so that Redraw can repeat the frame
  std::u32string codes_;
  std::vector<TextLayout::Line> lines_;
  int glyphs_ = 0;
  bool lensDrops_ = true;
};

}  // namespace engine::gl
