// Draws the showcase scene and a race on a real OpenGL context. Needs a display: the CI runs it
// under xvfb-run with Mesa's software renderer and sets JETSKI_GL_SMOKE=1; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuController.h"
#include "game/race/GameController.h"
#include "game/state/SavedProgress.h"
#include "tests/engine/state/TestFiles.h"
#include "tests/support/PngBytes.h"
#include "tests/support/WindowedEngine.h"

namespace engine {
namespace {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* At(int x, int y) const {
    return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
  }
  // Pixels in [x0, x1) x [y0, y1), from the top left, whose colour passes the test.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
    }
    return count;
  }
};

class RenderSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("JETSKI_GL_SMOKE") == nullptr) {
      GTEST_SKIP() << "needs a display; run with JETSKI_GL_SMOKE=1 under xvfb-run";
    }
    engine_ = test_support::MakeWindowedEngine(surface_);
    ASSERT_NE(engine_, nullptr);
    renderer_ = std::make_unique<GlRenderer>(*surface_);
    ASSERT_TRUE(renderer_->ready());
    engine_->SetRenderer(renderer_.get());
  }
  // A renderer that warms up beside its first frames, as the game's under the menu's splash.
  void WarmBesideFrames(const std::filesystem::path& programs = {}) {
    engine_->SetRenderer(nullptr);
    renderer_ = std::make_unique<GlRenderer>(
        *surface_, std::async(std::launch::deferred, [] { return RenderAssets::Build({}); }),
        programs, GlRenderer::WarmUp::BesideFirstFrames);
    ASSERT_TRUE(renderer_->ready());
    engine_->SetRenderer(renderer_.get());
  }
  void Load(const char* scene) {
    ASSERT_TRUE(engine_->LoadSceneFile(std::filesystem::path(JETSKI_ASSET_DIR) / scene));
  }
  void TearDown() override {
    if (engine_) engine_->SetRenderer(nullptr);
    renderer_.reset();
    engine_.reset();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      surface_->PollEvents(engine_->input());
      engine_->RunFrame(1.0 / 60.0);
    }
  }
  // Frames that nothing looks at, run without drawing to keep the test quick.
  void Unseen(int count) {
    engine_->SetRenderer(nullptr);
    Frames(count);
    engine_->SetRenderer(renderer_.get());
  }
  double MeanBrightness() {
    const Frame frame = Grab();
    double sum = 0.0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
      sum += (frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2]) / 3.0;
    }
    return frame.rgba.empty() ? 0.0 : sum / static_cast<double>(frame.rgba.size() / 4);
  }
  Frame Grab() {
    Frame frame;
    EXPECT_TRUE(renderer_->ReadFrame(frame.width, frame.height, frame.rgba));
    return frame;
  }

  SdlPlatform* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(RenderSmokeTest, TheShowcaseDrawsItsSceneTextAndMovingWater) {
  LogCapture capture;
  Load("scenes/showcase.json");
  Frames(300);
  const Frame first = Grab();
  Frames(6);
  const Frame later = Grab();
  for (const LogCapture::Line& line : capture.Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  ASSERT_EQ(first.width, 1024);
  ASSERT_EQ(first.height, 576);

  // The scene: far more than a cleared screen.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < first.rgba.size(); i += 4 * 7) {
    colours.insert(first.rgba[i] | first.rgba[i + 1] << 8U | first.rgba[i + 2] << 16U);
  }
  EXPECT_GT(colours.size(), 2000u);
  EXPECT_GT(renderer_->stats().meshesDrawn, 20);
  EXPECT_GT(renderer_->stats().particles, 50);

  // The timer's white digits on its dark box at the top centre of the canvas.
  int white = 0;
  for (int y = 10; y < 62; ++y) {
    for (int x = 410; x < 614; ++x)
      white += first.At(x, y)[0] > 230 && first.At(x, y)[2] > 230 ? 1 : 0;
  }
  EXPECT_GT(white, 200);
  EXPECT_GT(renderer_->stats().glyphs, 50);

  // Open water left of the jet ski, between the steering pads and the gates.
  long changed = 0, sampled = 0;
  for (int y = 330; y < 420; ++y) {
    for (int x = 260; x < 420; ++x, ++sampled) {
      int difference = 0;
      for (int c = 0; c < 3; ++c) difference += std::abs(first.At(x, y)[c] - later.At(x, y)[c]);
      changed += difference > 6 ? 1 : 0;
    }
  }
  EXPECT_GT(changed, sampled / 10);

  const test_support::TempDir folder;
  const auto shot = folder.Path() / "smoke.png";
  EXPECT_TRUE(renderer_->SaveScreenshot(shot));
  EXPECT_TRUE(std::filesystem::file_size(shot) > 10000);
}

