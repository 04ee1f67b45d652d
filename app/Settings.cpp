/*
 * Turns a JSON text into a checked Settings value laid over the built-in defaults, or into one
 * line of error. Load reads the file and hands its text to Parse, which walks the document with
 * one Reader for the root and one for each section. A reader throws a Problem at the first bad
 * key; Parse catches it and returns none, so callers do not get a half-filled result. The check
 * that spans several keys comes last, once they have all been read.
 */
#include "app/Settings.h"

#include "services/LocalAdNetwork.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <set>
#include <system_error>

#include "core/EnumNames.h"
#include "core/QXJson.h"
#include "platform/AtomicFile.h"

namespace glumhop::app {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxSettingsBytes = 1u << 20;

// Thrown by value from Reader and Parse and caught only in Parse; it does not derive from
// std::exception, so a handler for that type would miss it.
struct Problem {
    std::string key;
    std::string reason;
};

// Reads the object `j` at `path`, refusing keys it does not know, so a
// misspelt key is reported instead of silently ignored.
class Reader {
public:
    // Keeps a reference to `j`, not a copy, so the JSON value has to outlive the reader.
    Reader(const nlohmann::json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object())
            throw Problem{path_.empty() ? "(document)" : path_, "is not an object"};
    }
    std::string Key(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    // Records the name even when the key is absent; NoOthers relies on this. The pointer refers
    // into the document, and null means the key is missing.
    const nlohmann::json* Find(std::string_view name) {
        known_.insert(std::string(name));
        const std::string k(name);
        return j_.contains(k) ? &j_.at(k) : nullptr;
    }
    void String(std::string_view name, std::string& out) {
        if (const auto* v = Find(name)) {
            if (!v->is_string()) throw Problem{Key(name), "is not a string"};
            out = v->get<std::string>();
        }
    }
    void Host(std::string_view name, std::string& out, bool mayBeEmpty) {
        // Starts from the current default, so a missing key puts the default through the same
        // check. `out` changes only after the value has passed.
        std::string value = out;
        String(name, value);
        if (!(value.empty() && mayBeEmpty) && !Settings::IsHostPort(value))
            throw Problem{
                Key(name),
                fmt::format("'{}' is not a host or host:port (no scheme, no path)", value)};
        out = value;
    }
    void Link(std::string_view name, std::string& out) {
        std::string value = out;
        String(name, value);
        if (!Links::IsAllowed(value))
            throw Problem{Key(name),
                          fmt::format("'{}' is not an http(s) address with a host", value)};
        out = value;
    }
    void Bool(std::string_view name, bool& out) {
        if (const auto* v = Find(name)) {
            if (!v->is_boolean()) throw Problem{Key(name), "is not true or false"};
            out = v->get<bool>();
        }
    }
    void Seconds(std::string_view name, double& out) {
        if (const auto* v = Find(name)) {
            if (!v->is_number()) throw Problem{Key(name), "is not a number of seconds"};
            const double s = v->get<double>();
            // Zero is refused and 600 is accepted. The negated form also refuses a NaN, which
            // fails both comparisons.
            if (!(s > 0.0 && s <= 600.0))
                throw Problem{Key(name), fmt::format("{} is not between 0 and 600 seconds", s)};
            out = s;
        }
    }
    void Object(std::string_view name, nlohmann::json& out) {
        if (const auto* v = Find(name)) {
            if (!v->is_object()) throw Problem{Key(name), "is not an object"};
            // Replaces the default object outright; the two are not merged.
            out = *v;
        }
    }
    Reader Section(std::string_view name) {
        // A missing section reads as an empty object, so its keys keep their defaults. It is
        // static because the returned Reader holds a reference to it after this call ends.
        static const nlohmann::json empty = nlohmann::json::object();
        const auto* v = Find(name);
        return Reader(v ? *v : empty, Key(name));
    }
    // Call last: any key not asked for is a mistake.
    void NoOthers() const {
        // Looks at this object's own keys only; a nested section needs a NoOthers call on its own
        // Reader.
        for (const auto& [k, v] : j_.items())
            if (!known_.count(k)) throw Problem{Key(k), "is not a setting"};
    }

private:
    const nlohmann::json& j_;
    std::string path_;
    std::set<std::string> known_;
};

}  // namespace

fs::path Settings::DefaultPath() {
    std::error_code ec;
    // If the link cannot be read, the path comes back empty and the result is the bare file name,
    // relative to the working directory.
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "glumhop-settings.json";
}

