#include "core/GameEvent.h"

#include "core/GameEventSubject.h"

#include <cstring>
#include <limits>

namespace glumhop {

// Carries one event's arguments as untagged bytes and runs the raiser's callbacks. Write stores
// each argument at the width of its kind, and reads advance readPos_ through the same stream, so
// they must follow the writing order and types. A failed write or read throws GameEventError with
// the event's name in front. Callbacks are emptied out of their slots before they run, so each
// runs at most once.
GameEvent::GameEvent(GameEventType in_eventType, bool in_use_memory_stream)
    : event_type(in_eventType) {
    Init(in_eventType, in_use_memory_stream);
}

GameEvent::GameEvent(GameEventType in_eventType, CallbackList* in_Callback_List,
                     bool in_use_memory_stream)
    : event_type(in_eventType), Callback_List(in_Callback_List) {
    Init(in_eventType, in_use_memory_stream);
}

// An event type without a listed name appears as its number.
std::string GameEvent::ErrorPrefix() const {
    std::string_view name = EnumName(event_type);
    return "GameEvent " +
           (name.empty() ? std::to_string(static_cast<int>(event_type)) : std::string(name)) + ": ";
}

void GameEvent::ThrowPastEnd(const char* what, std::size_t need) const {
    throw GameEventError(ErrorPrefix() + "read of " + what + " past the end of the arguments (" +
                         std::to_string(need) + " bytes wanted at offset " +
                         std::to_string(readPos_) + " of " + std::to_string(stream_.Size()) + ")");
}

// The four bytes at pos must already have been written; the stream's size does not change.
void GameEvent::PatchI32(std::size_t pos, std::int32_t v) {
    // The buffer is ours; write the length in place of its placeholder.
    std::memcpy(const_cast<std::uint8_t*>(stream_.Data()) + pos, &v, sizeof v);
}

void GameEvent::ThrowNoStream() const {
    throw GameEventError(ErrorPrefix() + "Write on an event without arguments");
}

void GameEvent::Write(const EventArg& value) {
    if (!hasStream_) ThrowNoStream();
    ByteWriter w(stream_);
    switch (value.kind()) {
        case EventArg::Kind::Int64:
            w.PutI64(value.AsInt());
            break;
        case EventArg::Kind::Int32:
            w.PutI32(static_cast<std::int32_t>(value.AsInt()));
            break;
        case EventArg::Kind::Double:
            w.PutF64(value.AsDouble());
            break;
        case EventArg::Kind::Float:
            // EventArg widened the float to a double, so narrowing it gives back the same value.
            w.PutF32(static_cast<float>(value.AsDouble()));
            break;
        case EventArg::Kind::Bool:
            w.PutBool(value.AsInt() != 0);
            break;
        case EventArg::Kind::String:
            w.PutString(value.AsString());
            break;
        case EventArg::Kind::Other: {
            const std::int64_t v = value.AsInt();
            // An unsigned value too big for an int64 arrives as 0 with the overflow flag set, so
            // the flag is needed to keep it from being written as 0. A value of 3000000000 has no
            // flag but exceeds 2147483647, and also throws before anything is written.
            if (value.OtherOverflows() || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                throw GameEventError(ErrorPrefix() +
                                     "value cannot be converted to a 32-bit integer");
            w.PutI32(static_cast<std::int32_t>(v));
            break;
        }
    }
}

std::string GameEvent::ReadString() {
    // Without a stream a read gives an empty string, whereas Write throws.
    if (!hasStream_) return {};
    const std::int32_t n = ReadValue<std::int32_t>("string");
    if (n < 0 || static_cast<std::size_t>(n) > stream_.Size() - readPos_)
        ThrowPastEnd("string", static_cast<std::size_t>(n < 0 ? 0 : n));
    std::string s(reinterpret_cast<const char*>(stream_.Data() + readPos_),
                  static_cast<std::size_t>(n));
    readPos_ += static_cast<std::size_t>(n);
    return s;
}

void GameEvent::OnCallBack() {
    if (!Callback) return;
    // Once only: the raiser's function is moved out before it runs.
    EventCallback cb = std::move(*Callback);
    *Callback = nullptr;
    // Cleared before the call, so if the function calls OnCallBack again on this event, that call
    // returns at once.
    Callback = nullptr;
    if (cb) cb();
}

void GameEvent::Callback_GameEventSubject() {
    if (load_) GameEventSubject::Callback_GameEventSubject();
}

void GameEvent::OnCallBackList(int in_nIndex) {
    if (!Callback_List || in_nIndex < 0 ||
        static_cast<std::size_t>(in_nIndex) >= Callback_List->size())
        return;
    // The slot is emptied but stays in the list, so the other indices keep their meaning and a
    // second call with this index does nothing.
    EventCallback cb = std::move((*Callback_List)[static_cast<std::size_t>(in_nIndex)]);
    (*Callback_List)[static_cast<std::size_t>(in_nIndex)] = nullptr;
    if (cb) cb();
}

}  // namespace glumhop
