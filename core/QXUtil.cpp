#include "core/QXUtil.h"

#include <filesystem>

#include "core/AccessSettings.h"
#include "core/GameSession.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "platform/PrefsStore.h"

namespace glumhop {
// QXUtil's share of the game-wide state. Parts are told apart by type, so
// each has a name of its own (not one in an unnamed namespace).
struct QXUtilShared {
    // Borrowed, not owned: whoever installs the store keeps it alive for as long as it is set.
    // Null selects fallbackPrefs.
    platform::PrefsStore* prefs = nullptr;
    // Stands in until start-up hands over the real store: an empty folder
    // path that nothing ever flushes, so it never touches the disk.
    std::unique_ptr<platform::PrefsStore> fallbackPrefs;
    // Left empty, CurrentResolution answers 9v16.
    std::function<ResolutionType()> resolution;
    // Borrowed like prefs. While it is null, ChangeSprite hands sprites a null atlas.
    const AtlasLookup* atlases = nullptr;
    QXUtil::Clock clock;
};

namespace {
QXUtilShared& State() {
    return GameSession::Current().Get<QXUtilShared>();
}
}  // namespace

// --- preferences ---------------------------------------------------------------

void QXUtil::SetPrefsStore(platform::PrefsStore* store) {
    // Only the pointer changes. Entries already written to the fallback stay there and are not
    // copied across, so the real store has to be installed before the first preference is read or
    // written.
    State().prefs = store;
}
platform::PrefsStore& QXUtil::Prefs() {
    QXUtilShared& state = State();
    if (state.prefs) return *state.prefs;
    // Built on first need and then kept, so values set without a real store can be read back
    // through later calls.
    if (!state.fallbackPrefs)
        state.fallbackPrefs = std::make_unique<platform::PrefsStore>(std::filesystem::path{});
    return *state.fallbackPrefs;
}

bool QXUtil::Prefs_HasKey(const std::string& _key) {
    return Prefs().HasKey(_key);
}
void QXUtil::Prefs_Set(const std::string& _key, int _value) {
    Prefs().SetInt(_key, _value);
}
void QXUtil::Prefs_Set(const std::string& _key, float _value) {
    Prefs().SetFloat(_key, _value);
}
void QXUtil::Prefs_Set(const std::string& _key, const std::string& _value) {
    Prefs().SetString(_key, _value);
}

// Bools have no entry type of their own: the bool overload of Prefs_Set stores 1 or 0 as an int,
// and any non-zero int reads back as true.
bool QXUtil::Prefs_Get(const std::string& _key, bool defaultValue) {
    if (!Prefs().HasKey(_key)) {
        Prefs_Set(_key, defaultValue);
        return defaultValue;
    }
    return Prefs().GetInt(_key, defaultValue ? 1 : 0) != 0;
}

int QXUtil::Prefs_Get(const std::string& _key, int defaultValue) {
    if (!Prefs().HasKey(_key)) {
        // The first read fixes the value: once the default is stored, passing a different default
        // later has no effect on this key.
        Prefs_Set(_key, defaultValue);
        return defaultValue;
    }
    return Prefs().GetInt(_key, defaultValue);
}

float QXUtil::Prefs_Get(const std::string& _key, float defaultValue) {
    if (!Prefs().HasKey(_key)) {
        Prefs_Set(_key, defaultValue);
        return defaultValue;
    }
    return Prefs().GetFloat(_key, defaultValue);
}

std::string QXUtil::Prefs_Get(const std::string& _key, const std::string& defaultValue) {
    if (!Prefs().HasKey(_key)) {
        Prefs_Set(_key, defaultValue);
        return defaultValue;
    }
    return Prefs().GetString(_key, defaultValue);
}

// --- scene helpers -----------------------------------------------------------------

std::string QXUtil::GetTemplate_Path(TemplateName name) {
    return "Templates/" + std::string(EnumName(name));
}

// Null gives a default Vec3. The threshold is on the squared length, so "at the origin" means
// within about 0.00001 units. The climb needs a grandparent for each step, which means it stops
// below the root: for root > A > B with B at the origin it tries A, then ends there even if A is
// at the origin too.
engine::Vec3 QXUtil::GetPosWorld(const engine::Node* in_Tartget) {
    if (!in_Tartget) return {};
    const engine::Node* n = in_Tartget;
    engine::Vec3 pos = n->WorldPosition();
    // A node still at the origin may not be placed yet; its parent's position
    // is the better answer.
    while (pos.SqrMagnitude() < 9.9999994e-11f && n->Parent() && n->Parent()->Parent()) {
        n = n->Parent();
        pos = n->WorldPosition();
    }
    return pos;
}

bool QXUtil::CompareTag(const engine::Collider& col, TagNames _tag) {
    return col.GetNode()->Tag() == EnumName(_tag);
}

// --- screen ----------------------------------------------------------------------

void QXUtil::SetResolutionSource(std::function<ResolutionType()> source) {
    State().resolution = std::move(source);
}

ResolutionType QXUtil::CurrentResolution() {
    const auto& resolution = State().resolution;
    return resolution ? resolution() : ResolutionType::resolution_9v16;
}

float QXUtil::GetScreenHeight(ResolutionType type) {
    // Each height belongs to a layout 720 units wide: 9v16 gives 720 * 16 / 9 = 1280, and 3v4
    // gives 720 * 4 / 3 = 960. A value outside the enum falls through to 0.
    switch (type) {
        case ResolutionType::resolution_9v16:
            return 1280.0f;
        case ResolutionType::resolution_3v4:
            return 960.0f;
        case ResolutionType::resolution_10v16:
            return 1152.0f;
        case ResolutionType::resolution_9v18_5:
            return 1480.0f;
        case ResolutionType::resolution_9v18:
            return 1440.0f;
        case ResolutionType::resolution_9v19_5:
            return 1560.0f;
    }
    return 0.0f;
}

float QXUtil::GetScreenHeight() {
    return GetScreenHeight(CurrentResolution());
}

float QXUtil::GetLayoutHeight() {
    const engine::Host* host = engine::Host::Current();
    // A host whose screen width is still zero counts as no host, so callers get the aspect class's
    // height instead.
    return host && host->ScreenWidth() > 0 ? host->LayoutHeight() : GetScreenHeight();
}

void QXUtil::Resize3vs4(engine::Node* _transform) {
    if (!_transform || CurrentResolution() != ResolutionType::resolution_3v4) return;
    std::vector<engine::Anchor*> anchors;
    _transform->GetComponentsInChildren<engine::Anchor>(anchors, true);
    // 0.75 is 960 / 1280, the 3v4 height over the 9v16 one. The scale is set, not multiplied, so a
    // second call does not shrink the anchors again, but any other local scale they had is
    // replaced.
    for (engine::Anchor* a : anchors) a->GetNode()->SetLocalScale({0.75f, 0.75f, 0.75f});
}

// --- captions, labels, sprites ------------------------------------------------------

CaptionLanguage QXUtil::GetCaptionLanguage() {
    // Static helpers have no component to reach a host through.
    const engine::Host* host = engine::Host::Current();
    return GetCaptionLanguage(host ? host->Device().systemLanguage
                                   : platform::SystemLanguage::English);
}

CaptionLanguage QXUtil::GetCaptionLanguage(platform::SystemLanguage lang) {
    using platform::SystemLanguage;
    switch (lang) {
        case SystemLanguage::French:
            return CaptionLanguage::French;
        case SystemLanguage::Korean:
            return CaptionLanguage::Korean;
        case SystemLanguage::Portuguese:
            return CaptionLanguage::Portuguese;
        case SystemLanguage::Spanish:
            return CaptionLanguage::Spanish;
        default:
            return CaptionLanguage::English;
    }
}

std::string QXUtil::ToCharacterSpriteName(std::string_view imageType,
                                          CharacterSpriteName char_act) {
    std::string out(imageType);
    out += '_';
    out += EnumName(char_act);
    return out;
}

void QXUtil::SetAtlasLookup(const AtlasLookup* lookup) {
    State().atlases = lookup;
}

void QXUtil::ChangeSprite(engine::Sprite* _sprite, std::string_view atlasName,
                          const std::string& spriteName) {
    if (!_sprite) return;
    const AtlasLookup* atlases = State().atlases;
    // The sprite name is set even when no lookup is installed, so the sprite then has a name but a
    // null atlas.
    _sprite->SetAtlas(atlases ? atlases->GetAtlas(atlasName) : nullptr);
    _sprite->spriteName = spriteName;
}

void QXUtil::SetText(engine::Label* _label, std::string_view _text) {
    if (!_label) return;
    // The list is kept between calls (a HUD sets its counters every few
    // frames); nothing here calls back into SetText.
    thread_local std::vector<engine::Label*> labels;
    // Drops the pointers of the previous call, whose labels may be gone by now, while keeping the
    // vector's capacity.
    labels.clear();
    _label->GetNode()->GetComponentsInChildren<engine::Label>(labels, true);
    const int percent = AccessSettings::TextSizePercent();
    for (engine::Label* l : labels) {
        if (l->text != _text) l->text.assign(_text);
        // Runs even when the text is unchanged, so a new text size setting reaches the label on
        // its next SetText.
        ApplyTextSize(l, percent);
    }
}

void QXUtil::ApplyTextSize(engine::Label* _label) {
    ApplyTextSize(_label, AccessSettings::TextSizePercent());
}

void QXUtil::ApplyTextSize(engine::Label* _label, int percent) {
    if (!_label || _label->overflow != engine::Label::Overflow::ShrinkToFit) return;
    // Zero marks a base size not yet recorded. The first call saves the font size found then;
    // later calls scale from it, so a fontSize assigned elsewhere afterwards is overwritten.
    if (_label->baseFontSize == 0) _label->baseFontSize = _label->fontSize;
    // Adding 50 before the integer division rounds to the nearest size: base 30 at 125 percent is
    // (3750 + 50) / 100 = 38. Going back to 100 percent gives 3050 / 100 = 30 again, because the
    // base never changes.
    _label->fontSize = (_label->baseFontSize * percent + 50) / 100;
}

void QXUtil::ApplyTextSize(engine::Node* _node) {
    if (!_node) return;
    std::vector<engine::Label*> labels;
    _node->GetComponentsInChildren<engine::Label>(labels, true);
    for (engine::Label* l : labels) ApplyTextSize(l);
}

// --- clock ----------------------------------------------------------------------------

std::chrono::system_clock::time_point QXUtil::GetTime() {
    const Clock& clock = State().clock;
    // The test matters: calling an empty std::function throws std::bad_function_call.
    return clock ? clock() : std::chrono::system_clock::now();
}

void QXUtil::SetClock(Clock clock) {
    State().clock = std::move(clock);
}

}  // namespace glumhop
