#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CaptionLanguage.h"
#include "core/GameEvent.h"
#include "core/GameEventLayout.h"
#include "core/GameEventSubject.h"
#include "core/SharedEnums.h"
#include "engine/Vec3.h"
#include "platform/SystemLanguage.h"

namespace engine {
class Atlas;
class Collider;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace platform {
class PrefsStore;
}

namespace glumhop {

// Looks an atlas up by name among those the game has loaded.
class AtlasLookup {
public:
    virtual ~AtlasLookup() = default;
    virtual const engine::Atlas* GetAtlas(std::string_view atlasName) const = 0;
};

// Static helpers shared by the whole game: the raise operations, typed
// preferences, template paths, tags, the caption language, label and sprite
// helpers and the clock.
class QXUtil {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // --- raising events -------------------------------------------------
    // Each takes exactly the arguments GameEventLayout.h declares for the
    // kind (optional trailing ones may be left out); anything else does not
    // compile. True when at least one listener was called.
    template <GameEventType K, class... A>
    requires EventArgsFor<K, A...>
    static bool Send(const A&... args) {
        PooledGameEvent pooled(K, kEventHasArgs<K>);
        GameEvent& ge = pooled.Get();
        WriteEventArgs<K>(ge, args...);
        return GameEventSubject::Subject(&ge, false);
    }
    // The listener may call the raiser back through ge.OnCallBack().
    template <GameEventType K, class... A>
    requires EventArgsFor<K, A...>
    static bool SendWithCallback(EventCallback in_Callback, const A&... args) {
        PooledGameEvent pooled(K, kEventHasArgs<K>);
        GameEvent& ge = pooled.Get();
        if (in_Callback) ge.Callback = &in_Callback;  // lives until the raise returns
        WriteEventArgs<K>(ge, args...);
        return GameEventSubject::Subject(&ge, false);
    }
    // The listeners pick callbacks by index (ge.OnCallBackList); the list is
    // emptied when the dispatch ends.
    template <GameEventType K, class... A>
    requires EventArgsFor<K, A...>
    static bool SendWithCallbacks(CallbackList* in_Callback_List, const A&... args) {
        PooledGameEvent pooled(K, kEventHasArgs<K>);
        GameEvent& ge = pooled.Get();
        ge.Callback_List = in_Callback_List;
        WriteEventArgs<K>(ge, args...);
        return GameEventSubject::Subject(&ge, false);
    }
    // A load step: the bus counts the listeners that report back.
    template <GameEventType K>
    requires EventArgsFor<K>
    static bool SendLoad() {
        PooledGameEvent pooled(K, kEventHasArgs<K>);
        GameEvent& ge = pooled.Get();
        return GameEventSubject::Subject(&ge, true);
    }

    // --- preferences ------------------------------------------------------
    // The store the game reads and writes; set once at start-up. Without one,
    // a store that never reaches the disk stands in.
    static void SetPrefsStore(platform::PrefsStore* store);
    static platform::PrefsStore& Prefs();

    static bool Prefs_HasKey(PrefsKey _key) { return Prefs_HasKey(std::string(EnumName(_key))); }
    static bool Prefs_HasKey(const std::string& _key);
    static void Prefs_Set(PrefsKey _key, int _value) { Prefs_Set(KeyOf(_key), _value); }
    static void Prefs_Set(PrefsKey _key, bool _value) { Prefs_Set(KeyOf(_key), _value); }
    static void Prefs_Set(PrefsKey _key, float _value) { Prefs_Set(KeyOf(_key), _value); }
    static void Prefs_Set(PrefsKey _key, double _value) { Prefs_Set(KeyOf(_key), _value); }
    static void Prefs_Set(PrefsKey _key, const std::string& _value) {
        Prefs_Set(KeyOf(_key), _value);
    }
    static void Prefs_Set(PrefsKey _key, const char* _value) {
        Prefs_Set(KeyOf(_key), std::string(_value));
    }
    static void Prefs_Set(const std::string& _key, int _value);
    static void Prefs_Set(const std::string& _key, bool _value) { Prefs_Set(_key, _value ? 1 : 0); }
    static void Prefs_Set(const std::string& _key, float _value);
    static void Prefs_Set(const std::string& _key, double _value) {
        Prefs_Set(_key, static_cast<float>(_value));
    }
    static void Prefs_Set(const std::string& _key, const std::string& _value);
    static void Prefs_Set(const std::string& _key, const char* _value) {
        Prefs_Set(_key, std::string(_value));
    }
    // Present: the stored entry. Absent: stores the default, then returns it.
    static bool Prefs_Get(PrefsKey _key, bool defaultValue) {
        return Prefs_Get(KeyOf(_key), defaultValue);
    }
    static int Prefs_Get(PrefsKey _key, int defaultValue) {
        return Prefs_Get(KeyOf(_key), defaultValue);
    }
    static float Prefs_Get(PrefsKey _key, float defaultValue) {
        return Prefs_Get(KeyOf(_key), defaultValue);
    }
    static std::string Prefs_Get(PrefsKey _key, const std::string& defaultValue) {
        return Prefs_Get(KeyOf(_key), defaultValue);
    }
    static std::string Prefs_Get(PrefsKey _key, const char* defaultValue) {
        return Prefs_Get(KeyOf(_key), std::string(defaultValue));
    }
    static bool Prefs_Get(const std::string& _key, bool defaultValue);
    static int Prefs_Get(const std::string& _key, int defaultValue);
    static float Prefs_Get(const std::string& _key, float defaultValue);
    static std::string Prefs_Get(const std::string& _key, const std::string& defaultValue);
    static std::string Prefs_Get(const std::string& _key, const char* defaultValue) {
        return Prefs_Get(_key, std::string(defaultValue));
    }