TEST_F(RenderSmokeTest, ARaceRendersWithoutGlErrors) {
  LogCapture capture;
  Load("scenes/race.json");
  Frames(120);
  engine_->scene()->FindObjectOfType<game::GameController>()->GameStart();
  engine_->input().SetAxis("Vertical", 1.0F);
  Frames(240);
  for (const LogCapture::Line& line : capture.Lines()) {
    EXPECT_EQ(line.text.find("GL error"), std::string::npos) << line.text;
  }
  const Frame frame = Grab();
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4 * 7) {
    colours.insert(frame.rgba[i] | frame.rgba[i + 1] << 8U | frame.rgba[i + 2] << 16U);
  }
  EXPECT_GT(colours.size(), 1000u) << "the race scene, not a cleared screen";
  EXPECT_GT(renderer_->stats().glyphs, 20) << "the HUD";
  EXPECT_GT(renderer_->stats().meshesDrawn, 5);

  // Low quality, from the very next frame: no side picture, and still a full-size frame with
  // its HUD.
  const RenderStats high = renderer_->stats();
  renderer_->SetQuality(RenderQuality::Low);
  Frames(1);
  const RenderStats low = renderer_->stats();
  EXPECT_LT(low.drawCalls, high.drawCalls);
  EXPECT_EQ(low.glyphs, high.glyphs);
  const Frame lowFrame = Grab();
  EXPECT_EQ(lowFrame.width, frame.width);
  EXPECT_EQ(lowFrame.height, frame.height);

  // Half the particles, counted with the follow camera alone.
  for (Camera* camera : engine_->scene()->FindObjectsOfType<Camera>()) {
    if (!camera->targetTexture.empty()) camera->SetEnabled(false);
  }
  renderer_->SetQuality(RenderQuality::High);
  Frames(1);
  const int allParticles = renderer_->stats().particles;
  renderer_->SetQuality(RenderQuality::Low);
  Frames(1);
  EXPECT_NEAR(renderer_->stats().particles, allParticles / 2, allParticles / 8 + 2);
  for (const LogCapture::Line& line : capture.Lines()) {
    EXPECT_EQ(line.text.find("GL error"), std::string::npos) << line.text;
  }
}

TEST_F(RenderSmokeTest, TheGhostRidesBesideThePlayerWithoutAShadow) {
  Load("scenes/race.json");
  Frames(60);
  const int shadows = renderer_->stats().shadows;
  ASSERT_GT(shadows, 0) << "the player's jet ski shades the water";
  const int meshes = renderer_->stats().meshesDrawn;
  auto* race = engine_->scene()->FindObjectOfType<game::GameController>();
  GameObject* ghost = engine_->scene()->Find("Ghost");
  ASSERT_NE(ghost, nullptr);
  ghost->SetActive(true);
  const Transform& player = race->currentBoat->transform();
  ghost->transform().SetPosition(player.position() + player.right() * 2.5F);
  ghost->transform().SetRotation(player.rotation());
  Frames(2);  // the camera pictures take turns: frames two apart draw the same views
  EXPECT_GT(renderer_->stats().meshesDrawn, meshes) << "the ghost is in sight";
  EXPECT_EQ(renderer_->stats().shadows, shadows);
}

TEST_F(RenderSmokeTest, TheActionCameraMomentFlashesAndLeavesNoWhiteScreen) {
  game::SavedProgress(engine_->prefs()).SetLevelNo(12);  // its course runs through a volume
  Load("scenes/race.json");
  Frames(60);
  auto* gc = engine_->scene()->FindObjectOfType<game::GameController>();
  gc->GameStart();
  gc->currentBoat->transform().SetPosition({0.0F, 0.0F, 88.0F});  // just short of the volume
  engine_->input().SetAxis("Vertical", 1.0F);
  double before = 0.0;
  for (int i = 0; i < 300 && engine_->time().timeScale != 0.0; ++i) {
    before = MeanBrightness();
    Frames(1);
  }
  ASSERT_EQ(engine_->time().timeScale, 0.0) << "the jet ski reached the action camera";
  Unseen(60);
  Frames(6);  // into the first flash
  const double flash = MeanBrightness();
  Unseen(250);  // the moment ends 5 s after it began
  ASSERT_EQ(engine_->time().timeScale, 1.0);
  Frames(20);
  const double after = MeanBrightness();
  EXPECT_GT(flash, before * 1.25) << "the flash shows";
  EXPECT_NEAR(after, before, before * 0.1) << "the picture is back after the moment";
}

