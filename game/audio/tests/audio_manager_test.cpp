// Sound effects on channels of their own, the sound and music switches, and the music's
// cross-fade between its two sources.

#include <gtest/gtest.h>

#include "core/data/key_name.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/settings/settings.h"
#include "game/audio/audio_manager.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

// Runs the manager inside the game fixture on the shipped resources, so a missing clip file shows
// up as a failed test.
class AudioManagerTest : public gametest::GameTest {
 protected:
  AudioManagerTest() : GameTest(REDBLUE_SOURCE_DIR "/assets/resources") {}
  void SetUp() override {
    // The request for no output device is made before the base class sets up the game.
    engine::AudioSystem::SetWantDevice(false);
    GameTest::SetUp();
  }
  static AudioManager* Audio() { return AudioManager::Instance(); }
};

TEST_F(AudioManagerTest, EveryEffectHasItsOwnSourceAndRestartsFromTheBeginning) {
  for (int i = 0; i < kAudioTonesCount; ++i) {
    auto* s = Audio()->ToneSource(static_cast<AudioTones>(i));
    ASSERT_NE(s, nullptr) << i;
    EXPECT_NE(s->clip(), nullptr) << i;  // every clip is shipped
  }
  Audio()->PlayTones(AudioTones::Key_01, 1, false);
  Audio()->PlayTones(AudioTones::victory, 1, false);
  Frames(6);
  // No frame passes between this reading and the check below, so the position of the undisturbed
  // effect must be unchanged, while the restarted one is back at 0.
  const double before = Audio()->ToneSource(AudioTones::victory)->time();
  Audio()->PlayTones(AudioTones::Key_01, 1, false);
  EXPECT_NEAR(Audio()->ToneSource(AudioTones::Key_01)->time(), 0.0, 1e-6);
  EXPECT_TRUE(Audio()->ToneSource(AudioTones::victory)->isPlaying());
  EXPECT_NEAR(Audio()->ToneSource(AudioTones::victory)->time(), before, 1e-6);

  Audio()->PlayTones(AudioTones::water, 1, true);
  EXPECT_TRUE(Audio()->ToneSource(AudioTones::water)->loop());
  Audio()->StopTones(AudioTones::water);
  EXPECT_FALSE(Audio()->ToneSource(AudioTones::water)->isPlaying());
  EXPECT_TRUE(Audio()->ToneSource(AudioTones::victory)->isPlaying());
}

TEST_F(AudioManagerTest, SoundSwitchedOffPlaysSilentlyUntilTurnedBackOn) {
  engine::Settings::Instance().SetInt(KeyName::soundOn, 1);
  Audio()->PlayTones(AudioTones::water, 1, true);
  auto* water = Audio()->ToneSource(AudioTones::water);
  EXPECT_TRUE(water->isPlaying());
  EXPECT_FLOAT_EQ(water->volume(), 0.0f);
  // Despite its name the call only sets volumes: the loop that has been running silently becomes
  // audible without a restart.
  Audio()->StopAllSound(1);
  EXPECT_FLOAT_EQ(water->volume(), 1.0f);
  EXPECT_TRUE(water->isPlaying());
}

TEST_F(AudioManagerTest, TracksAlternateSourcesWithACrossFade) {
  auto bgm = engine::AudioClip::Load("music/Bgm_01");
  ASSERT_NE(bgm, nullptr);
  Audio()->PlayBGM(bgm);
  EXPECT_FALSE(Audio()->source_2()->isPlaying());  // the new track waits for the fade-out
  // At 60 frames a second, 13 frames last about 0.217 s, just past one 0.2 s half of the
  // cross-fade; the next 13 cover the fade-in.
  Frames(13);                                       // 0.2 s
  EXPECT_TRUE(Audio()->source_2()->isPlaying());
  Frames(13);
  EXPECT_NEAR(Audio()->source_2()->volume(), 1.0f, 1e-3);

  // The second track goes back to source 1, even though the clip is the same.
  Audio()->PlayBGM(bgm);
  Frames(13);
  EXPECT_FALSE(Audio()->source_2()->isPlaying());
  EXPECT_TRUE(Audio()->source_1()->isPlaying());
}

TEST_F(AudioManagerTest, MusicSwitchedOffPlaysAtZeroAndFadesInWhenTurnedOn) {
  engine::Settings::Instance().SetInt(KeyName::musicOn, 1);
  Audio()->PlayBGM(engine::AudioClip::Load("music/Bgm_01"));
  // Thirty frames outlast both halves of the cross-fade, so the zero read below is the final
  // volume and not a passing one.
  Frames(30);
  EXPECT_TRUE(Audio()->source_2()->isPlaying());
  EXPECT_FLOAT_EQ(Audio()->source_2()->volume(), 0.0f);
  Audio()->ChangVolumeBGM(1);
  // Thirty frames are about half of the 1 s linear fade, so the volume should be near 0.5; the
  // wide bounds allow for frame timing. With 32 more, the fade is over.
  Frames(30);
  EXPECT_GT(Audio()->source_2()->volume(), 0.2f);
  EXPECT_LT(Audio()->source_2()->volume(), 0.8f);
  Frames(32);
  EXPECT_NEAR(Audio()->source_2()->volume(), 1.0f, 1e-3);
}

}  // namespace
