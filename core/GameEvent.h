#pragma once

#include <concepts>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ByteStream.h"
#include "core/EnumNames.h"
#include "core/EventArg.h"
#include "core/GameEventType.h"

namespace engine {
class Node;
}

namespace glumhop {

using EventCallback = std::function<void()>;
using CallbackList = std::vector<EventCallback>;

// A record that can travel as one event argument (WriteClass / ReadClass).
template <class T>
concept EventRecord = requires(const T& t, ByteWriter& w, ByteReader& r) {
    t.Serialize(w);
    { T::Deserialize(r) } -> std::same_as<T>;
};

// A listener read more arguments than the raiser wrote, or a value that cannot
// be written. The message names the event kind.
class GameEventError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One raise: the kind, the packed arguments and optional callbacks. The
// raiser creates it (or takes one from the pool), the bus dispatches it and
// closes it. No virtual members: a raise is a plain record.
class GameEvent final {
public:
    GameEvent() = default;
    GameEvent(GameEventType in_eventType, bool in_use_memory_stream);
    GameEvent(GameEventType in_eventType, CallbackList* in_Callback_List,
              bool in_use_memory_stream);
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    // Inline, as the rest of a raise's path: a raise costs a few stores.
    void Init(GameEventType in_eventType, bool in_use_memory_stream) {
        event_type = in_eventType;
        use_memory_stream = in_use_memory_stream;
        if (!in_use_memory_stream) return;
        stream_.Clear();
        hasStream_ = true;
        readPos_ = 0;
    }
    // Back to a fresh event of a kind, for reuse: no callbacks, no sender,
    // an empty buffer (its storage kept).
    void Recycle(GameEventType in_eventType, bool in_use_memory_stream) {
        Callback_List = nullptr;
        Callback = nullptr;
        load_ = false;
        sender = nullptr;
        hasStream_ = false;
        readPos_ = 0;
        stream_.Clear();
        Init(in_eventType, in_use_memory_stream);
    }

    // Appends one argument; throws GameEventError for a value that does not
    // fit a 32-bit integer where one is needed, or without a buffer.
    void Write(const EventArg& value);
    void Write(std::initializer_list<EventArg> values) {
        for (const auto& v : values) Write(v);
    }
    // Appends a number or a bool (one byte) as Write does, without the
    // conversion to an EventArg.
    template <class V>
    requires std::is_arithmetic_v<V>
    void WriteValue(V value) {
        if (!hasStream_) [[unlikely]]
            ThrowNoStream();
        if constexpr (std::is_same_v<V, bool>)
            stream_.AppendValue(static_cast<std::uint8_t>(value ? 1 : 0));
        else
            stream_.AppendValue(value);
    }
    // Appends a copy of a record; does nothing without a buffer.
    template <EventRecord T>
    void WriteClass(const T& record) {
        if (!hasStream_) return;
        ByteWriter w(stream_);
        const std::size_t sizePos = stream_.Size();
        w.PutI32(0);  // placeholder for the record's length
        record.Serialize(w);
        const auto len = static_cast<std::int32_t>(stream_.Size() - sizePos - 4);
        PatchI32(sizePos, len);
    }

    int ReadInt() { return ReadValue<std::int32_t>("int"); }
    std::int64_t ReadLong() { return ReadValue<std::int64_t>("long"); }
    float ReadFloat() { return ReadValue<float>("float"); }
    double ReadDouble() { return ReadValue<double>("double"); }
    bool ReadBool() { return ReadValue<std::uint8_t>("bool") != 0; }
    std::string ReadString();
    template <class E>
    requires std::is_enum_v<E> E ReadEnum() { return static_cast<E>(ReadInt()); }
    // A fresh copy of a record written by WriteClass; nullopt without a buffer.
    template <EventRecord T>
    std::optional<T> ReadClass() {
        if (!hasStream_) return std::nullopt;
        const std::int32_t len = ReadValue<std::int32_t>("record");
        if (len < 0 || static_cast<std::size_t>(len) > stream_.Size() - readPos_)
            throw GameEventError(ErrorPrefix() + "record argument is truncated");
        ByteReader sub(std::span(stream_.Data() + readPos_, static_cast<std::size_t>(len)));
        readPos_ += static_cast<std::size_t>(len);
        try {
            return T::Deserialize(sub);
        } catch (const ByteReadError& e) {
            throw GameEventError(ErrorPrefix() + e.what());
        }
    }