TEST_F(RenderSmokeTest, AnImageDrawsItsRunTimeTextureAndItsLaterPicture) {
  GameObject& tile = engine_->CreateEmptyScene().CreateObject("Tile");
  auto& rect = tile.AddComponent<RectTransform>();
  rect.sizeDelta = Vec2(200.0F, 100.0F);  // the middle of the 1024 x 576 canvas
  auto& image = tile.AddComponent<Image>();
  auto texture = std::make_shared<Texture2D>(4, 4, Texture2D::Format::Alpha8);
  image.texture = texture;
  std::string error;
  // Left column red, right column blue.
  ASSERT_TRUE(
      texture->LoadImage(::test::EncodePngOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}), error))
      << error;
  Frames(2);
  Frame frame = Grab();
  const std::uint8_t* left = frame.At(512 - 70, 288);
  const std::uint8_t* right = frame.At(512 + 70, 288);
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 60);
  EXPECT_GT(right[2], 200);
  EXPECT_LT(right[0], 60);

  // A later picture, top row green over a blue bottom row, stands the right way up.
  ASSERT_TRUE(
      texture->LoadImage(::test::EncodePngOf(1, 2, {0, 255, 0, 255, 0, 0, 255, 255}), error))
      << error;
  Frames(2);
  frame = Grab();
  const int top = 288 - 35;  // the read-back frame's rows go top down
  const int bottom = 288 + 35;
  EXPECT_GT(frame.At(512, top)[1], 200);
  EXPECT_LT(frame.At(512, top)[2], 60);
  EXPECT_GT(frame.At(512, bottom)[2], 200);
  EXPECT_LT(frame.At(512, bottom)[1], 60);
}

TEST_F(RenderSmokeTest, TheMenuShowsItsTitleTheFocusAndALitGarageModel) {
  game::MainMenuController::isLS = true;  // straight to the main menu, as back from a race
  game::SavedProgress(engine_->prefs()).SetShowConsent(1);  // the question was answered before
  Load("scenes/menu.json");
  Frames(80);  // the fade and the item cascade
  const Frame menu = Grab();
  const auto gold = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 170 && p[2] < 120; };
  EXPECT_GT(menu.Count(360, 60, 660, 130, gold), 1500) << "the gold title";
  // The focus frame's strip just above PLAY.
  EXPECT_GT(menu.Count(380, 261, 640, 265, gold), 500) << "the focus on PLAY";

  auto* controller = engine_->scene()->FindObjectOfType<game::MainMenuController>();
  ASSERT_NE(controller, nullptr);
  controller->LevelSelect(1);
  Frames(70);
  const Frame garage = Grab();
  // The model fills the middle of the screen, in colours the ocean does not have.
  const auto notSea = [](const std::uint8_t* p) { return p[0] > p[2] + 20; };
  EXPECT_GT(garage.Count(380, 120, 640, 420, notSea), 3000) << "the garage's jet ski";
}

// A rotation step that finds no promotion whitens the tile's image: the card over the tile keeps
// the empty tile dark, never a washed-out grey box.
TEST_F(RenderSmokeTest, AnEmptyPromotionTileStaysADarkCard) {
  game::MainMenuController::isLS = true;
  game::SavedProgress(engine_->prefs()).SetShowConsent(1);
  Load("scenes/menu.json");
  Frames(80);
  GameObject* tile = engine_->scene()->Find("Mainmenu/MMPanel/PromoSlot/PromoTile");
  ASSERT_NE(tile, nullptr);
  tile->GetComponent<Image>()->color = Color(1.0F);
  Frames(2);
  const Frame menu = Grab();
  // The tile covers (50, 228) to (210, 388); the card's text is pale blue, not grey.
  const auto grey = [](const std::uint8_t* p) {
    return p[0] > 100 && p[1] > 100 && p[2] > 100 && p[2] < p[0] + 30;
  };
  EXPECT_LT(menu.Count(60, 238, 200, 378, grey), 500);
}

