// The windowed front end: an SDL2 window that runs the host at a fixed 60 Hz
// and feeds it the player's input and the window's focus changes.
#include <SDL.h>

#include <iostream>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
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

bool HasDisplay() {
    // SDL falls back to drivers that show nothing; a player needs a real one.
    if (const char* driver = SDL_getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int RunWindowed(const HeadlessOptions& options, std::ostream& err) {
    if (!HasDisplay()) {
        err << "glumhop: no display available (DISPLAY is not set); run with --headless to play "
               "without a window\n";
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "glumhop: no display available (" << SDL_GetError()
            << "); run with --headless to play without a window\n";
        return 1;
    }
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
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        err << "glumhop: cannot create a renderer (" << SDL_GetError() << ")\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, layoutW, layoutH);

    std::string error;
    auto session = GameSession::Create(GameSession::From(options), error);
    if (!session) {
        err << "glumhop: " << error << "\n";
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    engine::Host& host = session->Host();
    session->Start();
    if (options.autoplay) {
        // With no death screen in the game yet, the bot closes each run.
        auto* bot = host.PersistentScene()->CreateNode("AutoPlayer")->AddComponent<AutoPlayer>();
        bot->gameOverAfterDeath = 1.5;
    }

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
                    if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                    host.GetInput().QueueTap(
                        {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
                    break;
                case SDL_FINGERDOWN:
                    host.GetInput().QueueTap({ev.tfinger.x * static_cast<float>(layoutW),
                                              ev.tfinger.y * static_cast<float>(layoutH)});
                    break;
                default:
                    break;
            }
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        accumulator += static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // A slow machine drops time rather than spiralling into catch-up.
        if (accumulator > 5 * frameSeconds) accumulator = 5 * frameSeconds;
        while (accumulator >= frameSeconds) {
            host.StepFrame();
            accumulator -= frameSeconds;
        }

        SDL_SetRenderDrawColor(renderer, 24, 20, 38, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_Delay(1);
    }

    session->Quit();
    session.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace glumhop::app
