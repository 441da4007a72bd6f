/*
 * Runs the game in a web page. main reads the command line, starts the game, hands RunFrame to the
 * browser's loop and returns at once; the static Page keeps the objects alive for later calls.
 * Each call runs one frame, until Frame() returns false.
 */
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/web/PageHooks.h"

namespace {

// The game outlives main(): the browser calls each frame from its animation frame.
struct Page {
  std::unique_ptr<app::Application> game;
  std::unique_ptr<app::PageHooks> hooks;
};

void RunFrame(void* data) {
  auto& page = *static_cast<Page*>(data);
  if (page.game->Frame()) {
    page.hooks->AfterFrame();
    return;
  }
  emscripten_cancel_main_loop();
  // The hooks hold a reference to the game's engine, so they must go before it.
  page.hooks.reset();
  page.game.reset();
}

}  // namespace

int main(int argc, char** argv) {
  auto read =
      app::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (const int* answered = std::get_if<int>(&read)) return *answered;
  static Page page;
  page.game =
      std::make_unique<app::Application>(std::get<app::Options>(std::move(read)), std::cout);
  if (const std::optional<int> failed = page.game->Start()) return *failed;
  page.hooks = std::make_unique<app::PageHooks>(page.game->engine());
  // Comes after the hooks are built, so the page can call them from here on.
  EM_ASM({ Module.gameStarted(); });
  // 0: as often as the browser draws.
  emscripten_set_main_loop_arg(RunFrame, &page, 0, false);
  return app::kExitOk;
}
