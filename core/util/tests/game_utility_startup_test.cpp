/*
 * Runs the game's start-up once against a fresh temporary folder, then checks the paths, the mode
 * flags, the main-thread test and the log file it leaves. The log store, the paths and GameUtility
 * keep state for the whole process, so the last lines reset them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "core/util/game_utility.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"

TEST(GameUtilityStartUp, SetsPathsFlagsTheMainThreadAndTheLogFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("redblue_startup_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::Paths::SetWritablePath(dir / "data");
  engine::LogStore::Instance().SetEchoToStderr(false);

  GameUtility::OnGameStartUp();
  EXPECT_EQ(GameUtility::WritablePath(), (dir / "data").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
  EXPECT_EQ(GameUtility::ReadonlyPath().back(), '/');
  EXPECT_TRUE(GameUtility::isDebugMode());
  EXPECT_FALSE(GameUtility::isEditorMode());
  EXPECT_TRUE(GameUtility::IsMainThread());
  // Starts as true, so the check below passes only if the second thread really stored false;
  // join() makes that write visible here.
  bool other = true;
  std::thread([&] { other = GameUtility::IsMainThread(); }).join();
  EXPECT_FALSE(other);

  engine::LogStore::Instance().Add(engine::LogSeverity::Info, "into the file");
  std::ifstream log(dir / "data" / GameUtility::kLogFileName);
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("into the file"), std::string::npos);

  engine::LogStore::Instance().OpenFile({});
  engine::Paths::Reset();
  GameUtility::ResetForTesting();
  std::filesystem::remove_all(dir);
}
