#pragma once
// The advertisement entrances and statistics events. The host receives each value's name
// as text.

#include <string>

enum class eEntranceType {
  add_strength_ads = 0,
  skip_ads = 1,
  get_mannet_ads = 2,
  pause_return_home = 3,
  add_strength_close = 4,
  go_next_level = 5,
};

enum class APIstatEvent {
  start_time = 0,
  show_gameloading_page = 1,
  show_home_page = 2,
  click_startGame = 3,
  show_game_start = 4,
  show_game_success = 5,
  show_fail_page = 6,
  click_fali_revive = 7,
  show_selectLevel = 8,
  show_shop = 9,
};

// The value's name ("add_strength_ads"); the number as text for a value without a name.
std::string ToString(eEntranceType value);
std::string ToString(APIstatEvent value);
