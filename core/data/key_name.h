/*
 * Gathers the texts by which separate parts of the game refer to the same setting, message, map
 * point or template, so that both sides use one constant. Point names and template paths are
 * separate constants, linked only by similar identifiers; nothing here maps one to the other.
 * Several identifiers differ from the text they hold, so compare values, not names, when matching
 * stored data or map objects. Changing a stored key's text makes values saved under the old text
 * unreachable. Static constexpr members are implicitly inline, so the header can be included
 * widely without a separate definition.
 */
#pragma once
// KeyName: the game's string constants: stored-setting keys, character name parts, message
// names of the EventDispatcher bus, level point names, component template paths and reward
// names. Arrays rather than std::string so they are usable in any static initialiser and
// convert to both const char* and std::string.

struct KeyName {
  // The struct is only a scope for constants, so creating an object of it is ruled out.
  KeyName() = delete;

  // Stored keys.
  static constexpr char GameLevel[] = "GameLevel";
  static constexpr char GoldNumber[] = "GoldNumber";
  // PlayerDataManger::Strength reads this key and lowers a stored value above 99 to 99.
  static constexpr char strengthNumber[] = "strengthNumber";
  // PlayerDataManger reads a stored 0 under this key as level 1 and writes the 1 back.
  static constexpr char NowUseLevel[] = "NowUseLevel";
  static constexpr char musicOn[] = "musicOn";
  static constexpr char soundOn[] = "soundOn";

  // Character name parts, matched as substrings of object names.
  static constexpr char PlayerRed[] = "Player_Red";
  // Matching is by substring, so a longer object name that contains this text matches as well.
  static constexpr char PlayerBlue[] = "Player_Blue";

  // Message names.
  static constexpr char AddMagnetTime[] = "AddMagnetTime";
  static constexpr char GameRestart[] = "GameRestart";
  // The spelling is part of the message text, so senders and listeners have to agree on it
  // exactly.
  static constexpr char VedioSkipLevel[] = "VedioSkipLevel";
  static constexpr char LevelSucc[] = "LevelSucc";
  static constexpr char KeyRestore[] = "KeyRestore";
  // Sent by PlayerDataManger::SetGameLevel after the level is stored, with the stored number as
  // its payload.
  static constexpr char LevelChange[] = "LevelChange";
  // Separate from LevelChange: this one follows a write to NowUseLevel, not to GameLevel.
  static constexpr char NowUseLevelChange[] = "NowUseLevelChange";
  static constexpr char CleanComponent[] = "CleanComponent";
  static constexpr char PlayerJump[] = "PlayerJump";
  static constexpr char MapScale[] = "MapScale";
  static constexpr char PlayerMove[] = "PlayerMove";
  static constexpr char PlayerMoveStope[] = "PlayerMoveStope";
  static constexpr char PlayerChange[] = "PlayerChange";
  static constexpr char PlayEnterDoor[] = "PlayEnterDoor";
  // Sent after each SetGoldNumber, even when the new amount equals the old one.
  static constexpr char GoldChange[] = "GoldChange";
  // Carries the value as stored by SetStrength, before the cap that Strength applies on reading.
  static constexpr char StrengthChange[] = "StrengthChange";
  static constexpr char GetMagnet[] = "GetMagnet";
  static constexpr char GetKey[] = "GetKey";

  // Level point names: children of a level map's "keyPoint" object.
  static constexpr char StartPoint_redMan[] = "StartPoint_redMan";
  // PlayerDataManger::getPlayer looks up this point and takes its first child as the blue player.
  static constexpr char StartPoint_blueMan[] = "StartPoint_blueMan";
  static constexpr char Door_blueMan[] = "Door_blueMan";
  static constexpr char Door_redMan[] = "Door_redMan";
  // The identifier says controlStick but the text says Switch; the same holds for numbers 2 to 4.
  // Search maps for the text.
  static constexpr char Elevator_controlStick_1[] = "Elevator_Switch_1";
  static constexpr char Elevator_controlStick_2[] = "Elevator_Switch_2";
  static constexpr char Elevator_controlStick_3[] = "Elevator_Switch_3";
  static constexpr char Elevator_controlStick_4[] = "Elevator_Switch_4";
  static constexpr char Elevator_startPoint_1[] = "Elevator_startPoint_1";
  static constexpr char Elevator_startPoint_2[] = "Elevator_startPoint_2";
  static constexpr char Elevator_startPoint_3[] = "Elevator_startPoint_3";
  static constexpr char Elevator_startPoint_4[] = "Elevator_startPoint_4";
  // The four overPoint names have no template path among the constants below, unlike the elevator
  // start points.
  static constexpr char Elevator_overPoint_1[] = "Elevator_overPoint_1";
  static constexpr char Elevator_overPoint_2[] = "Elevator_overPoint_2";
  static constexpr char Elevator_overPoint_3[] = "Elevator_overPoint_3";
  static constexpr char Elevator_overPoint_4[] = "Elevator_overPoint_4";
  // The three river names differ by colour, while a single water template path is defined below.
  static constexpr char river_red[] = "river_red";
  static constexpr char river_blue[] = "river_blue";
  static constexpr char river_black[] = "river_black";
  static constexpr char Block_Stick_left_1[] = "Block_Stick_left_1";
  static constexpr char Block_Stick_left_2[] = "Block_Stick_left_2";
  static constexpr char Block_Stick_left_3[] = "Block_Stick_left_3";
  static constexpr char Block_Stick_left_4[] = "Block_Stick_left_4";
  static constexpr char Block_Stick_right_1[] = "Block_Stick_right_1";
  static constexpr char Block_Stick_right_2[] = "Block_Stick_right_2";
  static constexpr char Block_Stick_right_3[] = "Block_Stick_right_3";
  static constexpr char Block_Stick_right_4[] = "Block_Stick_right_4";
  static constexpr char Block_startPoint_1[] = "Block_startPoint_1";
  static constexpr char Block_startPoint_2[] = "Block_startPoint_2";
  static constexpr char Block_startPoint_3[] = "Block_startPoint_3";
  static constexpr char Block_startPoint_4[] = "Block_startPoint_4";
  static constexpr char Block_overPoint_1[] = "Block_overPoint_1";
  static constexpr char Block_overPoint_2[] = "Block_overPoint_2";
  static constexpr char Block_overPoint_3[] = "Block_overPoint_3";
  static constexpr char Block_overPoint_4[] = "Block_overPoint_4";
  // Identifier and text differ here: the map object is called PullyPoint.
  static constexpr char Wheel_Point[] = "PullyPoint";
  static constexpr char StonePoint[] = "StonePoint";
  static constexpr char MagnetPoint[] = "MagnetPoint";
  static constexpr char RedKeyPoint[] = "RedKeyPoint";
  static constexpr char BlueKeyPoint[] = "BlueKeyPoint";
  // The text has a capital C, unlike the identifier, which matters in a case-sensitive comparison.
  static constexpr char coin[] = "Coin";

