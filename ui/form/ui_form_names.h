/*
 * Gives callers one shared spelling for each path and event name, as compile-time C strings in
 * structs that hold no state. A form path is handed to the form manager, which uses the same
 * string to load the form and later to find or close it, so code that opens a form and code that
 * looks it up should use the same constant.
 */
#pragma once
// The form paths the game and the developer panels open, and the UI event names used.

namespace UGUI {

struct UIFormName {
  static constexpr const char* Canvas_Log = "Canvas_Log";
  static constexpr const char* Canvas_Debug = "Canvas_Debug";
  static constexpr const char* Canvas_Test = "Canvas_Test";
  static constexpr const char* Loading = "UIFromPrefb/Canvas_Loading";
  static constexpr const char* MainForm = "UIFromPrefb/Canvas_Main";
  static constexpr const char* SuccessForm = "UIFromPrefb/Canvas_Succes";
  static constexpr const char* GamePlay = "UIFromPrefb/Canvas_GamePlay";
  static constexpr const char* LevelUI = "UIFromPrefb/Canvas_LevelUI";
  static constexpr const char* PuaseUI = "UIFromPrefb/Canvas_PuaseUI";
  static constexpr const char* ShopUI = "UIFromPrefb/Canvas_ShopUI";
  static constexpr const char* TipUI = "UIFromPrefb/Canvas_TipsUI";
  static constexpr const char* AddStrengthUI = "UIFromPrefb/Canvas_AddStrengthUI";
  static constexpr const char* TostUI = "UIFromPrefb/Canvas_TostUI";
};

// These are full asset paths with their extension, not the short paths of UIFormName. The manager
// compares paths of open forms exactly, case included, so "ui/" and "UI/" differ there.
struct CUIID {
  static constexpr const char* Canvas_Log = "assets/gamecore/bundle/debug/ui/Canvas_Log.prefab";
  static constexpr const char* Canvas_Debug = "assets/gamecore/bundle/debug/ui/canvas_debug.prefab";
  static constexpr const char* Canvas_Test = "assets/gamecore/bundle/debug/UI/Canvas_Test.prefab";
  static constexpr const char* Canvas_Dump_Res = "assets/gamecore/bundle/debug/UI/Canvas_Dump_Res.prefab";
  static constexpr const char* Canvas_Dump_AB = "assets/gamecore/bundle/debug/UI/Canvas_Dump_AB.prefab";
  static constexpr const char* Canvas_GoogleSDK = "assets/bundle/debug/UI/Canvas_GoogleSDK.prefab";
};

struct UIEventID {
  static constexpr const char* UI_FORM_CLOSED = "UI_FORM_CLOSED";
};

}  // namespace UGUI
