#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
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
// raiser creates it, the bus dispatches it and closes it.
class GameEvent {
public:
    GameEvent(GameEventType in_eventType, bool in_use_memory_stream);
    GameEvent(GameEventType in_eventType, CallbackList* in_Callback_List,
              bool in_use_memory_stream);
    GameEvent(GameEventType in_eventType, EventCallback in_Callback, bool in_use_memory_stream);
    virtual ~GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    void Init(GameEventType in_eventType, bool in_use_memory_stream);

    // Appends one argument; throws GameEventError for a value that does not
    // fit a 32-bit integer where one is needed, or without a buffer.
    void Write(const EventArg& value);
    void Write(std::initializer_list<EventArg> values) {
        for (const auto& v : values) Write(v);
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

    int ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    bool ReadBool();
    std::string ReadString();
    template <class E>
        requires std::is_enum_v<E>
    E ReadEnum() {
        return static_cast<E>(ReadInt());
    }
    // A fresh copy of a record written by WriteClass; nullopt without a buffer.
    template <EventRecord T>
    std::optional<T> ReadClass() {
        if (!hasStream_) return std::nullopt;
        const std::int32_t len = Guard([&] { return reader_.GetI32(); });
        if (len < 0 || static_cast<std::size_t>(len) > reader_.Remaining())
            throw GameEventError(ErrorPrefix() + "record argument is truncated");
        const std::size_t start = reader_.Position();
        ByteReader sub(std::span(stream_.Data() + start, static_cast<std::size_t>(len)));
        T out = Guard([&] { return T::Deserialize(sub); });
        Skip(static_cast<std::size_t>(len));
        return out;
    }

    // Moves the read position back to the first argument.
    void Reset();
    virtual void HandleUsedEvent() {}
    void Close();
    void OnCallBack();
    void OnCallBackList(int in_nIndex);

    // The packed arguments, for tools that decode a raise without reading it.
    std::span<const std::uint8_t> Bytes() const {
        return {stream_.Data(), hasStream_ ? stream_.Size() : 0};
    }
    bool HasStream() const { return hasStream_; }

    GameEventType event_type;
    bool use_memory_stream = false;
    CallbackList* Callback_List = nullptr;
    EventCallback Callback;
    engine::Node* sender = nullptr;
    EventCallback Callback_GameEventSubject;

private:
    template <class F>
    auto Guard(F&& f) {
        try {
            return f();
        } catch (const ByteReadError& e) {
            throw GameEventError(ErrorPrefix() + e.what());
        }
    }
    std::string ErrorPrefix() const;
    void PatchI32(std::size_t pos, std::int32_t v);
    void Skip(std::size_t n);
    void RefreshReader();

    ByteBuffer stream_;
    ByteReader reader_;
    bool hasStream_ = false;
};

}  // namespace glumhop
