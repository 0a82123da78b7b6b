#pragma once
// The game's sound effects, each on a channel of its own, and the clip name of each.

#include <array>
#include <optional>
#include <string_view>

enum class AudioTones {
  default_jump_01 = 0,
  default_jump_02 = 1,
  water = 2,
  death_male = 3,
  death_female = 4,
  block_stick = 5,
  switch_mp3 = 6,
  block = 7,
  btn_click = 8,
  Dead = 9,
  Key_01 = 10,
  Key_02 = 11,
  victory = 12,
  Door = 13,
  coin_get = 14,
};

inline constexpr int kAudioTonesCount = 15;

// The clip names under "music/", one constant per effect (named after it).
struct AudioTonesPath {
  static constexpr char default_jump_01[] = "default_jump_01";
  static constexpr char default_jump_02[] = "default_jump_02";
  static constexpr char water[] = "water";
  static constexpr char death_male[] = "death_male";
  static constexpr char death_female[] = "death_female";
  static constexpr char block_stick[] = "block_stick";
  static constexpr char switch_mp3[] = "switch";
  static constexpr char block[] = "block";
  static constexpr char btn_click[] = "btn_click";
  static constexpr char Dead[] = "Dead";
  static constexpr char Key_01[] = "Key_01";
  static constexpr char Key_02[] = "Key_02";
  static constexpr char victory[] = "victory";
  static constexpr char Door[] = "Door";
  static constexpr char coin_get[] = "coin_get";

  // The constant of the effect's own name; none for a value outside the table.
  static std::optional<std::string_view> Of(AudioTones tone) {
    static constexpr std::array<const char*, kAudioTonesCount> names = {
        default_jump_01, default_jump_02, water, death_male, death_female, block_stick, switch_mp3, block,
        btn_click,       Dead,            Key_01, Key_02,    victory,      Door,        coin_get};
    const int i = static_cast<int>(tone);
    if (i < 0 || i >= kAudioTonesCount) return std::nullopt;
    return std::string_view(names[static_cast<std::size_t>(i)]);
  }
};