TEST_F(RenderSmokeTest, APreparedSceneDrawsItsFirstFrameLikeTheNext) {
  LogCapture capture;
  Load("scenes/menu.json");
  renderer_->Prepare(*engine_->scene());
  EXPECT_FALSE(renderer_->ReadFrame(width_, height_, rgba_)) << "preparing draws no frame";
  Frames(1);
  const int firstGlyphs = renderer_->stats().glyphs;
  const int firstItems = renderer_->stats().uiItems;
  Frames(1);
  EXPECT_GT(firstGlyphs, 50);
  EXPECT_EQ(firstGlyphs, renderer_->stats().glyphs);
  EXPECT_EQ(firstItems, renderer_->stats().uiItems);
  for (const LogCapture::Line& line : capture.Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Under a splash the first frame needs only the UI's first program; the scene's are built and drawn
// over the next frames, and a scene the renderer did not start with gets them at once.
TEST_F(RenderSmokeTest, ARendererWarmingBesideItsFramesShowsTheUiFirstThenTheScene) {
  LogCapture capture;
  WarmBesideFrames();
  Load("scenes/showcase.json");
  Frames(1);
  EXPECT_EQ(renderer_->stats().meshesDrawn, 0) << "the first frame draws the UI alone";
  EXPECT_GT(renderer_->stats().glyphs, 50);
  const Frame first = Grab();
  EXPECT_GT(first.Count(410, 10, 614, 62, [](const std::uint8_t* p) { return p[0] > 230; }), 200)
      << "the timer's digits on the first frame";
  // The warm-up goes a step or a few milliseconds a frame: well inside the splash's 300 frames.
  constexpr int kMostFramesWithoutScene = 120;
  int framesWithoutScene = 1;
  while (renderer_->stats().meshesDrawn == 0 && framesWithoutScene <= kMostFramesWithoutScene) {
    Frames(1);
    framesWithoutScene += renderer_->stats().meshesDrawn == 0 ? 1 : 0;
  }
  EXPECT_LE(framesWithoutScene, kMostFramesWithoutScene);
  EXPECT_GT(renderer_->stats().meshesDrawn, 20);

  // A second renderer, switched to another scene before its warm-up is over.
  WarmBesideFrames();
  Load("scenes/menu.json");
  Frames(1);
  EXPECT_EQ(renderer_->stats().meshesDrawn, 0);
  Load("scenes/showcase.json");
  Frames(1);
  EXPECT_GT(renderer_->stats().meshesDrawn, 20) << "a new scene's first frame draws it whole";
  for (const LogCapture::Line& line : capture.Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Until the UI's full programs are built, texts and plain squares are drawn by the splash's one
// program: the picture must be the one the full programs draw.
TEST_F(RenderSmokeTest, TheSplashProgramDrawsTheFirstFrameAsTheFullProgramsDo) {
  Scene& scene = engine_->CreateEmptyScene();
  const auto add = [&scene](const char* name, Vec2 min, Vec2 max, Vec2 size) -> GameObject& {
    GameObject& object = scene.CreateObject(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.sizeDelta = size;
    return object;
  };
  add("Back", Vec2(0.0F), Vec2(1.0F), Vec2(0.0F)).AddComponent<Image>().color = Color(0, 0, 0, 1);
  auto& gradient = add("Gradient", Vec2(0.0F), Vec2(1.0F), Vec2(0.0F)).AddComponent<Image>();
  gradient.sprite = "gradient";
  gradient.color = Color(0.0F, 0.0F, 1.0F, 1.0F);
  add("Bar", Vec2(0.5F), Vec2(0.5F), Vec2(400.0F, 40.0F)).AddComponent<Image>().color =
      Color(1.0F, 0.0F, 0.0F, 0.5F);
  auto& button = add("Button", Vec2(0.5F), Vec2(0.5F), Vec2(200.0F, 60.0F)).AddComponent<Image>();
  button.cornerRadius = 24.0F;
  button.color = Color(0.0F, 1.0F, 0.0F, 1.0F);
  button.gameObject().GetComponent<RectTransform>()->anchoredPosition = Vec2(0.0F, -150.0F);
  auto& text = add("Title", Vec2(0.5F), Vec2(0.5F), Vec2(800.0F, 120.0F)).AddComponent<Text>();
  text.text = "JET SKI";
  text.fontSize = 96.0F;
  text.color = Color(1.0F, 0.85F, 0.3F, 1.0F);
  Frames(1);
  const Frame full = Grab();

  WarmBesideFrames();
  Frames(1);
  const Frame splash = Grab();
  ASSERT_EQ(splash.rgba.size(), full.rgba.size());
  int differing = 0;
  for (std::size_t i = 0; i < full.rgba.size(); ++i)
    differing += std::abs(full.rgba[i] - splash.rgba[i]) > 3 ? 1 : 0;
  EXPECT_EQ(differing, 0);
  EXPECT_GT(full.Count(300, 200, 724, 300, [](const std::uint8_t* p) { return p[0] > 230; }), 2000)
      << "the title's glyphs";
  // The gradient, opaque at the top and clear at the bottom; the bar half red over it.
  EXPECT_NEAR(full.At(20, 58)[2], 230, 6);
  EXPECT_NEAR(full.At(20, 518)[2], 25, 6);
  EXPECT_NEAR(full.At(320, 288)[0], 128, 6);
  // The button's rounded corner: its corner pixel clear, its middle green.
  EXPECT_LT(full.At(413, 409)[1], 40);
  EXPECT_GT(full.At(512, 438)[1], 240);
}

// The menu's boot splash, and the consent dialog of a fresh install over it, ask for nothing of
// their first frame but the one program.
TEST_F(RenderSmokeTest, TheBootSplashsFirstFrameBuildsOneProgram) {
  engine_->SetBuildScenes({"scenes/menu.json"});
  std::vector<int> items;
  for (const bool consentAsked : {true, false}) {  // a fresh install asks
    SCOPED_TRACE(consentAsked ? "consent asked" : "consent answered");
    const test_support::TempDir programs;
    WarmBesideFrames(programs.Path());
    if (!consentAsked) game::SavedProgress(engine_->prefs()).SetShowConsent(1);
    game::MainMenuController::isLS = false;
    ASSERT_TRUE(engine_->LoadSceneNow(0));
    renderer_->Prepare(*engine_->scene());
    Frames(1);
    std::vector<std::string> built;
    for (const auto& entry : std::filesystem::directory_iterator(programs.Path()))
      built.push_back(entry.path().filename().string());
    ASSERT_EQ(built.size(), 1U);
    EXPECT_EQ(built[0].rfind("uisplash-", 0), 0U) << built[0];
    EXPECT_GT(renderer_->stats().glyphs, 50) << "the splash's texts";
    items.push_back(renderer_->stats().uiItems);
  }
  EXPECT_GT(items[0], items[1] + 5) << "the dialog's panel, texts and buttons";
}

// A named render texture outlives the scene whose camera drew it. Whatever shows it later, in
// the next scene or after its camera stopped, must not see the old picture.
TEST_F(RenderSmokeTest, APictureShowsOnlyWhatItsCameraDrewThisFrame) {
  const auto fixture = [](const char* name) {
    return std::filesystem::path(JETSKI_FIXTURE_DIR) / "render" / name;
  };
  const auto magenta = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] > 200; };
  const int centre = 100 * 100;  // pixels sampled in the middle of the picture
  ASSERT_TRUE(engine_->LoadSceneFile(fixture("picture_drawn.json")));
  Frames(2);
  ASSERT_EQ(Grab().Count(462, 238, 562, 338, magenta), centre) << "its camera's picture";

  engine_->scene()->Find("PictureCamera")->SetActive(false);
  Frames(1);
  EXPECT_EQ(Grab().Count(462, 238, 562, 338, magenta), 0) << "its camera switched off";

  engine_->scene()->Find("PictureCamera")->SetActive(true);
  Frames(1);
  ASSERT_EQ(Grab().Count(462, 238, 562, 338, magenta), centre);
  ASSERT_TRUE(engine_->LoadSceneFile(fixture("picture_reused.json")));
  Frames(1);
  EXPECT_EQ(Grab().Count(462, 238, 562, 338, magenta), 0) << "a scene without its camera";
}

TEST_F(RenderSmokeTest, APictureIsRedrawnEverySecondFrameAndKeptInBetween) {
  const auto magenta = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] > 200; };
  const auto green = [](const std::uint8_t* p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; };
  const int centre = 40 * 40;  // pixels sampled in the middle of the picture
  const auto count = [&](auto test) { return Grab().Count(492, 268, 532, 308, test); };
  ASSERT_TRUE(engine_->LoadSceneFile(std::filesystem::path(JETSKI_FIXTURE_DIR) / "render" /
                                     "picture_drawn.json"));
  Frames(2);
  ASSERT_EQ(count(magenta), centre);
  auto* camera = engine_->scene()->Find("PictureCamera")->GetComponent<Camera>();
  camera->clearColor = Color(0.0F, 1.0F, 0.0F, 1.0F);
  Frames(1);
  EXPECT_EQ(count(magenta) + count(green), centre) << "the last picture or the new one";
  Frames(1);
  EXPECT_EQ(count(green), centre) << "drawn again by the second frame";
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    EXPECT_EQ(count(green), centre) << "kept on the frames it is not drawn";
  }

  // Shown smaller, it is drawn smaller at once, never kept at its old size.
  engine_->scene()->Find("UI/Picture")->GetComponent<RectTransform>()->sizeDelta = Vec2(100.0F);
  camera->clearColor = Color(1.0F, 0.0F, 1.0F, 1.0F);
  for (int frame = 0; frame < 2; ++frame) {
    Frames(1);
    EXPECT_EQ(count(magenta), centre) << "resized, drawn in its first frame";
  }
}

