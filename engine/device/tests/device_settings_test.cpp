/*
 * Exercises the application switches, the screen and the quality settings through their public
 * static functions. Their state outlives a single test, so each test resets what it uses at the
 * start and again at the end to keep values from leaking into the next.
 */
#include <gtest/gtest.h>

#include "engine/device/application.h"
#include "engine/device/quality_settings.h"
#include "engine/device/screen.h"

namespace engine {
namespace {

TEST(Application, TargetFrameRateFallsBackToTheDriverDefault) {
  Application::Reset();
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  // The -1 and 0 rows take the default; 144 shows that 60 is a fallback and not a ceiling.
  const std::pair<int, int> cases[] = {{-1, 60}, {0, 60}, {30, 30}, {60, 60}, {144, 144}};
  for (auto [target, effective] : cases) {
    Application::SetTargetFrameRate(target);
    EXPECT_EQ(Application::EffectiveFrameRate(), effective) << target;
  }
  Application::Reset();
}

TEST(Application, QuitRequestAndFixedFacts) {
  Application::Reset();
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());

  EXPECT_FALSE(Application::IsEditor());
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Application::PlatformName(), "LinuxPlayer");

  // Fixing the answer makes the check independent of the network of the machine running the tests.
  Application::SetInternetReachabilityForTesting(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
  Application::Reset();
}

TEST(Screen, ResolutionRequestWaitsForTheDriver) {
  Screen::Reset();
  EXPECT_EQ(Screen::Width(), 1334);
  EXPECT_EQ(Screen::Height(), 750);
  EXPECT_FALSE(Screen::PendingResolution());

  Screen::SetResolution(0, 600, true);  // nonsense sizes are no request
  EXPECT_FALSE(Screen::PendingResolution());

  Screen::SetResolution(1334, 615, true);
  Screen::SetResolution(2340, 1080, true);  // the last request wins
  EXPECT_EQ(Screen::Width(), 1334);         // not applied yet
  EXPECT_EQ(Screen::PendingResolution(), (ResolutionRequest{2340, 1080, true}));
  // The take returns the request and empties the slot, which the second take confirms.
  EXPECT_EQ(Screen::TakeResolutionRequest(), (ResolutionRequest{2340, 1080, true}));
  EXPECT_FALSE(Screen::TakeResolutionRequest());

  // From here the test plays the driver and reports a size itself.
  Screen::SetSize(2340, 1080, true);
  EXPECT_EQ(Screen::Width(), 2340);
  EXPECT_TRUE(Screen::FullScreen());
  EXPECT_EQ(Screen::CurrentResolution().width, 2340);  // no display reported: the screen itself
  // A width other than the screen's 2340 proves that the display's mode now wins over the drawing
  // area.
  Screen::SetDisplayResolution({1920, 1080, 60});
  EXPECT_EQ(Screen::CurrentResolution(), (Resolution{1920, 1080, 60}));
  Screen::Reset();
}

TEST(QualitySettings, LevelsAreClampedToThePresets) {
  QualitySettings::Reset();
  // Stops the test at once on another preset count, since the cases below rely on 5 being the last
  // index.
  ASSERT_EQ(QualitySettings::Names().size(), 6u);
  const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {3, 3}, {-1, 0}, {9, 5}};
  for (auto [asked, got] : cases) {
    QualitySettings::SetQualityLevel(asked, true);
    EXPECT_EQ(QualitySettings::QualityLevel(), got) << asked;
  }
  // Zero lies on the lower edge of the allowed range and differs from the default of 1, so the
  // check shows that it is stored and not raised.
  QualitySettings::SetVSyncCount(0);
  EXPECT_EQ(QualitySettings::VSyncCount(), 0);
  QualitySettings::Reset();
}

}  // namespace
}  // namespace engine