    // Moves the read position back to the first argument.
    void Reset() { readPos_ = 0; }
    // The raiser's callback list is emptied in place. The buffer keeps its
    // storage for the next raise that reuses this event.
    void Close() {
        if (Callback_List) [[unlikely]] {
            Callback_List->clear();
            Callback_List = nullptr;
        }
        stream_.Clear();
        readPos_ = 0;
        hasStream_ = false;
    }
    void OnCallBack();
    void OnCallBackList(int in_nIndex);
    // A listener of a load step reports back; does nothing on other raises.
    void Callback_GameEventSubject();
    void SetLoad(bool load) { load_ = load; }

    // The packed arguments, for tools that decode a raise without reading it.
    std::span<const std::uint8_t> Bytes() const {
        return {stream_.Data(), hasStream_ ? stream_.Size() : 0};
    }
    bool HasStream() const { return hasStream_; }
    // Bytes not read yet: lets a handler treat a missing argument as absent.
    std::size_t Unread() const { return hasStream_ ? stream_.Size() - readPos_ : 0; }

    GameEventType event_type{};
    bool use_memory_stream = false;
    CallbackList* Callback_List = nullptr;
    // The raiser's callback, owned by the raiser for the length of the raise;
    // null when none was given, so a plain raise builds no function object.
    EventCallback* Callback = nullptr;
    engine::Node* sender = nullptr;

private:
    // Without a buffer every read gives the type's zero.
    template <class V>
    V ReadValue(const char* what) {
        if (!hasStream_) return V{};
        if (stream_.Size() - readPos_ < sizeof(V)) [[unlikely]]
            ThrowPastEnd(what, sizeof(V));
        V v;
        std::memcpy(&v, stream_.Data() + readPos_, sizeof(V));
        readPos_ += sizeof(V);
        return v;
    }
    [[noreturn]] void ThrowPastEnd(const char* what, std::size_t need) const;
    [[noreturn]] void ThrowNoStream() const;
    std::string ErrorPrefix() const;
    void PatchI32(std::size_t pos, std::int32_t v);

    ByteBuffer stream_;
    std::size_t readPos_ = 0;
    bool hasStream_ = false;
    bool load_ = false;
};

// A raise's event from a pool, one per nesting level (a listener may raise
// in turn): a raise then builds no event of its own and allocates nothing
// once the pool is warm. The first levels live in place; deeper nesting,
// rare, takes events from the heap once.
class PooledGameEvent {
public:
    PooledGameEvent(GameEventType in_eventType, bool in_use_memory_stream) : ge_(Acquire()) {
        ge_.Recycle(in_eventType, in_use_memory_stream);
    }
    ~PooledGameEvent() {
        // What the raiser handed over goes with the raise, as it would with
        // an event of its own.
        ge_.Callback = nullptr;
        ge_.Callback_List = nullptr;
        --depth_;
    }
    PooledGameEvent(const PooledGameEvent&) = delete;
    PooledGameEvent& operator=(const PooledGameEvent&) = delete;

    GameEvent& Get() { return ge_; }

private:
    static constexpr std::size_t kInPlace = 8;
    // The bus runs on the main thread only, as its registry does.
    static inline GameEvent inPlace_[kInPlace];
    static inline std::vector<std::unique_ptr<GameEvent>> deeper_;
    static inline std::size_t depth_ = 0;
    static GameEvent& Acquire() {
        const std::size_t d = depth_++;
        if (d < kInPlace) [[likely]]
            return inPlace_[d];
        return AcquireDeeper(d - kInPlace);
    }
    static GameEvent& AcquireDeeper(std::size_t i) {
        while (deeper_.size() <= i) deeper_.push_back(std::make_unique<GameEvent>());
        return *deeper_[i];
    }

    GameEvent& ge_;
};

}  // namespace glumhop
