// The windowed front end: an SDL2 window that runs the host at a fixed 60 Hz
// and feeds it the player's input and the window's focus changes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <iostream>

#include "app/ArtLoader.h"
#include "app/ScriptedRun.h"
#include "app/SdlAudioBackend.h"
#include "app/SdlRenderer.h"
#include "app/StopSignal.h"
#include "app/WindowedApp.h"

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
            out = engine::Key::Return;
            return true;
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
// one does.
int Loop(ScriptedRun& run, const HeadlessOptions& options, SDL_Window* window,
         SDL_Renderer* renderer, std::ostream& err) {
    engine::Host& host = run.Host();
    SdlRenderer drawer(renderer, ArtFolder(), run.Session().Atlases());
    std::string fontTrouble;
    if (!drawer.FontsReady(fontTrouble) || !fontTrouble.empty())
        spdlog::warn("text: {}", fontTrouble);

    const bool bounded = options.framesGiven;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double frameSeconds = engine::Time::kFrameSeconds;
    double accumulator = 0.0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool inBackground = false;
    auto setBackground = [&](bool bg) {
        if (bg == inBackground) return;
        inBackground = bg;
        host.NotifyApplication(bg ? engine::ApplicationEvent::Background
                                  : engine::ApplicationEvent::Foreground);
    };
    auto tapAt = [&](float windowX, float windowY) {
        float x = 0, y = 0;
        SDL_RenderWindowToLogical(renderer, static_cast<int>(windowX), static_cast<int>(windowY),
                                  &x, &y);
        host.GetInput().QueueTap({x, y});
    };

    while (running && !host.QuitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        setBackground(true);
                    else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                             ev.window.event == SDL_WINDOWEVENT_RESTORED)
                        setBackground(false);
                    break;
                case SDL_KEYDOWN: {
                    if (ev.key.repeat) break;
                    if (ev.key.keysym.sym == SDLK_F11) {
                        const bool full =
                            SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        break;
                    }
                    engine::Key k;
                    if (MapKey(ev.key.keysym.sym, k)) host.GetInput().QueueKey(k);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                    // Touch also arrives as a synthesised mouse press; take it once.
                    // Mouse positions are already in the logical layout.
                    if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                    host.GetInput().QueueTap(
                        {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
                    break;
                case SDL_FINGERDOWN: {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    tapAt(ev.tfinger.x * static_cast<float>(w),
                          ev.tfinger.y * static_cast<float>(h));
                    break;
                }
                default:
                    break;
            }
        }

        if (bounded) {
            if (run.Frame() >= options.frames || !run.StepFrame()) running = false;
        } else {
            const Uint64 now = SDL_GetPerformanceCounter();
            accumulator += static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            // A slow machine drops time rather than spiralling into catch-up.
            if (accumulator > 5 * frameSeconds) accumulator = 5 * frameSeconds;
            while (accumulator >= frameSeconds && running) {
                if (!run.StepFrame()) running = false;
                accumulator -= frameSeconds;
            }
        }
        drawer.Render(host);
        if (!running && options.screenshot) {
            std::string error;
            if (!drawer.SaveScreenshot(*options.screenshot, error)) {
                err << "glumhop: " << error << "\n";
                run.Finish();
                return 1;
            }
        }
        SDL_RenderPresent(renderer);
        if (!bounded) SDL_Delay(1);
    }
    run.Finish();
    if (!run.Failure().empty()) {
        err << "glumhop: " << run.Failure() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunWindowed(const HeadlessOptions& options, std::ostream& err) {
    if (!HasDisplay()) {
        err << "glumhop: no display available (DISPLAY is not set); run with --headless to play "
               "without a window\n";
        return 1;
    }
    // The game's own handler, as headless: SDL's would post a quit event
    // from inside the handler, which is not safe to do there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StopSignal::Install();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "glumhop: no display available (" << SDL_GetError()
            << "); run with --headless to play without a window\n";
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const int layoutW = 720;
    const int layoutH = layoutW * options.screenHeight / options.screenWidth;
    SDL_Window* window = SDL_CreateWindow("Glumhop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          450, 450 * options.screenHeight / options.screenWidth,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        err << "glumhop: cannot open a window (" << SDL_GetError() << "); run with --headless\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        err << "glumhop: cannot create a renderer (" << SDL_GetError() << ")\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, layoutW, layoutH);
    IMG_Init(IMG_INIT_PNG);

    int status = 0;
    {
        std::string error;
        auto run = ScriptedRun::Open(options, std::cout, error, status);
        if (!run) {
            err << "glumhop: " << error << "\n";
        } else {
            // Sound through SDL_mixer; without a sound device the game plays
            // on silently, with the same timing.
            std::string audioError;
            if (auto mixer = SdlAudioBackend::Open(audioError)) {
                spdlog::info("sound: SDL_mixer on the {} driver", SDL_GetCurrentAudioDriver());
                run->Host().SetAudioBackend(std::move(mixer));
            } else
                spdlog::warn("sound: no audio device ({}); playing silently", audioError);
            status = Loop(*run, options, window, renderer, err);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace glumhop::app
