#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace glumhop {

// The addresses the game opens in the browser. They are settings: the
// settings file replaces these defaults at start.
struct LinkAddresses {
    std::string community = "https://glumhop.game/community";
    std::string privacy = "https://glumhop.game/privacy";
    std::string store = "https://glumhop.game/store";
    // What the shop opens for a link character when the version document
    // names no `Target_Url`.
    std::string linkCharacterFallback = "https://glumhop.game/community";
};

// Every link the game opens goes through here: only http:// and https://
// addresses with a host are opened (a setting or a downloaded document must
// not be able to start a program or open a local file), and each one opened
// or refused is logged.
class Links {
public:
    // Opens the address in the browser; `what` names it in the log ("store
    // page"). False when the address is refused or the opener failed.
    static bool Open(std::string_view url, std::string_view what);
    // True for an http:// or https:// address with a host and no spaces or
    // control characters.
    static bool IsAllowed(std::string_view url);

    static const LinkAddresses& Addresses();
    static void SetAddresses(LinkAddresses addresses);

    // What actually opens a link: the window sets the desktop's URL opener;
    // without one (headless) links are only logged. Returns success.
    using Opener = std::function<bool(const std::string& url)>;
    static void SetOpener(Opener opener);

    // The last address opened (empty when none), so tests and the scripted
    // runs can see where a button led.
    static const std::string& LastOpened();
    static void ResetForTests();
};

}  // namespace glumhop
