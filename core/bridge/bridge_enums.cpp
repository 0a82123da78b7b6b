#include "core/bridge/bridge_enums.h"

#include <array>

std::string ToString(eEntranceType value) {
  static constexpr std::array<const char*, 6> names = {
      "add_strength_ads", "skip_ads", "get_mannet_ads", "pause_return_home", "add_strength_close", "go_next_level"};
  auto i = static_cast<std::size_t>(value);
  return i < names.size() ? names[i] : std::to_string(static_cast<int>(value));
}

std::string ToString(APIstatEvent value) {
  static constexpr std::array<const char*, 10> names = {
      "start_time",     "show_gameloading_page", "show_home_page",   "click_startGame",  "show_game_start",
      "show_game_success", "show_fail_page",     "click_fali_revive", "show_selectLevel", "show_shop"};
  auto i = static_cast<std::size_t>(value);
  return i < names.size() ? names[i] : std::to_string(static_cast<int>(value));
}
