// The include checker over a small tree with a known set of upward includes, its order
// file's errors, and the report's form.

#include <unistd.h>

#include "tools/layering/layering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using layering::Violation;
using testing::ElementsAre;
using testing::Field;

const fs::path kFixtures = REDBLUE_FIXTURES;

// The process id and the name keep the files of parallel runs and of different cases apart. The
// caller removes the file.
fs::path WriteOrder(const std::string& name, const std::string& text) {
  const fs::path p = fs::temp_directory_path() / ("redblue_layering_" + std::to_string(::getpid()) + "_" + name + ".txt");
  std::ofstream(p) << text;
  return p;
}

// Leaves the reason out of the match, so rewording a message does not break the list of expected
// findings.
auto At(const std::string& file, int line, const std::string& target) {
  return testing::AllOf(Field(&Violation::file, file), Field(&Violation::line, line),
                        Field(&Violation::target, target));
}

TEST(Layering, ReportsEveryUpwardIncludeAndNothingElse) {
  const auto found = layering::Check(kFixtures / "tree", kFixtures / "layers.txt");
  // ElementsAre demands these entries in this order and no others, so it also checks the sorting
  // and catches an allowed include that is wrongly reported.
  EXPECT_THAT(found, ElementsAre(
      At("high/h.h", 2, "low/util/tests/helper.h"),     // a helper outside tests/
      At("high/h.h", 3, "side/s.h"),                    // a sibling layer
      At("low/base/reaches_high.cpp", 2, "high/h.h"),   // an upper layer, odd spacing
      At("low/base/tests/base_test.cpp", 2, "low/util/b.h"),  // tests keep the order too
      At("low/base/tests/base_test.cpp", 3, "side/s.h"),
      At("low/base/up.h", 3, "low/util/b.h"),           // a later subfolder
      At("low/base/uses_helper.cpp", 1, "low/util/tests/helper.h"),
      At("low/extra/unordered.h", 0, ""),               // a folder the order lacks
      At("low/util/reaches_root.cpp", 1, "low/root.h")  // the top folder's own files
  )) << testing::PrintToString(found);
  for (const auto& v : found) EXPECT_FALSE(v.reason.empty()) << layering::Format(v);
}

TEST(Layering, ReportNamesFileLineAndTarget) {
  EXPECT_EQ(layering::Format({"low/base/up.h", 3, "low/util/b.h", "low/util comes after low/base"}),
            "low/base/up.h:3 -> low/util/b.h (low/util comes after low/base)");
}

// Each expected message starts with ":" because it is appended to the order file's path. The last
// case has no line number, since that fault is found after the whole file has been read.
TEST(Layering, BrokenOrderFilesNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"layer a\nlayer b a c\n", ":2: c is not a layer"},
      {"layer a\nlayer a\n", ":2: layer a is named twice"},
      {"layer a\norder a x y x\n", ":2: folder x is named twice"},
      {"layer a\nrank a x\n", ":2: unknown entry \"rank\""},
      {"layer\n", ":1: \"layer\" needs a folder name"},
      {"layer a\norder b x\n", ": order of b, which is not a layer"},
  };
  int i = 0;
  for (const Case& c : cases) {
    const fs::path order = WriteOrder("broken" + std::to_string(i++), c.text);
    try {
      layering::Check(kFixtures / "tree", order);
      // Reached when Check accepts the broken file. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const layering::OrderError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(order.string() + c.message)) << c.text;
    }
    fs::remove(order);
  }
  // An order file that cannot be opened raises the same exception type as a malformed one.
  EXPECT_THROW(layering::Check(kFixtures / "tree", kFixtures / "missing.txt"), layering::OrderError);
}

}  // namespace
