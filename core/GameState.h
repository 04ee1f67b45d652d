/*
 * Names the phases of a run and gives a change between two of them a byte form: two 32-bit
 * integers, the previous state first.
 */
#pragma once

#include <cstdint>

#include "core/ByteStream.h"
#include "core/EnumNames.h"

namespace glumhop {

// The run's phases.
enum class GameState : std::int32_t {
    Invalid = 0,
    Init = 1,
    Ready = 2,
    InPlay_Idle = 3,
    InPlay_Jumping = 4,
    GameOver = 5,
};

template <>
struct EnumTable<GameState> {
    static constexpr EnumEntry<GameState> entries[] = {
        {GameState::Invalid, "Invalid"},
        {GameState::Init, "Init"},
        {GameState::Ready, "Ready"},
        {GameState::InPlay_Idle, "InPlay_Idle"},
        {GameState::InPlay_Jumping, "InPlay_Jumping"},
        {GameState::GameOver, "GameOver"},
    };
};

// The previous and the new state, as ChangeState carries them.
struct GameStateInfo {
    GameState beforeState = GameState::Invalid;
    GameState currentState = GameState::Invalid;

    void Serialize(ByteWriter& w) const {
        w.PutI32(static_cast<std::int32_t>(beforeState));
        w.PutI32(static_cast<std::int32_t>(currentState));
    }
    // Reads in the order Serialize writes, so the two must change together. The numbers are cast
    // straight to the enum, InPlay_Jumping travelling as 4, so renumbering an enumerator changes
    // what bytes already written mean.
    static GameStateInfo Deserialize(ByteReader& r) {
        GameStateInfo info;
        info.beforeState = static_cast<GameState>(r.GetI32());
        info.currentState = static_cast<GameState>(r.GetI32());
        return info;
    }
};

}  // namespace glumhop