// While nothing shows a picture (the HUD hides for the action camera's moment) its camera
// draws nothing; shown again, the picture is drawn in its first frame, never an old one.
TEST_F(RenderSmokeTest, APictureNothingShowsIsNotDrawnAndIsNewWhenShownAgain) {
  const auto magenta = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] > 200; };
  const auto green = [](const std::uint8_t* p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; };
  const int centre = 40 * 40;  // pixels sampled in the middle of the picture
  ASSERT_TRUE(engine_->LoadSceneFile(std::filesystem::path(JETSKI_FIXTURE_DIR) / "render" /
                                     "picture_drawn.json"));
  const auto picturesIn = [&](int frames) {
    int pictures = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      pictures += renderer_->stats().pictures;
    }
    return pictures;
  };
  EXPECT_EQ(picturesIn(4), 2) << "shown: every second frame";
  ASSERT_EQ(Grab().Count(492, 268, 532, 308, magenta), centre);
  GameObject* image = engine_->scene()->Find("UI/Picture");
  image->SetActive(false);
  EXPECT_EQ(picturesIn(4), 0) << "shown by nothing";
  engine_->scene()->Find("PictureCamera")->GetComponent<Camera>()->clearColor =
      Color(0.0F, 1.0F, 0.0F, 1.0F);
  image->SetActive(true);
  EXPECT_EQ(picturesIn(1), 1) << "shown again: drawn at once";
  EXPECT_EQ(Grab().Count(492, 268, 532, 308, green), centre);
}

