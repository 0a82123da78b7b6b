/*
 * Keeps the names as inline constexpr arrays, so the calling and the answering side can share one
 * constant and one definition serves the whole program. Classes are looked up by this text, so a
 * name has to match the host's class exactly, package included.
 */
#pragma once
// The Java names of the host application's classes and callback interfaces: what the
// game's facades call and what the desktop host answers as.

namespace bridge::host_classes {

inline constexpr char kVostraTool[] = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraTool";
inline constexpr char kVostraBaseTool[] = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraBaseTool";
inline constexpr char kAndroidUtils[] = "com.game.gamelib.utils.AndroidUtils";
inline constexpr char kFileUtils[] = "com.game.gamelib.io.FileUtils";
inline constexpr char kPhotoScanner[] = "com.game.gamelib.Scanner.PhotoScanner";

// DesktopHost uses the listener names as parameter types when it registers methods, so changing
// one also changes a declared signature.
inline constexpr char kRewardAdCloseListener[] =
    "com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.RewardAdCloseListener";
inline constexpr char kAdCloseListener[] =
    "com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.AdCloseListener";
inline constexpr char kGetCashOutConfigListener[] =
    "com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.GetCashOutConfigListener";
inline constexpr char kGetCashOutRecordsListener[] =
    "com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.GetCashOutRecordsListener";
inline constexpr char kApplyCashOutListener[] =
    "com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.ApplyCashOutListener";
// The dollar sign is Java's binary form for a nested class: FeedbackListener is declared inside
// FeedbackManager.
inline constexpr char kFeedbackListener[] =
    "com.quarnwell.free.puzzle.multiplayer.base.netConfig.FeedbackManager$FeedbackListener";

// The host library's generic callbacks, by number of arguments.
inline constexpr char kIActionZero[] = "com.game.gamelib.event.IAction$Zero";
inline constexpr char kIActionOne[] = "com.game.gamelib.event.IAction$One";
inline constexpr char kIActionTwo[] = "com.game.gamelib.event.IAction$Two";
inline constexpr char kIActionThree[] = "com.game.gamelib.event.IAction$Three";
// The IFunc interfaces return a value to the host, which is why the key-down callback, whose
// answer is read, uses kIFuncOne and the pause callback uses kIActionOne.
inline constexpr char kIFuncZero[] = "com.game.gamelib.event.IFunc$Zero";
inline constexpr char kIFuncOne[] = "com.game.gamelib.event.IFunc$One";
inline constexpr char kIFuncTwo[] = "com.game.gamelib.event.IFunc$Two";
inline constexpr char kIFuncThree[] = "com.game.gamelib.event.IFunc$Three";

}  // namespace bridge::host_classes
