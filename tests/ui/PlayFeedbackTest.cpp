#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/BasicSoundInfo.h"
#include "core/SoundKeys.h"
#include "engine/AudioSource.h"
#include "ui/DeathMusicDip.h"
#include "ui/InGameUI_Main.h"
#include "ui/OverlayFixture.h"

// The HUD's and the sound's share of the feedback of a run: picked coins fly
// to the counter, and the music dips while the character dies.
namespace glumhop::test {
namespace {

// The sound files are made with the window's front end; a build without it
// (the sanitizers') has no clips, so nothing can be heard playing.
bool SoundsBuilt() {
    std::error_code ec;
    return std::filesystem::exists(
        std::filesystem::path(GLUMHOP_BINARY_DIR) / "content" / "sounds", ec);
}

class CoinFlight : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        hud = Create<InGameUI_Main>(TemplateName::InGameUI_Main);
        ASSERT_NE(hud, nullptr);
        StartRun();
        ASSERT_TRUE(hud->isPlaying);
    }
    std::vector<engine::Node*> Flying() const {
        std::vector<engine::Node*> out;
        for (engine::Node* n : hud->coinFlyPool)
            if (n->ActiveSelf()) out.push_back(n);
        return out;
    }
    // Whether the coin's ring sounds on one of the effect channels.
    static bool CoinRinging() {
        for (const auto& channel : AudioManager::Instance()->instanceAudioSource)
            if (channel.mBasicSoundInfo && channel.mBasicSoundInfo->mSoundData &&
                channel.mBasicSoundInfo->mSoundData->sound_name == sound_key::kCoin &&
                channel.mAudioSource->IsPlaying())
                return true;
        return false;
    }
    static float Distance(engine::Vec3 a, engine::Vec3 b) {
        const engine::Vec3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    InGameUI_Main* hud = nullptr;
};

TEST_F(CoinFlight, APickedCoinFliesFromTheCharacterToTheCounterWhichPulsesAndRings) {
    const std::size_t soundsBefore = game.EventsOf(GameEventType::PlaySound).size();
    DataManager::GetData().commonInfo.InGameAddCoin(1);
    // The count changes at once; the coin is on its way.
    EXPECT_EQ(Text("CoinPanel/CoinLabel"),
              InGameUI_Main::FormatCount(DataManager::GetData().commonInfo.coin));
    game.StepFrames(1);
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    engine::Node* coin = flying[0];
    const engine::Vec3 counter = hud->coinIcon->WorldPosition();
    const engine::Vec3 start =
        hud->FieldToHud(Character()->GetLandingPosition() + engine::Vec3{0.0f, 90.0f, 0.0f});
    EXPECT_LT(Distance(coin->WorldPosition(), start), Distance(start, counter) * 0.1f);

    // Nearer the counter every frame, then gone at it within 0.45 s.
    float last = Distance(coin->WorldPosition(), counter);
    int frames = 1;
    while (coin->ActiveSelf() && frames < 60) {
        game.StepFrames(1);
        ++frames;
        if (!coin->ActiveSelf()) break;
        const float d = Distance(coin->WorldPosition(), counter);
        EXPECT_LT(d, last) << "frame " << frames;
        last = d;
    }
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_GE(frames, 26);
    EXPECT_LE(frames, 29);
    EXPECT_LT(last, Distance(start, counter) * 0.1f);
    // It lands with a ring and a pulse of the icon, which settles.
    if (SoundsBuilt()) {
        EXPECT_TRUE(CoinRinging());
    }
    EXPECT_GT(hud->coinIcon->LocalScale().x, 1.1f);
    game.StepFrames(20);
    EXPECT_FLOAT_EQ(hud->coinIcon->LocalScale().x, 1.0f);
    // None of it is an event of the run: the traces stay as they were.
    EXPECT_EQ(game.EventsOf(GameEventType::PlaySound).size(), soundsBefore);
}

TEST_F(CoinFlight, AMagnetsCoinGoesToTheCounterOnlyOnceItsHomingCoinHasReachedTheCharacter) {
    auto& info = DataManager::GetData().commonInfo;
    const int before = info.coin;
    const engine::Vec3 laid{240.0f, Character()->GetLandingPosition().y + 300.0f, 0.0f};
    info.InGameAddCoin(1);
    QXUtil::Send<GameEventType::Start_HomingCoin>(laid.x, laid.y, laid.z);
    // Counted at once; held back, hidden, while its homing coin flies.
    EXPECT_EQ(Text("CoinPanel/CoinLabel"), InGameUI_Main::FormatCount(before + 1));
    game.StepFrames(20);
    EXPECT_TRUE(Flying().empty());
    game.StepFrames(6);
    ASSERT_EQ(Flying().size(), 1u);
    const engine::Vec3 chest =
        hud->FieldToHud(Character()->GetLandingPosition() + engine::Vec3{0.0f, 90.0f, 0.0f});
    const engine::Vec3 counter = hud->coinIcon->WorldPosition();
    EXPECT_LT(Distance(Flying()[0]->WorldPosition(), chest), Distance(chest, counter) * 0.15f);
    game.StepSeconds(0.5);
    EXPECT_TRUE(Flying().empty());
    if (SoundsBuilt()) {
        EXPECT_TRUE(CoinRinging());
    }
}

TEST_F(CoinFlight, ABurstOfCoinsFliesAsManyAsThePoolHoldsAndCountsThemAll) {
    auto& info = DataManager::GetData().commonInfo;
    const int before = info.coin;
    for (int i = 0; i < 21; ++i) info.InGameAddCoin(1);
    game.StepFrames(1);
    EXPECT_EQ(Flying().size(), hud->coinFlyPool.size());
    EXPECT_EQ(info.coin, before + 21);
    EXPECT_EQ(Text("CoinPanel/CoinLabel"), InGameUI_Main::FormatCount(before + 21));
    game.StepSeconds(0.6);
    EXPECT_TRUE(Flying().empty());
    // The pool is free again for the next coin.
    info.InGameAddCoin(1);
    game.StepFrames(1);
    EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(CoinFlight, CoinsSpentOrCountedOutsidePlayDoNotFly) {
    auto& info = DataManager::GetData().commonInfo;
    info.InGameAddCoin(-1);
    game.StepFrames(1);
    EXPECT_TRUE(Flying().empty());
    hud->isPlaying = false;
    info.InGameAddCoin(5);
    game.StepFrames(1);
    EXPECT_TRUE(Flying().empty());
}

// The real screens: the screen manager carries the dip.
class MusicDip : public ClimbTest {
protected:
    MusicDip() : ClimbTest(5, true) {}
    static float MusicVolume() {
        return AudioManager::Instance()->instanceAudioSource.at(0).mAudioSource->volume;
    }
    static float MusicRowVolume() {
        const auto& music = AudioManager::Instance()->instanceAudioSource.at(0);
        return music.mBasicSoundInfo->mSoundData->sound_size;
    }
};

TEST_F(MusicDip, TheMusicDipsFromADeathUntilItsSceneHasPlayedOrARevive) {
    if (!SoundsBuilt()) GTEST_SKIP() << "no sound files in this build";
    const GameEventType ends[] = {GameEventType::Resurrection_Character,
                                  GameEventType::GameOver_MainAnimation_Start,
                                  GameEventType::DeathScene_End};
    StartRun();
    auto* audio = AudioManager::Instance();
    // A change of music cross-fades over a second: measured once it is over.
    const auto settle = [this, audio] {
        for (int i = 0; i < 90 && audio->IsCrossFadingMusic(); ++i) game.StepFrames(1);
        ASSERT_FALSE(audio->IsCrossFadingMusic());
    };
    settle();
    ASSERT_FALSE(audio->instanceAudioSource.empty());
    ASSERT_NE(audio->instanceAudioSource[0].mBasicSoundInfo, nullptr);
    EXPECT_EQ(audio->instanceAudioSource[0].mBasicSoundInfo->mSoundData->sound_name,
              sound_key::kClimbMusic);
    EXPECT_FLOAT_EQ(MusicVolume(), MusicRowVolume());
    for (GameEventType end : ends) {
        SCOPED_TRACE(std::string(EnumName(end)));
        QXUtil::Send<GameEventType::Dead_Character>(DeadType::ThrowtheSign);
        EXPECT_FLOAT_EQ(audio->MusicLevel(), DeathMusicDip::kDippedLevel);
        EXPECT_FLOAT_EQ(MusicVolume(), MusicRowVolume() * DeathMusicDip::kDippedLevel);
        // A second death on the way (the dead zone after the hazard) keeps it down.
        QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
        EXPECT_FLOAT_EQ(MusicVolume(), MusicRowVolume() * DeathMusicDip::kDippedLevel);
        if (end == GameEventType::Resurrection_Character)
            QXUtil::Send<GameEventType::Resurrection_Character>();
        else if (end == GameEventType::GameOver_MainAnimation_Start)
            QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
        else
            QXUtil::Send<GameEventType::DeathScene_End>();
        EXPECT_FLOAT_EQ(audio->MusicLevel(), 1.0f);
        // (The end of the scene may have brought the lobby's music back.)
        settle();
        EXPECT_FLOAT_EQ(MusicVolume(), MusicRowVolume());
        game.StepFrames(2);
    }
}

}  // namespace
}  // namespace glumhop::test
