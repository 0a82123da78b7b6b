#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/tests/audio_support.h"
#include "engine/frame/host_reset.h"
#include "engine/frame/tests/test_support.h"
#include "engine/resources/resources.h"
#include "engine/template/template.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SceneObject;

// Resources with a half-second and a quarter-second clip; frames of 0.05 s. Each test
// gets a mixer of its own (the host state is reset around it).
class AudioTest : public enginetest::EngineTest {
 protected:
  fs::path root = fs::temp_directory_path() / ("redblue_audio_" + std::to_string(::getpid()));
  static void FreshHost() {
    engine::ResetHostState();
    AudioSource::Register();
  }
  void SetUp() override {
    FreshHost();
    EngineTest::SetUp();
    fs::create_directories(root / "music");
    std::ofstream(root / "music" / "Key_01.wav", std::ios::binary) << audiotest::Wav(4000);
    std::ofstream(root / "music" / "coin_get.wav", std::ios::binary) << audiotest::Wav(2000);
    std::ofstream(root / "music" / "broken.wav", std::ios::binary) << "not a sound";
    engine::Resources::SetRoot(root);
  }
  void TearDown() override {
    EngineTest::TearDown();
    FreshHost();
    fs::remove_all(root);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(0.05);
  }
  static AudioSource* Source(const char* clip, bool playOnAwake = false) {
    auto* s = SceneObject::Create("Sound")->AddComponent<AudioSource>();
    s->SetPlayOnAwake(playOnAwake);
    s->SetClip(AudioClip::Load(clip));
    return s;
  }
};

TEST_F(AudioTest, HeadlessPlaysLogicallyForTheClipsLength) {
  ASSERT_FALSE(AudioSystem::Get().hasDevice());  // SDL_AUDIODRIVER=dummy
  AudioSource* key = Source("music/Key_01");
  ASSERT_TRUE(key->clip());
  EXPECT_DOUBLE_EQ(key->clip()->length(), 0.5);
  EXPECT_FALSE(key->isPlaying());
  key->Play();
  EXPECT_TRUE(key->isPlaying());
  Frames(9);
  EXPECT_TRUE(key->isPlaying());
  EXPECT_NEAR(key->time(), 0.45, 1e-9);
  Frames(1);
  EXPECT_FALSE(key->isPlaying());
  EXPECT_NEAR(key->time(), 0.5, 1e-9);

  // Playing again restarts from the beginning; another source is not touched.
  AudioSource* coin = Source("music/coin_get");
  key->Play();
  Frames(4);
  coin->Play();
  Frames(2);
  key->Play();
  EXPECT_DOUBLE_EQ(key->time(), 0);
  EXPECT_NEAR(coin->time(), 0.1, 1e-9);
  EXPECT_NE(key->channel(), coin->channel());
  Frames(3);
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_TRUE(key->isPlaying());

  // Looping plays on; stopping stops only that source.
  key->SetLoop(true);
  Frames(30);
  EXPECT_TRUE(key->isPlaying());
  EXPECT_LT(key->time(), 0.5);
  key->Stop();
  EXPECT_FALSE(key->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndLoopEndsItsRound) {
  AudioSource* key = Source("music/Key_01");
  key->Play();
  Frames(4);
  key->Pause();
  EXPECT_FALSE(key->isPlaying());
  EXPECT_TRUE(key->isPaused());
  Frames(20);
  EXPECT_NEAR(key->time(), 0.2, 1e-9);
  key->UnPause();
  EXPECT_TRUE(key->isPlaying());
  Frames(6);
  EXPECT_FALSE(key->isPlaying());

  // Looping given up in the third round ends at the end of that round.
  key->SetLoop(true);
  key->Play();
  Frames(22);  // 1.1 s
  key->SetLoop(false);
  EXPECT_TRUE(key->isPlaying());
  EXPECT_NEAR(key->time(), 0.1, 1e-9);
  Frames(7);
  EXPECT_TRUE(key->isPlaying());
  Frames(1);
  EXPECT_FALSE(key->isPlaying());
}

TEST_F(AudioTest, VolumeMuteAndSourceLifecycle) {
  AudioSource* key = Source("music/Key_01");
  key->SetVolume(3);
  EXPECT_FLOAT_EQ(key->volume(), 1);
  key->SetVolume(-1);
  EXPECT_FLOAT_EQ(key->volume(), 0);
  key->SetMute(true);
  key->Play();
  EXPECT_TRUE(key->isPlaying());  // a muted or silent source still plays, unheard

  // Disabling stops; enabling again replays when it plays on awake.
  key->SetPlayOnAwake(true);
  key->SetEnabled(false);
  EXPECT_FALSE(key->isPlaying());
  key->SetEnabled(true);
  EXPECT_TRUE(key->isPlaying());

  // A destroyed source gives its channel back.
  const int channel = key->channel();
  engine::DestroyImmediate(key->sceneObject());
  AudioSource* next = Source("music/coin_get");
  next->Play();
  EXPECT_EQ(next->channel(), channel);

  // Without a clip, or with a broken one (named in the log), nothing plays.
  AudioSource* none = Source("music/missing");
  none->Play();
  EXPECT_FALSE(none->isPlaying());
  EXPECT_EQ(AudioClip::Load("music/broken"), nullptr);
  bool named = false;
  for (const auto& e : engine::LogStore::Instance().Recent())
    named = named || e.message.find("broken.wav") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(AudioTest, TemplatesPlayOnAwakeWithCachedClips) {
  auto tpl = engine::Template::Parse(
      R"({"name": "S", "components": [{"type": "AudioSource", "clip": "music/key_01", "loop": true, "volume": 0.5}],
          "children": [{"name": "T", "components": [{"type": "AudioSource", "clip": "MUSIC/Key_01",
                        "playOnAwake": false}]}]})",
      "s.json");
  SceneObject* s = engine::Instantiate(*tpl);
  auto* a = s->GetComponent<AudioSource>();
  auto* b = s->Find("T")->GetComponent<AudioSource>();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(a->loop());
  EXPECT_FLOAT_EQ(a->volume(), 0.5f);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(a->clip(), b->clip());  // one clip, loaded once
  EXPECT_THROW(engine::Template::Parse(R"({"components": [{"type": "AudioSource", "clip": "music/none"}]})", "t.json"),
               engine::TemplateError);
}