    // --- scene helpers ------------------------------------------------------
    static std::string GetTemplate_Path(TemplateName name);
    static engine::Vec3 GetPosWorld(const engine::Node* in_Tartget);
    static bool CompareTag(const engine::Collider& col, TagNames _tag);

    // --- screen -------------------------------------------------------------
    // Where the current aspect class comes from (the start-up controller).
    static void SetResolutionSource(std::function<ResolutionType()> source);
    static ResolutionType CurrentResolution();
    static float GetScreenHeight();
    static float GetScreenHeight(ResolutionType type);
    // The height, in layout units, of what the running host shows: the
    // screen's own shape (a landscape screen's letterboxed portrait layout).
    // Everything placed against the screen's edges reads it; without a host
    // it is the shape's height above.
    static float GetLayoutHeight();
    static void Resize3vs4(engine::Node* _transform);

    // --- captions, labels and sprites -----------------------------------------
    // The caption language of the running host's device (English without
    // one), or of a given system language.
    static CaptionLanguage GetCaptionLanguage();
    static CaptionLanguage GetCaptionLanguage(platform::SystemLanguage lang);
    template <class CharacterRow>
    requires requires(const CharacterRow& r) { r.char_image_type; }
    static std::string ToCharacterSpriteName(const CharacterRow& data,
                                             CharacterSpriteName char_act) {
        return ToCharacterSpriteName(std::string_view(data.char_image_type), char_act);
    }
    static std::string ToCharacterSpriteName(std::string_view imageType,
                                             CharacterSpriteName char_act);
    template <class CharacterRow>
    requires requires(const CharacterRow& r) { r.char_atlas_name; }
    static void ChangeSprite(engine::Sprite* _sprite, const CharacterRow& data,
                             CharacterSpriteName char_act) {
        ChangeSprite(_sprite, std::string_view(data.char_atlas_name),
                     ToCharacterSpriteName(data, char_act));
    }
    static void ChangeSprite(engine::Sprite* _sprite, std::string_view atlasName,
                             const std::string& spriteName);
    static void SetAtlasLookup(const AtlasLookup* lookup);
    // Sets the text of the label and of the labels under it, at the
    // player's text size; a label already showing the text keeps it as it is.
    static void SetText(engine::Label* _label, std::string_view _text);
    template <class LabelRef>
    requires requires(const LabelRef& r) { r.Get(); }
    static void SetText(const LabelRef& _label, std::string_view _text) {
        SetText(_label.Get(), _text);
    }
    // Sizes a label's font for the player's text size from the size it was
    // made with. Only labels that shrink to their box grow: they still fit
    // it, shrinking back as far as the box needs.
    static void ApplyTextSize(engine::Label* _label);
    static void ApplyTextSize(engine::Label* _label, int percent);
    // The same for every label under the node, shown or not.
    static void ApplyTextSize(engine::Node* _node);

    // --- clock ----------------------------------------------------------------
    static std::chrono::system_clock::time_point GetTime();
    // Tests fix the clock; null restores the system clock.
    static void SetClock(Clock clock);

private:
    static std::string KeyOf(PrefsKey k) { return std::string(EnumName(k)); }
};

}  // namespace glumhop
