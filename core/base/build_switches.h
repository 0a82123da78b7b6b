#pragma once
// The switches the whole core reads: the debug flag and the two build switches. They sit
// this low so that the log and the host-bridge facades can read them without knowing the
// saved progress, which shows them under its own names (PlayerDataManger::isDebug ...).

namespace core {

struct BuildSwitches {
  // Debug flag; start-up overwrites it with the host's answer. Gates the game's Log.
  static inline bool isDebug = true;
  // Build switch: every host-bridge call answers with a fixed stub value.
  static inline bool VostraBuild = false;
  // Advertisement switch: off grants every advertisement reward at once.
  static inline bool useSuperSdk = true;
};

}  // namespace core