// A crowd's spray is thousands of particles, most of them outside any one picture: only those
// whose quad reaches into the camera's view are handed to the driver, and those still show.
TEST_F(RenderSmokeTest, OnlyParticlesInSightAreDrawn) {
  Scene& scene = engine_->CreateEmptyScene();
  scene.CreateObject("Camera").AddComponent<Camera>().clearSky = false;
  struct Puff {
    const char* name;
    Vec3 at;
    float size;
    bool drawn;
  };
  const Puff puffs[] = {
      {"Ahead", Vec3(0.0F, 0.0F, 10.0F), 1.0F, true},
      {"Behind", Vec3(0.0F, 0.0F, -10.0F), 1.0F, false},
      {"FarLeft", Vec3(-40.0F, 0.0F, 10.0F), 1.0F, false},
      {"OverTheLeftEdge", Vec3(-12.0F, 0.0F, 10.0F), 8.0F, true},  // its centre outside
      {"PastTheFarPlane", Vec3(0.0F, 0.0F, 3000.0F), 1.0F, false},
  };
  constexpr int kEach = 20;
  int expected = 0;
  for (const Puff& puff : puffs) {
    GameObject& object = scene.CreateObject(puff.name);
    object.transform().SetPosition(puff.at);
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.speed = 0.0F;
    emitter.spread = 0.0F;
    emitter.size = puff.size;
    emitter.lifetime = 1.0F;
    emitter.color = Color(1.0F, 0.0F, 1.0F, 1.0F);
    emitter.endColor = emitter.color;
    emitter.Emit(kEach);
    expected += puff.drawn ? kEach : 0;
  }
  Frames(15);  // past their fade-in, short of the shortest life
  EXPECT_EQ(renderer_->stats().particles, expected);
  const auto magenta = [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] > 150; };
  const Frame frame = Grab();
  EXPECT_GT(frame.Count(492, 268, 532, 308, magenta), 100) << "the puff ahead";
  EXPECT_GT(frame.Count(0, 268, 20, 308, magenta), 100) << "the big puff over the left edge";
}

}  // namespace
}  // namespace engine
