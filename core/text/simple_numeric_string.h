#pragma once
// GameLogic::SimpleNumericString: decimal texts of small numbers, cached so that frequent
// counters do not format again.

#include <array>
#include <string>

namespace GameLogic {

class SimpleNumericString {
 public:
  static constexpr int kCached = 240;

  // The decimal text of InValue; 0 .. 239 come from the cache, filled on the first call.
  // Texts this short never allocate, so a copy costs nothing.
  static std::string GetNumeric(int InValue);

  static bool bIsInitialized;
  static std::array<std::string, kCached> RawString;
};

}  // namespace GameLogic