  // Built-in template paths of the components placed on those points.
  static constexpr char StartPoint_redMan_path[] = "Player/Player_Red";
  // The path contains the PlayerBlue text, so the two have to be kept in step if either is
  // renamed.
  static constexpr char StartPoint_blueMan_path[] = "Player/Player_Blue";
  static constexpr char Door_blueMan_path[] = "ComponentPrefb/Door_BlueItem";
  static constexpr char Door_redMan_path[] = "ComponentPrefb/Door_RedItem";
  // All four control sticks hold the same path in separate constants, so an edit to one leaves the
  // other three as they were.
  static constexpr char Elevator_controlStick_1_path[] = "ComponentPrefb/Elevator_controlStick";
  static constexpr char Elevator_controlStick_2_path[] = "ComponentPrefb/Elevator_controlStick";
  static constexpr char Elevator_controlStick_3_path[] = "ComponentPrefb/Elevator_controlStick";
  static constexpr char Elevator_controlStick_4_path[] = "ComponentPrefb/Elevator_controlStick";
  static constexpr char Elevator_startPoint_1_path[] = "ComponentPrefb/Elevator_startPoint";
  static constexpr char Elevator_startPoint_2_path[] = "ComponentPrefb/Elevator_startPoint";
  static constexpr char Elevator_startPoint_3_path[] = "ComponentPrefb/Elevator_startPoint";
  static constexpr char Elevator_startPoint_4_path[] = "ComponentPrefb/Elevator_startPoint";
  static constexpr char river_water_Path[] = "ComponentPrefb/WaterComponent";
  // The first left stick has no number in its identifier, while the others run from 2 to 4; all
  // four hold one path.
  static constexpr char Block_Stick_left_Path[] = "ComponentPrefb/Kaiguan_L";
  static constexpr char Block_Stick_left_2_Path[] = "ComponentPrefb/Kaiguan_L";
  static constexpr char Block_Stick_left_3_Path[] = "ComponentPrefb/Kaiguan_L";
  static constexpr char Block_Stick_left_4_Path[] = "ComponentPrefb/Kaiguan_L";
  // Same naming pattern as the left sticks, with the template that ends in R.
  static constexpr char Block_Stick_right_Path[] = "ComponentPrefb/Kaiguan_R";
  static constexpr char Block_Stick_right_2_Path[] = "ComponentPrefb/Kaiguan_R";
  static constexpr char Block_Stick_right_3_Path[] = "ComponentPrefb/Kaiguan_R";
  static constexpr char Block_Stick_right_4_Path[] = "ComponentPrefb/Kaiguan_R";
  static constexpr char Block_1_path[] = "ComponentPrefb/Block_startPoint";
  static constexpr char Block_2_path[] = "ComponentPrefb/Block_startPoint";
  static constexpr char Wheel_Path[] = "ComponentPrefb/Wheel";
  static constexpr char StonePoint_Path[] = "ComponentPrefb/Stone";
  static constexpr char MagnetPoint_Path[] = "ComponentPrefb/Magnet";
  // Red and blue keys share one template, so the path alone does not tell which key is meant.
  static constexpr char RedKeyPoint_Path[] = "ComponentPrefb/Key";
  static constexpr char BlueKeyPoint_Path[] = "ComponentPrefb/Key";
  // Lies under a different folder from the other component templates, and the spelling CointItem
  // is part of the path.
  static constexpr char coin_path[] = "RewardComponentPrefb/CointItem";

  // Reward names.
  static constexpr char pass_level_red_packet[] = "pass_level_bonus";
  static constexpr char pass_level_fruit[] = "pass_level_fruit";
  static constexpr char finished_level_gold_coin[] = "finished_level_gold_coin";
  static constexpr char pass_level_ticket[] = "pass_level_ticket";
  // Not to be confused with the text "pass_level_bonus", which belongs to pass_level_red_packet.
  static constexpr char finished_level_bonus[] = "finished_level_bonus";
};
