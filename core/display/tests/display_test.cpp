/*
 * Checks the display helpers against worked values, mostly as tables of cases. The settings tests
 * share a fixture that points storage at a temporary folder and resets the engine's global state,
 * because GameSettings keeps its data in statics that outlive a test. Screen changes are observed
 * as pending requests, and a test plays the driver by taking the request and setting the new size
 * itself. The other tests pass their inputs directly and need no fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/display/detect_render_quality.h"
#include "core/display/fps_counter.h"
#include "core/display/game_settings.h"
#include "core/display/gc_tools.h"
#include "core/display/tag_manager.h"
#include "engine/device/paths.h"
#include "engine/device/quality_settings.h"
#include "engine/device/screen.h"
#include "engine/device/system_info.h"
#include "engine/log/log_store.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;
using Framework::DetectRenderQuality;
using Framework::enGameRenderQuality;
using Framework::GameSettings;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test its own folder and known screen, memory and log state, and undoes the engine
// overrides afterwards.
class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/redblue-display-XXXXXX";
    root = mkdtemp(pattern);
    // The path is switched before the reset, so a settings instance created after it cannot see
    // the old path.
    engine::Paths::SetWritablePath(root);
    engine::Settings::ResetInstance();
    engine::Screen::Reset();
    engine::QualitySettings::Reset();
    // Zero marks the native size as not measured. Without this, InitResolution would keep the size
    // found by an earlier test.
    GameSettings::DefaultScreenWidth = 0;
    GameSettings::DefaultScreenHeight = 0;
    GameSettings::MaxShadowQuality = enGameRenderQuality::eHigh;
    // 4096 MB puts the device at eHigh unless a test chooses another size.
    SetMemory(4096);
    engine::LogStore::Instance().ClearRecent();
  }
  void TearDown() override {
    engine::Settings::ResetInstance();
    engine::Paths::Reset();
    engine::Screen::Reset();
    engine::QualitySettings::Reset();
    engine::SystemInfo::Reset();
    // The folder goes last, after the settings instance and the path override have been reset.
    fs::remove_all(root);
  }
  // Replaces the whole set of facts, so the model and graphics name are fixed along with the
  // memory size.
  static void SetMemory(int mb) {
    engine::SystemFacts facts;
    facts.systemMemorySize = mb;
    facts.deviceModel = "Linux PC";
    facts.graphicsDeviceName = "Software Renderer";
    engine::SystemInfo::SetFactsForTesting(facts);
  }
  // SetHDMode reports a resolution change at error severity, so these lines show whether a change
  // was requested.
  static std::vector<std::string> Errors() {
    std::vector<std::string> lines;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == engine::LogSeverity::Error) lines.push_back(e.message);
    return lines;
  }
  fs::path root;
};

TEST_F(GameSettingsTest, TheDeviceLevelFollowsTheMemorySize) {
  struct Case {
    int mb;
    enGameRenderQuality level;
  };
  // The cases sit on both sides of each limit: 1024 against 1025, and 2048 against 2049.
  for (const Case& c : std::vector<Case>{{512, enGameRenderQuality::eLow},
                                         {1024, enGameRenderQuality::eLow},
                                         {1025, enGameRenderQuality::eMedium},
                                         {2048, enGameRenderQuality::eMedium},
                                         {2049, enGameRenderQuality::eHigh}}) {
    SCOPED_TRACE(c.mb);
    SetMemory(c.mb);
    // Init can be repeated here because it stores no quality keys, so each pass falls back to the
    // device level again.
    GameSettings::Init();
    EXPECT_EQ(GameSettings::DeviceLevel, c.level);
    // Without stored choices both qualities follow the device.
    EXPECT_EQ(GameSettings::RenderQuality, c.level);
    EXPECT_EQ(GameSettings::ParticleQuality, c.level);
    const bool low = c.level == enGameRenderQuality::eLow;
    EXPECT_EQ(engine::QualitySettings::SkinWeights(), low ? 1 : 2);
    // The code asks for preset 5; the expected value is the last preset when the engine has fewer
    // names than that.
    EXPECT_EQ(engine::QualitySettings::QualityLevel(),
              low ? 0 : std::min<int>(5, static_cast<int>(engine::QualitySettings::Names().size()) - 1));
    EXPECT_EQ(engine::QualitySettings::VSyncCount(), 0);
  }
}

TEST_F(GameSettingsTest, StoredQualitiesAreClamped) {
  // 7 is clamped to 2, and the particle quality follows the clamped render quality because it has
  // no key yet.
  engine::Settings::Instance().SetInt(GameSettings::str_renderQuality, 7);
  GameSettings::Init();
  EXPECT_EQ(GameSettings::RenderQuality, enGameRenderQuality::eLow);
  EXPECT_EQ(GameSettings::ParticleQuality, enGameRenderQuality::eLow);
  // A negative value is clamped to 0, which is eHigh. The stored render quality is still 7, so
  // this result comes from the particle key itself.
  engine::Settings::Instance().SetInt(GameSettings::str_particleQuality, -4);
  GameSettings::Init();
  EXPECT_EQ(GameSettings::ParticleQuality, enGameRenderQuality::eHigh);
}

TEST_F(GameSettingsTest, HdModeChoosesNativeOrReducedResolution) {
  struct Case {
    int width, height;
    int storedHd;  // -1: no stored key
    bool hd;
    std::optional<engine::ResolutionRequest> request;
  };
  // Portrait and landscape give the same request because the sides are sorted. 1334x700 reaches
  // the width limit, but its reduced size is 1334x700 again, so nothing is requested. With HD mode
  // stored as off, 1280x720 is scaled up: 720 * 1334 / 1280 is 750.375, cut to 750.
  const std::vector<Case> cases = {
      {2340, 1080, -1, false, engine::ResolutionRequest{1334, 615, true}},
      {1080, 2340, -1, false, engine::ResolutionRequest{1334, 615, true}},
      {1280, 720, -1, true, std::nullopt},
      {1334, 700, -1, false, std::nullopt},  // already the reduced size
      {2340, 1080, 1, true, std::nullopt},
      {1280, 720, 0, false, engine::ResolutionRequest{1334, 750, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " stored " << c.storedHd);
    // Removes the key stored by the previous case, so that -1 really means no stored choice.
    engine::Settings::Instance().DeleteAll();
    if (c.storedHd >= 0) engine::Settings::Instance().SetInt(GameSettings::GameSettingEnableHDMode, c.storedHd);
    engine::Screen::Reset();
    engine::Screen::SetSize(c.width, c.height, true);
    // Each case has another screen, so the native size must be measured anew.
    GameSettings::DefaultScreenWidth = GameSettings::DefaultScreenHeight = 0;
    engine::LogStore::Instance().ClearRecent();

    GameSettings::RefreshResolution();
    EXPECT_EQ(GameSettings::EnableHDMode(), c.hd);
    // Comparing optionals also covers the cases without a request, where both sides must be empty.
    EXPECT_EQ(engine::Screen::PendingResolution(), c.request);
    if (c.request) {
      EXPECT_THAT(Errors(), ElementsAre("分辨率:" + std::to_string(c.request->width) + " x " +
                                        std::to_string(c.request->height)));
    } else {
      EXPECT_THAT(Errors(), IsEmpty());
    }
  }
}

TEST_F(GameSettingsTest, TheNativeSizeIsMeasuredOnce) {
  engine::Screen::SetSize(2340, 1080, true);
  GameSettings::RefreshResolution();
  // The driver applies the reduced size; HD mode on again restores the native one.
  engine::Screen::TakeResolutionRequest();
  // From here on the screen reports the reduced size, so a second measurement would give 1334x615
  // instead of the native sides expected below.
  engine::Screen::SetSize(1334, 615, true);
  GameSettings::SetHDMode(true);
  EXPECT_EQ(engine::Screen::PendingResolution(), (engine::ResolutionRequest{2340, 1080, true}));
  // Both answers stay true on the reduced screen because they are judged by the native size.
  EXPECT_TRUE(GameSettings::SupportHDMode());
  EXPECT_TRUE(GameSettings::ShouldReduceResolution());
}

TEST_F(GameSettingsTest, SaveStoresTheChoicesAndAppliesAChangedHdMode) {
  engine::Screen::SetSize(2340, 1080, true);
  // With no stored choice, this wide screen starts with HD mode off and a reduced size requested.
  GameSettings::Init();
  engine::Screen::TakeResolutionRequest();
  engine::Screen::SetSize(1334, 615, true);
  // 9 is clamped to 2, the value expected in the file below.
  GameSettings::SetModelLOD(9);
  GameSettings::SetParticleLOD(1);
  // Changes the flag alone. The resolution follows in Save, which finds no stored HD value, reads
  // it as off and sees the difference.
  GameSettings::SetEnableHDMode(true);
  GameSettings::Save();

  EXPECT_EQ(engine::Screen::PendingResolution(), (engine::ResolutionRequest{2340, 1080, true}));
  // What a later run reads from the same file.
  auto reopened = engine::Settings::Open(engine::Settings::Instance().FilePath());
  // Reading through a second instance shows that Save wrote the file and did not just update
  // memory.
  EXPECT_EQ(reopened->GetInt(GameSettings::str_renderQuality), 2);
  EXPECT_EQ(reopened->GetInt(GameSettings::str_particleQuality), 1);
  EXPECT_EQ(reopened->GetInt(GameSettings::GameSettingEnableHDMode), 1);
}

TEST_F(GameSettingsTest, DerivedQualities) {
  GameSettings::MaxShadowQuality = enGameRenderQuality::eMedium;
  GameSettings::RenderQuality = enGameRenderQuality::eLow;
  // The worse level wins in both directions: low beats a medium limit here, and the medium limit
  // beats high below.
  EXPECT_EQ(GameSettings::ShadowQuality(), enGameRenderQuality::eLow);
  GameSettings::RenderQuality = enGameRenderQuality::eHigh;
  EXPECT_EQ(GameSettings::ShadowQuality(), enGameRenderQuality::eMedium);
  EXPECT_TRUE(GameSettings::IsHighQuality());

  GameSettings::DeviceLevel = enGameRenderQuality::eMedium;
  // Exactly the smallest size allowed; one pixel less on the long side fails below.
  engine::Screen::SetSize(960, 540, true);
  EXPECT_TRUE(GameSettings::supportOutline());
  EXPECT_TRUE(GameSettings::AllowRadialBlur());
  engine::Screen::SetSize(959, 540, true);
  EXPECT_FALSE(GameSettings::supportOutline());
  GameSettings::DeviceLevel = enGameRenderQuality::eLow;
  // The screen is large enough, so the refusal can come only from the low device level.
  engine::Screen::SetSize(2340, 1080, true);
  EXPECT_FALSE(GameSettings::supportOutline());
  EXPECT_FALSE(GameSettings::AllowRadialBlur());
}

TEST(DetectRenderQualityTest, GraphicsNamesAsDevicesReportThem) {
  struct Case {
    const char* gpu;
    int quality;
  };
  // The names exercise different paths. "544MP" and "544 MP2" carry the core mark attached and
  // separate, while plain "544" has none and rates lower. "Mali-G72" yields no number that the
  // Mali check can read and falls through to 2, as does "Adreno (TM)" in its own check. The empty
  // name and "llvmpipe" match no family.
  const std::vector<Case> cases = {
      {"Adreno (TM) 330", 0},    {"Adreno (TM) 320", 1},      {"Adreno (TM) 306", 2},
      {"Adreno (TM) 418", 1},    {"Adreno (TM) 540", 0},      {"Adreno (TM)", 2},
      {"Mali-T628", 0},          {"Mali-T624", 1},            {"Mali-450 MP", 1},
      {"Mali-400 MP", 2},        {"ARM Mali-T760 MP8", 0},    {"Mali-G72", 2},
      {"PowerVR SGX 544MP", 1},  {"PowerVR SGX 544", 2},      {"PowerVR SGX 544 MP2", 1},
      {"PowerVR SGX 540", 2},    {"PowerVR SGX 554", 1},      {"PowerVR Rogue G6200", 0},
      {"PowerVR G6430", 0},      {"PowerVR GE8320", 0},       {"PowerVR G6110", 1},
      {"NVIDIA Tegra 3", 1},     {"NVIDIA Tegra", 1},         {"NVIDIA Tegra 4", 0},
      {"NVIDIA Tegra 2", 2},     {"NVIDIA Tegra K1", 0},      {"Vivante GC1000", 2},
      {"", 2},                   {"llvmpipe (LLVM 15.0.6, 256 bits)", 2},
  };
  // 3000 MB is above the memory limit, so the name alone decides.
  for (const auto& c : cases) EXPECT_EQ(DetectRenderQuality::checkGPU_Android(c.gpu, 3000), c.quality) << c.gpu;
  EXPECT_EQ(DetectRenderQuality::checkGPU_Android("Adreno (TM) 330", 1499), 2);
  // The limit itself is accepted: 1500 MB reaches the Adreno check, while 1499 does not.
  EXPECT_EQ(DetectRenderQuality::checkGPU_Android("Adreno (TM) 330", 1500), 0);
}

TEST(DetectRenderQualityTest, SomeDeviceModelsOverrideTheGraphicsCheck) {
  struct Case {
    const char* model;
    int in, out;
  };
  // Listed models start from a rating unlike the expected one, so a missed match would show. The
  // unlisted "Pixel 7" must keep its rating.
  for (const Case& c : std::vector<Case>{{"Xiaomi MI 3", 2, 0},
                                         {"samsung GT-S7568I", 0, 2},
                                         {"Xiaomi 2013022", 0, 1},
                                         {"Xiaomi HM 1SC", 0, 2},
                                         {"Pixel 7", 1, 1}}) {
    int q = c.in;
    DetectRenderQuality::checkDevice_Android(q, c.model);
    EXPECT_EQ(q, c.out) << c.model;
  }
  // Starts at a nonzero value to show that a failed parse resets it to 0.
  int val = 7;
  EXPECT_FALSE(DetectRenderQuality::TryGetInt(val, "12a"));
  EXPECT_EQ(val, 0);
  EXPECT_TRUE(DetectRenderQuality::TryGetInt(val, "544"));
  EXPECT_EQ(val, 544);
}

TEST(FpsCounterTest, CountsFramesPerMeasuringPeriod) {
  // Time starts at 0, so the period ends at 0.5. The updates are 0.017 apart: the 29th, at 0.493,
  // is still inside, and the 30th, at 0.51, is past the end, giving 30 / 0.5 = 60.
  Framework::EFPSCounter counter(0.5f, 0.0f);
  // 30 frames, the last one ending the period.
  for (int k = 1; k <= 30; ++k) counter.Update(k * 0.51f / 30.0f);
  EXPECT_EQ(counter.currentFPS, 60);
  EXPECT_EQ(counter.FPSAccumulator, 0);
  // The next end is 0.5 + 0.5, not 0.51 + 0.5.
  EXPECT_FLOAT_EQ(counter.FPSNextPeriod, 1.0f);
  EXPECT_NEAR(counter.deltaTime, 17.0f, 0.01f);
  // Nothing changes until the next period ends.
  counter.Update(0.6f);
  EXPECT_EQ(counter.currentFPS, 60);
  EXPECT_EQ(counter.FPSAccumulator, 1);
}

TEST(GcToolsTest, HeapSizesAreWholeMiB) {
  // One byte short of 3 MiB is cut down to 2, not rounded.
  EXPECT_EQ(Framework::IGCTools::BytesToMiB(3 * 1048576 - 1), 2);
  EXPECT_EQ(Framework::IGCTools::BytesToMiB(3 * 1048576), 3);
  Framework::GCKorbit korbit;
  Framework::GCProfiler profiler;
  // Both bind and answer; the figures themselves depend on the allocator in use.
  EXPECT_GE(korbit.used_size(), 0);
  EXPECT_GE(korbit.heap_size(), 0);
  EXPECT_GE(profiler.used_size(), 0);
  EXPECT_GE(profiler.heap_size(), 0);
}

TEST(TagManagerTest, LayerNumbersFollowTheTable) {
  EXPECT_EQ(TagManager::Layer::NameToLayer(TagManager::Layer::Hide), 9);
  EXPECT_EQ(TagManager::Layer::NameToLayer("UI"), 5);
  // Three layers have empty names, yet an empty name must not find the first of them.
  EXPECT_EQ(TagManager::Layer::NameToLayer(""), -1);
  EXPECT_STREQ(TagManager::Layer::LayerToName(2), "Ignore Raycast");
  // 12 is the first number past the table's end.
  EXPECT_STREQ(TagManager::Layer::LayerToName(12), "");
}

}  // namespace