TEST_F(AudioTest, MusicCrossFades) {
  AudioSystem& mixer = AudioSystem::Get();
  auto first = AudioClip::Load("music/Key_01");
  auto second = AudioClip::Load("music/coin_get");
  mixer.PlayMusic(first, 0.2f);
  EXPECT_TRUE(mixer.musicPlaying());
  EXPECT_NEAR(mixer.musicVolume(), 0, 1e-4f);
  Frames(2);
  EXPECT_NEAR(mixer.musicVolume(), 0.5f, 1e-4f);
  Frames(20);  // looping: still on after its length
  EXPECT_TRUE(mixer.musicPlaying());
  EXPECT_FLOAT_EQ(mixer.musicVolume(), 1);

  mixer.PlayMusic(first, 0.2f);  // the same track goes on
  EXPECT_FLOAT_EQ(mixer.musicVolume(), 1);

  mixer.PlayMusic(second, 0.2f);
  EXPECT_EQ(mixer.music(), second);
  EXPECT_EQ(mixer.fadingMusic(), first);
  Frames(1);
  EXPECT_NEAR(mixer.fadingMusicVolume(), 0.75f, 1e-4f);
  EXPECT_NEAR(mixer.musicVolume(), 0.25f, 1e-4f);
  Frames(3);
  EXPECT_EQ(mixer.fadingMusic(), nullptr);
  EXPECT_FLOAT_EQ(mixer.musicVolume(), 1);

  mixer.SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(mixer.musicVolume(), 0.5f);
  mixer.StopMusic(0);
  EXPECT_FALSE(mixer.musicPlaying());
  EXPECT_EQ(mixer.music(), nullptr);
  EXPECT_EQ(mixer.fadingMusic(), nullptr);

  // A track that does not loop ends with its clip.
  mixer.PlayMusic(second, 0, false);
  Frames(5);
  EXPECT_FALSE(mixer.musicPlaying());
}

// With a device (SDL's dummy driver), the mixer channels follow the logic.
TEST_F(AudioTest, DeviceChannelsFollowTheSources) {
  AudioSystem::SetWantDevice(true);
  AudioSystem& mixer = AudioSystem::Get();
  if (!mixer.hasDevice()) GTEST_SKIP() << "no audio driver at all";
  AudioSource* key = Source("music/Key_01");
  key->SetVolume(0.5f);
  key->Play();
  ASSERT_GE(key->channel(), 2);  // the music keeps the first two
  EXPECT_EQ(Mix_Playing(key->channel()), 1);
  EXPECT_EQ(Mix_Volume(key->channel(), -1), MIX_MAX_VOLUME / 2);
  mixer.SetVolume(0.5f);
  EXPECT_EQ(Mix_Volume(key->channel(), -1), MIX_MAX_VOLUME / 4);
  key->SetMute(true);
  EXPECT_EQ(Mix_Volume(key->channel(), -1), 0);
  key->Pause();
  EXPECT_EQ(Mix_Paused(key->channel()), 1);
  key->UnPause();
  key->Stop();
  EXPECT_EQ(Mix_Playing(key->channel()), 0);

  mixer.PlayMusic(AudioClip::Load("music/coin_get"), 0);
  EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 1);
}

}  // namespace