bool Settings::IsHostPort(std::string_view text) {
    const auto colon = text.find(':');
    // Without a colon, `colon` is npos and the host is the whole text.
    const std::string_view host = text.substr(0, colon);
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.')
        return false;
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    for (const char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up the whole port text: "box:80x" stops at the x and "box:1:2" at the
    // second colon, so both fail. "box:" has no digits, and "box:70000" parses but is out of
    // range.
    return ec == std::errc{} && end == port.data() + port.size() && !port.empty() && value >= 1 &&
           value <= 65535;
}

std::optional<Settings> Settings::Load(const fs::path& file, std::string& error) {
    std::string why;
    const auto text = platform::ReadWholeFile(file, kMaxSettingsBytes, &why);
    if (!text) {
        error = fmt::format("{}: cannot be read: {}", file.string(), why);
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

std::optional<Settings> Settings::Parse(std::string_view text, const std::string& file,
                                        std::string& error) {
    const auto doc = QXJson::Parse(text);
    if (!doc) {
        error = fmt::format("{}: is not a JSON document (the log has the parser's reason)", file);
        return std::nullopt;
    }
    Settings s;
    try {
        Reader root(*doc, "");
        {
            Reader check = root.Section("checkService");
            check.Host("host", s.build.checkServiceHost, true);
            check.String("caFile", s.build.checkServiceCaFile);
            check.NoOthers();
        }
        {
            Reader servers = root.Section("bundleServers");
            servers.Host("Dev", s.build.bundleServerDev, true);
            servers.Host("Real", s.build.bundleServerReal, true);
            servers.NoOthers();
        }
        if (const auto* v = root.Find("projectType")) {
            // A value that is not a string takes the same path as an unknown name, so both get the
            // message below.
            const auto type =
                v->is_string() ? EnumFromName<ProjectType>(v->get<std::string>()) : std::nullopt;
            if (!type) throw Problem{"projectType", "is neither \"Dev\" nor \"Real\""};
            s.build.projectType = *type;
        }
        root.Bool("isAssetBundle", s.build.isAssetBundle);
        {
            Reader net = root.Section("network");
            net.Seconds("connectTimeoutSeconds", s.build.connectTimeoutSeconds);
            net.Seconds("requestTimeoutSeconds", s.build.requestTimeoutSeconds);
            net.NoOthers();
        }
        {
            Reader links = root.Section("links");
            links.Link("community", s.links.community);
            links.Link("privacy", s.links.privacy);
            links.Link("store", s.links.store);
            links.Link("linkCharacterFallback", s.links.linkCharacterFallback);
            links.NoOthers();
            // Copied after the links are read, so the build settings carry the file's address, or
            // the default when the key is missing.
            s.build.fallbackTargetUrl = s.links.linkCharacterFallback;
        }
        // These two sections are read twice: here as whole objects, and below for the few keys the
        // desktop uses.
        root.Object("adverts", s.adverts);
        root.Object("playGames", s.playGames);
        {
            // Other keys of these two (ids of a phone's services) are kept
            // whole above, so no NoOthers here.
            Reader ads = root.Section("adverts");
            ads.Seconds("breakSeconds", s.desktop.breakSeconds);
            ads.String("fill", s.desktop.adFill);
            // Only tests that the text can be parsed; the setting keeps the text itself, not the
            // parsed result.
            if (!LocalAdSettings::ParseFill(s.desktop.adFill))
                throw Problem{"adverts.fill",
                              fmt::format("'{}' is not always, never or a number", s.desktop.adFill)};
            ads.Bool("offline", s.desktop.adOffline);
            Reader games = root.Section("playGames");
            games.String("cloudFolder", s.desktop.cloudFolder);
        }
        // Has to follow every lookup on the root. A new top-level key must be asked for above this
        // line, or files that use it are refused.
        root.NoOthers();
        // Host lets a bundle server be empty, since it is needed only when isAssetBundle is on.
        // This check needs the servers, the flag and projectType together, and projectType also
        // picks the key named in the message.
        if (s.build.isAssetBundle && s.build.BundleServer().empty())
            throw Problem{fmt::format("bundleServers.{}", EnumName(s.build.projectType)),
                          "is empty but isAssetBundle is on"};
    } catch (const Problem& p) {
        error = fmt::format("{}: {}: {}", file, p.key, p.reason);
        return std::nullopt;
    }
    return s;
}

}  // namespace glumhop::app
