/*
 * Pairs each enum with an EnumNames specialization whose table holds the text of its enumerators,
 * which ToString returns. An enumerator added to an enum needs a row in its table too; without one
 * ToString gives the number, "10" for a value placed after show_shop.
 */
#pragma once
// The advertisement entrances and statistics events. The host receives each value's name
// as text.

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/enum_names.h"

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

// The specialization must be declared before code uses the table for this type, so it stands in
// the header next to the enum.
template <>
struct engine::EnumNames<eEntranceType> {
  static constexpr std::pair<eEntranceType, std::string_view> values[] = {
      {eEntranceType::add_strength_ads, "add_strength_ads"},     {eEntranceType::skip_ads, "skip_ads"},
      {eEntranceType::get_mannet_ads, "get_mannet_ads"},         {eEntranceType::pause_return_home, "pause_return_home"},
      {eEntranceType::add_strength_close, "add_strength_close"}, {eEntranceType::go_next_level, "go_next_level"}};
};

// The strings repeat the enumerators' spelling exactly, click_fali_revive included. As this text
// is what the host receives, respelling one changes the event it sees.
template <>
struct engine::EnumNames<APIstatEvent> {
  static constexpr std::pair<APIstatEvent, std::string_view> values[] = {
      {APIstatEvent::start_time, "start_time"},
      {APIstatEvent::show_gameloading_page, "show_gameloading_page"},
      {APIstatEvent::show_home_page, "show_home_page"},
      {APIstatEvent::click_startGame, "click_startGame"},
      {APIstatEvent::show_game_start, "show_game_start"},
      {APIstatEvent::show_game_success, "show_game_success"},
      {APIstatEvent::show_fail_page, "show_fail_page"},
      {APIstatEvent::click_fali_revive, "click_fali_revive"},
      {APIstatEvent::show_selectLevel, "show_selectLevel"},
      {APIstatEvent::show_shop, "show_shop"}};
};

// The value's name ("add_strength_ads"); the number as text for a value without a name.
std::string ToString(eEntranceType value);
std::string ToString(APIstatEvent value);
