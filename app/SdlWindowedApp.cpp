// The windowed front end: an SDL2 window that runs the host at a fixed 60 Hz
// and feeds it the player's input and the window's focus changes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <iostream>

#include "app/ArtLoader.h"
#include "app/FramePresenter.h"
#include "app/ScriptedRun.h"
#include "app/SdlAudioBackend.h"
#include "app/SdlFrameCapture.h"
#include "app/SdlGamepads.h"
#include "app/SdlRenderer.h"
#include "app/SdlStageArt.h"
#include "app/StopSignal.h"
#include "app/WindowedApp.h"
#include "core/CommonInfo.h"
#include "data/AssetBundleManager.h"
#include "services/Links.h"
#include "services/ShareSheet.h"

namespace glumhop::app {
namespace {

bool MapKey(SDL_Keycode k, engine::Key& out) {
    switch (k) {
        case SDLK_LEFT:
            out = engine::Key::Left;
            return true;
        case SDLK_RIGHT:
            out = engine::Key::Right;
            return true;
        case SDLK_DOWN:
            out = engine::Key::Down;
            return true;
        case SDLK_UP:
            out = engine::Key::Up;
            return true;
        case SDLK_a:
            out = engine::Key::A;
            return true;
        case SDLK_s:
            out = engine::Key::S;
            return true;
        case SDLK_d:
            out = engine::Key::D;
            return true;
        case SDLK_w:
            out = engine::Key::W;
            return true;
        case SDLK_SPACE:
            out = engine::Key::Space;
            return true;
        case SDLK_ESCAPE:
            out = engine::Key::Escape;
            return true;
        case SDLK_AC_BACK:
            out = engine::Key::Escape;
            return true;
        case SDLK_p:
            out = engine::Key::P;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = engine::Key::Return;
            return true;
        case SDLK_TAB:
            out = (SDL_GetModState() & KMOD_SHIFT) ? engine::Key::BackTab : engine::Key::Tab;
            return true;
        case SDLK_BACKSPACE:
            out = engine::Key::Backspace;
            return true;
        default:
            break;
    }
    // The remaining letters and digits, which a player may bind to an action.
    static constexpr engine::Key kLetters[] = {
        engine::Key::A, engine::Key::B, engine::Key::C, engine::Key::D, engine::Key::E,
        engine::Key::F, engine::Key::G, engine::Key::H, engine::Key::I, engine::Key::J,
        engine::Key::K, engine::Key::L, engine::Key::M, engine::Key::N, engine::Key::O,
        engine::Key::P, engine::Key::Q, engine::Key::R, engine::Key::S, engine::Key::T,
        engine::Key::U, engine::Key::V, engine::Key::W, engine::Key::X, engine::Key::Y,
        engine::Key::Z};
    if (k >= SDLK_a && k <= SDLK_z) {
        out = kLetters[k - SDLK_a];
        return true;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        out = static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + (k - SDLK_0));
        return true;
    }
    switch (k) {
        default:
            return false;
    }
}

std::filesystem::path ArtFolder() {
    return PackagedArtFolder();
}

bool HasDisplay() {
    // SDL falls back to drivers that show nothing; a player needs a real one.
    if (const char* driver = SDL_getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

namespace {

// Runs the frames: at 60 Hz against the clock for a player, or, when the
// command line names a number of frames, one frame per drawn picture as fast
// as they come, so a scripted run shows and traces exactly what a headless
// one does. Each frame is drawn in the host's render phase; catching up on
// several frames draws only the last.
class WindowLoop {
public:
    WindowLoop(ScriptedRun& run, const HeadlessOptions& options, SDL_Window* window,
               SDL_Renderer* renderer)
        : run_(run),
          host_(run.Host()),
          options_(options),
          window_(window),
          renderer_(renderer),
          drawer_(renderer, ArtFolder(), run.Session().Atlases()),
          presenter_(host_, drawer_),
          capture_(host_, presenter_, drawer_),
          freq_(SDL_GetPerformanceFrequency()),
          last_(SDL_GetPerformanceCounter()) {
        std::string fontTrouble;
        if (!drawer_.FontsReady(fontTrouble) || !fontTrouble.empty())
            spdlog::warn("text: {}", fontTrouble);
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            gamepads_.LoadMappings(options.dataDir);
            gamepads_.OpenAttached();
        }
    }
    ~WindowLoop() { gamepads_.CloseAll(); }

    // The exit status once the window closes, the game quits or the frames
    // asked for have run.
    int Run(std::ostream& err) {
        while (running_ && !host_.QuitRequested()) {
            PollEvents();
            const std::uint64_t drawnBefore = presenter_.DrawnCount();
            StepFrames(FramesDue());
            const bool drawn = presenter_.DrawnCount() != drawnBefore;
            if (!running_ && options_.screenshot && !SaveLastFrame(drawn, err)) {
                run_.Finish();
                return 1;
            }
            if (drawn) {
                SDL_RenderPresent(renderer_);
                stageArt_.Update(host_);
            }
            if (!options_.framesGiven) SDL_Delay(1);
        }
        run_.Finish();
        if (!run_.Failure().empty()) {
            err << "glumhop: " << run_.Failure() << "\n";
            return 1;
        }
        return 0;
    }

private:
    // A slow machine drops time rather than spiralling into catch-up.
    static constexpr int kMaxCatchUpFrames = 5;

    void PollEvents() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) HandleEvent(ev);
    }

    void HandleEvent(const SDL_Event& ev) {
        if (gamepads_.HandleEvent(ev, host_.GetInput())) return;
        switch (ev.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(ev.window.event);
                break;
            case SDL_KEYDOWN:
                HandleKey(ev.key);
                break;
            case SDL_TEXTINPUT:
                host_.GetInput().QueueText(ev.text.text);
                break;
            // Touch also arrives as synthesised mouse events; take it once.
            // Mouse positions are already in the logical layout.
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseHeld_ = true;
                host_.GetInput().QueuePress(static_cast<float>(ev.button.x),
                                            static_cast<float>(ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                mouseX_ = static_cast<float>(ev.motion.x);
                mouseY_ = static_cast<float>(ev.motion.y);
                if (mouseHeld_) host_.GetInput().QueueDrag(mouseX_, mouseY_);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                    !mouseHeld_)
                    break;
                mouseHeld_ = false;
                host_.GetInput().QueueRelease(static_cast<float>(ev.button.x),
                                              static_cast<float>(ev.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                const int steps =
                    ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
                host_.GetInput().QueueWheel(steps, mouseX_, mouseY_);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(ev.type, ev.tfinger);
                break;
            default:
                break;
        }
    }

    void HandleWindowEvent(Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED)
            SetBackground(true);
        else if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED)
            SetBackground(false);
    }

    void SetBackground(bool background) {
        if (background == inBackground_) return;
        inBackground_ = background;
        host_.NotifyApplication(background ? engine::ApplicationEvent::Background
                                           : engine::ApplicationEvent::Foreground);
    }

    void HandleKey(const SDL_KeyboardEvent& key) {
        if (key.repeat) return;
        if (key.keysym.sym == SDLK_F11) {
            ToggleFullscreen();
            return;
        }
        engine::Key k;
        if (MapKey(key.keysym.sym, k)) host_.GetInput().QueueKey(k);
    }

    void ToggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Finger positions come as fractions of the window. One finger steers;
    // others are ignored until it lifts.
    void HandleFinger(Uint32 type, const SDL_TouchFingerEvent& finger) {
        if (type == SDL_FINGERDOWN) {
            if (fingerHeld_) return;
            fingerHeld_ = true;
            fingerId_ = finger.fingerId;
        } else if (!fingerHeld_ || finger.fingerId != fingerId_) {
            return;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        float x = 0, y = 0;
        SDL_RenderWindowToLogical(renderer_, static_cast<int>(finger.x * static_cast<float>(w)),
                                  static_cast<int>(finger.y * static_cast<float>(h)), &x, &y);
        engine::Input& input = host_.GetInput();
        if (type == SDL_FINGERDOWN) {
            input.QueuePress(x, y);
        } else if (type == SDL_FINGERMOTION) {
            input.QueueDrag(x, y);
        } else {
            fingerHeld_ = false;
            input.QueueRelease(x, y);
        }
    }

    // How many frames to step now: one a turn for a bounded run, else as many
    // whole frames as real time has given.
    int FramesDue() {
        if (options_.framesGiven) {
            if (run_.Frame() < options_.frames) return 1;
            running_ = false;
            return 0;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        accumulator_ += static_cast<double>(now - last_) / static_cast<double>(freq_);
        last_ = now;
        const double frameSeconds = engine::Time::kFrameSeconds;
        accumulator_ = std::min(accumulator_, kMaxCatchUpFrames * frameSeconds);
        int due = 0;
        for (; accumulator_ >= frameSeconds; accumulator_ -= frameSeconds) ++due;
        return due;
    }

    void StepFrames(int count) {
        for (int i = 0; i < count && running_; ++i) {
            presenter_.DrawFrames(i == count - 1);
            if (!run_.StepFrame())
                running_ = false;
            else if (options_.framesGiven && run_.Frame() >= options_.frames)
                running_ = false;
        }
    }

    // The picture the run ended on, read before it is presented. When no
    // frame was drawn this turn (a script's quit, no frames at all) the
    // state the last frame left is drawn now.
    bool SaveLastFrame(bool drawn, std::ostream& err) {
        if (!drawn) drawer_.Render(host_);
        std::string error;
        if (drawer_.SaveScreenshot(*options_.screenshot, error)) return true;
        err << "glumhop: " << error << "\n";
        return false;
    }

    ScriptedRun& run_;
    engine::Host& host_;
    const HeadlessOptions& options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlRenderer drawer_;
    SdlStageArt stageArt_{drawer_};
    FramePresenter presenter_;
    SdlFrameCapture capture_;
    const Uint64 freq_;
    Uint64 last_;
    double accumulator_ = 0.0;
    bool running_ = true;
    bool inBackground_ = false;
    // The pointer: the main mouse button held, where the mouse last was (the
    // wheel scrolls what is under it), the finger that steers.
    bool mouseHeld_ = false;
    SdlGamepads gamepads_;
    float mouseX_ = 0.0f, mouseY_ = 0.0f;
    bool fingerHeld_ = false;
    SDL_FingerID fingerId_ = 0;
};

// The window at a portrait size, its renderer (accelerated when there is
// one) and the layout letterboxed into it. False, with the reason in err.
void SetIcon(SDL_Window* window) {
    const auto file = ArtFolder() / "icons" / "glumhop-128.png";
    SDL_Surface* icon = IMG_Load(file.string().c_str());
    if (!icon) {
        spdlog::warn("window: no icon ({})", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Whether the machine has a GPU device a GL driver could draw with.
bool MachineHasGpu() {
#ifdef __linux__
    std::error_code ec;
    for (const char* device : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
        if (std::filesystem::exists(device, ec)) return true;
    return false;
#else
    return true;
#endif
}

// Whether a renderer draws on the processor: SDL's software one, or a GL
// driver that rasterises in software (Mesa's llvmpipe, softpipe, swrast), as
// under Xvfb or on a machine without a GPU driver.
bool DrawsWithoutGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string gl(reinterpret_cast<const char*>(name));
    std::transform(gl.begin(), gl.end(), gl.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (gl.find(soft) != std::string::npos) {
            spdlog::info("window: the GL driver draws in software ({})", gl);
            return true;
        }
    return false;
}

bool OpenWindow(const HeadlessOptions& options, SDL_Window*& window, SDL_Renderer*& renderer,
                std::ostream& err) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize size =
        DefaultWindowSize(options.screenWidth, options.screenHeight, usable.w, usable.h);
    window = SDL_CreateWindow("Glumhop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                              size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        err << "glumhop: cannot open a window (" << SDL_GetError() << "); run with --headless\n";
        return false;
    }
    // Small enough for a corner of the desktop, large enough to read.
    SDL_SetWindowMinimumSize(window, kMinWindowWidth,
                             kMinWindowWidth * options.screenHeight / options.screenWidth);
    SetIcon(window);
    // Without a GPU, SDL's software renderer would present through a GL
    // texture of its own (a second, software GL drawing the window); the
    // X server's plain framebuffer takes much less memory. A player's own
    // setting of SDL_FRAMEBUFFER_ACCELERATION stands.
    const bool framebufferChosen = SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION") != nullptr;
    auto plainFramebuffer = [framebufferChosen] {
        if (!framebufferChosen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = driver && SDL_strcasecmp(driver, "software") == 0;
    // Without a GPU device GL can only rasterise in software, and merely
    // starting it (Mesa with LLVM) costs tens of megabytes: not tried, unless
    // the player names a driver.
    if (!softwareAsked && (driver || MachineHasGpu()))
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer && DrawsWithoutGpu(renderer)) {
        // A GL that rasterises on the processor costs several times the
        // processor time and memory of SDL's own software renderer.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        plainFramebuffer();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            spdlog::info("window: drawn by SDL's {} renderer", info.name);
    }
    if (!renderer) {
        err << "glumhop: cannot create a renderer (" << SDL_GetError() << ")\n";
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

// Sound through SDL_mixer; without a sound device the game plays on
// silently, with the same timing.
void InstallSound(engine::Host& host) {
    std::string audioError;
    if (auto mixer = SdlAudioBackend::Open(audioError)) {
        spdlog::info("sound: SDL_mixer on the {} driver", SDL_GetCurrentAudioDriver());
        // The music takes a moment to decode: all of it starts now, in the
        // background, so no change of music stalls a frame.
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator
                 it(AssetBundleManager::PackagedSoundFolder(), ec),
             end;
             !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".ogg") mixer->Prefetch(it->path().string());
        host.SetAudioBackend(std::move(mixer));
    } else {
        spdlog::warn("sound: no audio device ({}); playing silently", audioError);
    }
}

int RunGame(const HeadlessOptions& options, SDL_Window* window, SDL_Renderer* renderer,
            std::ostream& err) {
    std::string error;
    int status = 0;
    auto run = ScriptedRun::Open(options, std::cout, error, status);
    if (!run) {
        err << "glumhop: " << error << "\n";
        return status;
    }
    InstallSound(run->Host());
    // The layout the game lays out, letterboxed into the window: a window
    // wider than the widest layout shows a portrait one at its centre.
    const engine::Host& host = run->Host();
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(std::lround(host.LayoutWidth())),
                             static_cast<int>(std::lround(host.LayoutHeight())));
    return WindowLoop(*run, options, window, renderer).Run(err);
}

}  // namespace

int RunWindowed(const HeadlessOptions& options, std::ostream& err) {
    if (!HasDisplay()) {
        err << "glumhop: no display available (DISPLAY is not set); run with --headless to play "
               "without a window\n";
        return 1;
    }
#ifdef __GLIBC__
    // Decoded pictures of a few megabytes come and go as the climb passes
    // stages. Each gets a mapping of its own, given back to the system when
    // freed; glibc would otherwise raise its threshold after the first free
    // and leave them as holes in the heap, never returned.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // The game's own handler, as headless: SDL's would post a quit event
    // from inside the handler, which is not safe to do there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StopSignal::Install();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "glumhop: no display available (" << SDL_GetError()
            << "); run with --headless to play without a window\n";
        return 1;
    }
    // Pads are welcome, not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        spdlog::warn("gamepad: no controller support ({})", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!OpenWindow(options, window, renderer, err)) {
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // Links open in the desktop's browser only when there is a desktop.
    Links::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    // The share sheet's text goes to the desktop's clipboard.
    ShareSheet::SetClipboard(
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    const int status = RunGame(options, window, renderer, err);
    ShareSheet::SetClipboard(nullptr);
    Links::SetOpener(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace glumhop::app
