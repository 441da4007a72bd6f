// The floor of the start-up and frame-time benchmarks: a bare SDL window with an OpenGL 3.3
// core context that clears and swaps, logging like the game's --frame-log.
//   gl_floor FRAMES LOGFILE
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long long EpochMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: gl_floor FRAMES LOGFILE\n", stderr);
    return 2;
  }
  const int frames = std::atoi(argv[1]);
  std::FILE* log = std::fopen(argv[2], "w");
  if (log == nullptr || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1024, 576, SDL_WINDOW_OPENGL);
  if (window == nullptr) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return 1;
  SDL_GL_SetSwapInterval(0);
  // Looked up like an extension, so the floor needs no GL library of its own.
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  if (clearColor == nullptr || clear == nullptr) return 1;
  for (int i = 0; i < frames; ++i) {
    const double start = NowMs();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    clearColor(0.1F, 0.2F, 0.3F, 1.0F);
    clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (i == 0) std::fprintf(log, "first-swap %lld\n", EpochMs());
    std::fprintf(log, "%.3f\n", NowMs() - start);
  }
  std::fclose(log);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
