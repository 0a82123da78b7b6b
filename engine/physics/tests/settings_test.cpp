// The project physics file: what it holds, and how a bad one is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/physics/physics_settings.h"

namespace {

using engine::PhysicsSettings;

// Builds a JSON array of 32 strings of 32 ones, where all layers collide. A flipRow from 0 to 31
// changes a single cell, to '0' or to bad, and then needs a flipCol in the same range. As the
// mirrored cell stays '1', the result is not symmetric.
std::string Rows(int flipRow = -1, int flipCol = -1, char bad = 0) {
  std::string out = "[";
  for (int i = 0; i < 32; ++i) {
    std::string row(32, '1');
    if (i == flipRow) row[flipCol] = bad ? bad : '0';
    out += (i ? ",\"" : "\"") + row + "\"";
  }
  return out + "]";
}

TEST(PhysicsSettingsFile, ProjectFileReadsWithItsGravityAndASymmetricMatrix) {
  const auto file = std::filesystem::path(REDBLUE_SOURCE_DIR) / "assets/resources/ProjectSettings/Physics.json";
  // The height is v² / (2g), so the check below accepts a gravity.y from about -97.0 to -99.4.
  const PhysicsSettings s = PhysicsSettings::LoadFile(file);
  // A body thrown up at 800 px/s under gravity scale 20 rises about 160 px.
  EXPECT_NEAR(800.0f * 800.0f / (2 * -s.gravity.y * 20), 163, 2);
  EXPECT_EQ(s.NameToLayer("Default"), 0);
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) EXPECT_EQ(s.LayersCollide(i, j), s.LayersCollide(j, i));
}

TEST(PhysicsSettingsFile, ReadsLayersAndMatrix) {
  std::string matrix = Rows();
  // A row takes 35 characters: 32 digits, two quotes and a comma. Row 8 thus opens at 1 + 8 * 35 =
  // 281, and one more for the quote plus 16 gives index 298. Both mirrored cells are cleared,
  // since a one-sided change is refused.
  matrix[1 + 8 * 35 + 1 + 16] = '0';   // row 8, column 16
  matrix[1 + 16 * 35 + 1 + 8] = '0';   // row 16, column 8
  const auto s = PhysicsSettings::Parse(
      R"({"gravity":[1,-2],"queriesHitTriggers":false,"layers":{"3":"Water","16":"Ground"},"collisionMatrix":)" +
          matrix + "}",
      "p.json");
  EXPECT_EQ(s.gravity.x, 1);
  EXPECT_EQ(s.gravity.y, -2);
  EXPECT_FALSE(s.queriesHitTriggers);
  EXPECT_EQ(s.NameToLayer("Water"), 3);
  EXPECT_EQ(s.NameToLayer("Default"), -1) << "the file's layer list replaces the default one";
  EXPECT_FALSE(s.LayersCollide(8, 16));
  EXPECT_FALSE(s.LayersCollide(16, 8));
  // A neighbouring cell still collides, so the zero was read at the right column.
  EXPECT_TRUE(s.LayersCollide(8, 15));
}

TEST(PhysicsSettingsFile, BadFilesNameTheFileAndTheFault) {
  // Some rows are valid JSON with unusable values: 1e300 is too large for a float, and layer 32 is
  // one past the last. The misspelt "gravty" shows that an unknown key is an error and isn't
  // skipped.
  struct Case {
    std::string json;
    const char* message;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "expected an object"},
      {R"({"gravity":[0]})", "\"gravity\" must be two numbers"},
      {R"({"gravity":[0,1e300]})", "\"gravity\" must be two numbers"},
      {R"({"layers":{"32":"X"}})", "not a number from 0 to 31"},
      {R"({"layers":{"x1":"X"}})", "not a number from 0 to 31"},
      {R"({"layers":{"1":"A","2":"A"}})", "used twice"},
      {R"({"layers":{"1":""}})", "non-empty name"},
      {R"({"collisionMatrix":["1"]})", "must have 32 rows"},
      {R"({"collisionMatrix":)" + Rows(3, 5) + "}", "not symmetric at layers 3 and 5"},
      {R"({"collisionMatrix":)" + Rows(3, 5, 'x') + "}", "row 3 has 'x'"},
      {R"({"gravty":[0,1]})", "unknown key \"gravty\""},
  };
  for (const auto& c : cases) {
    try {
      PhysicsSettings::Parse(c.json, "Physics.json");
      // Reached only when Parse returns, that is, when the bad text was accepted.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // Finding the prefix at position 0 means that the message starts with the file name handed
      // to Parse.
      EXPECT_EQ(what.rfind("Physics.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  EXPECT_THROW(PhysicsSettings::LoadFile("/nonexistent/Physics.json"), std::runtime_error);
}

}  // namespace
