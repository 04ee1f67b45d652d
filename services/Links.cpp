/*
 * Checks each address, remembers it, and hands it to the opener that was set, if there is one. The
 * addresses, the opener and the last opened link share one process-wide state with a mutex.
 */
#include "services/Links.h"

#include <spdlog/spdlog.h>

#include <mutex>

namespace glumhop {
namespace {
struct LinkState {
    std::mutex mutex;
    LinkAddresses addresses;
    Links::Opener opener;
    std::string lastOpened;
};

LinkState& State() {
    static LinkState state;
    return state;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool Links::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWith(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWith(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '@' || rest.front() == ':') {
        return false;
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    }
    return true;
}

bool Links::Open(std::string_view url, std::string_view what) {
    auto& s = State();
    if (!IsAllowed(url)) {
        spdlog::warn("links: refused to open the {} '{}': only http:// and https:// addresses open",
                     what, url);
        return false;
    }
    // Copied under the lock and called after it is released, so an opener that calls back into
    // Links does not deadlock.
    Opener opener;
    {
        std::lock_guard lock(s.mutex);
        s.lastOpened = std::string(url);
        opener = s.opener;
    }
    if (!opener) {
        spdlog::info("links: the {} {} (no browser in this run)", what, url);
        // With no opener, logging the link counts as success.
        return true;
    }
    const bool ok = opener(std::string(url));
    if (ok) {
        spdlog::info("links: opened the {} {}", what, url);
    } else {
        spdlog::warn("links: the browser did not open the {} {}", what, url);
    }
    return ok;
}

const LinkAddresses& Links::Addresses() { return State().addresses; }

void Links::SetAddresses(LinkAddresses addresses) {
    std::lock_guard lock(State().mutex);
    State().addresses = std::move(addresses);
}

void Links::SetOpener(Opener opener) {
    std::lock_guard lock(State().mutex);
    State().opener = std::move(opener);
}

const std::string& Links::LastOpened() { return State().lastOpened; }

void Links::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.addresses = {};
    s.opener = nullptr;
    s.lastOpened.clear();
}

}  // namespace glumhop
