/*
 * Makes an OpenGL context without a window, through an EGL library opened by name at run time.
 * StartDriver loads the entry points, checks for the surfaceless platform and hands an initialized
 * display to an EglContext, which terminates it in the end. MakeCurrent then picks a config shaped
 * like the window's, creates the context and a small pbuffer, and binds both to the calling
 * thread. The destructor unbinds and frees them, so it belongs on that same thread.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <dlfcn.h>

#include <array>
#include <cstring>

#include "engine/render/gl/GlApi.h"
// After GlApi.h: libepoxy's EGL header goes with its GL header.
#include <epoxy/egl.h>

namespace engine::gl {
namespace {

// The entry points used, looked up in the library rather than linked: the game needs no EGL.
struct Egl {
  PFNEGLQUERYSTRINGPROC queryString = nullptr;
  PFNEGLGETPLATFORMDISPLAYPROC getPlatformDisplay = nullptr;
  PFNEGLINITIALIZEPROC initialize = nullptr;
  PFNEGLTERMINATEPROC terminate = nullptr;
  PFNEGLBINDAPIPROC bindApi = nullptr;
  PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
  PFNEGLGETCONFIGATTRIBPROC getConfigAttrib = nullptr;
  PFNEGLCREATECONTEXTPROC createContext = nullptr;
  PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
  PFNEGLCREATEPBUFFERSURFACEPROC createPbufferSurface = nullptr;
  PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
  PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
  PFNEGLRELEASETHREADPROC releaseThread = nullptr;

  // Every entry point, or false. The library stays loaded: drivers do not expect to go.
  bool Load(const char* file) {
    // RTLD_NOW makes unresolved symbols fail here, where null is handled, instead of at a later
    // call; RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded
    // afterwards.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    // The cast takes its type from the field, so a name paired with the wrong field would still
    // compile and then be called with the wrong signature.
    const auto find = [library](auto& entry, const char* name) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
      return entry != nullptr;
    };
    return find(queryString, "eglQueryString") &&
           find(getPlatformDisplay, "eglGetPlatformDisplay") && find(initialize, "eglInitialize") &&
           find(terminate, "eglTerminate") && find(bindApi, "eglBindAPI") &&
           find(chooseConfig, "eglChooseConfig") && find(getConfigAttrib, "eglGetConfigAttrib") &&
           find(createContext, "eglCreateContext") && find(destroyContext, "eglDestroyContext") &&
           find(createPbufferSurface, "eglCreatePbufferSurface") &&
           find(destroySurface, "eglDestroySurface") && find(makeCurrent, "eglMakeCurrent") &&
           find(releaseThread, "eglReleaseThread");
  }
};

// Matches whole words in a space-separated list, since one extension name can begin another:
// "EGL_KHR_image" is not found in "EGL_KHR_image_base". A null list, EGL's answer to a failed
// query, gives false.
bool HasWord(const char* list, const char* word) {
  const std::size_t length = std::strlen(word);
  for (const char* at = list; at != nullptr && (at = std::strstr(at, word)) != nullptr;
       at += length) {
    const bool starts = at == list || at[-1] == ' ';
    if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

// A display with no window system behind it: Mesa's surfaceless platform.
class EglContext final : public OffscreenContext {
 public:
  EglContext(const Egl& egl, EGLDisplay display) : egl_(egl), display_(display) {}
  ~EglContext() override {
    if (context_ != EGL_NO_CONTEXT) {
      // EGL puts off destroying a context that is still current, so it is unbound first.
      egl_.makeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      egl_.destroyContext(display_, context_);
    }
    if (surface_ != EGL_NO_SURFACE) egl_.destroySurface(display_, surface_);
    egl_.terminate(display_);
    egl_.releaseThread();
  }
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // Call this once per object: it overwrites the handles, and the destructor frees only the
  // latest. After a failure, whatever was already created stays in the fields for the destructor.
  bool MakeCurrent() override {
    const EGLConfig config = WindowLikeConfig();
    // The bound API decides which kind of context createContext makes, and EGL starts each thread
    // on OpenGL ES, so desktop GL is bound first.
    if (config == nullptr || egl_.bindApi(EGL_OPENGL_API) == EGL_FALSE) return false;
    const ContextVersion version = RendererContextVersion();
    const std::array<EGLint, 7> contextAttributes = {EGL_CONTEXT_MAJOR_VERSION,
                                                     version.major,
                                                     EGL_CONTEXT_MINOR_VERSION,
                                                     version.minor,
                                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                                     EGL_NONE};
    context_ = egl_.createContext(display_, config, EGL_NO_CONTEXT, contextAttributes.data());
    if (context_ == EGL_NO_CONTEXT) return false;
    constexpr EGLint kSide = 16;
    const std::array<EGLint, 5> surfaceAttributes = {EGL_WIDTH, kSide, EGL_HEIGHT, kSide, EGL_NONE};
    surface_ = egl_.createPbufferSurface(display_, config, surfaceAttributes.data());
    return surface_ != EGL_NO_SURFACE &&
           egl_.makeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
  }

 private:
  // Eight bits of red, green and blue, no alpha, depth or stencil: the window's format, which
  // the driver's machine code for a draw depends on.
  EGLConfig WindowLikeConfig() const {
    const std::array<EGLint, 13> wanted = {EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_ALPHA_SIZE,
                                           0,
                                           EGL_NONE};
    constexpr EGLint kMostConfigs = 64;
    std::array<EGLConfig, kMostConfigs> configs{};
    EGLint count = 0;
    if (egl_.chooseConfig(display_, wanted.data(), configs.data(), kMostConfigs, &count) ==
        EGL_FALSE) {
      return nullptr;
    }
    // chooseConfig takes the colour sizes as minimums and sorts deeper colour first, so a 10-bit
    // config can come ahead of the 8-bit one. The loop takes the first exact match.
    for (EGLint i = 0; i < count; ++i) {
      if (Size(configs[i], EGL_RED_SIZE) == 8 && Size(configs[i], EGL_GREEN_SIZE) == 8 &&
          Size(configs[i], EGL_BLUE_SIZE) == 8 && Size(configs[i], EGL_ALPHA_SIZE) == 0 &&
          Size(configs[i], EGL_DEPTH_SIZE) == 0 && Size(configs[i], EGL_STENCIL_SIZE) == 0) {
        return configs[i];
      }
    }
    return nullptr;
  }

  EGLint Size(EGLConfig config, EGLint attribute) const {
    // If the query fails, the value stays -1, which equals neither 8 nor 0, so the config is
    // passed over.
    EGLint value = -1;
    egl_.getConfigAttrib(display_, config, attribute, &value);
    return value;
  }

  // A copy, because the table StartDriver fills is a local that ends with the call.
  Egl egl_;
  EGLDisplay display_;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
};

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::StartDriver(const char* library) {
  Egl egl;
  if (!egl.Load(library)) return nullptr;
  // Asked without a display, EGL lists its client extensions; the platform value below is valid
  // only if this one is among them.
  if (!HasWord(egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
    return nullptr;
  const EGLDisplay display =
      egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return nullptr;
  if (egl.initialize(display, nullptr, nullptr) == EGL_FALSE) {
    // No EglContext exists yet to do this in its destructor.
    egl.releaseThread();
    return nullptr;
  }
  return std::make_unique<EglContext>(egl, display);
}

}  // namespace engine::gl
