#pragma once
// GamePlayCtrl: the in-level form. Its buttons (and the arrow keys) write the shared held
// flags the characters read and raise the movement messages; the switch button changes the
// selected character; the readouts follow gold, strength, the level and the keys; the key,
// magnet and heart fly-ins start here.

#include <memory>

#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine
class Notification;

class GamePlayCtrl : public UGUI::BaseUIForm {
 public:
  static constexpr float kPressScale = 1.3f;
  static constexpr float kScaleSeconds = 0.3f;
  static constexpr int kFlyLockMs = 1000;
  static constexpr const char* kHeartRoot = "UIPrefab/AddStrenthAnimRoot";

  void OnOpen() override;
  void OnClose() override;
  void CustomUpdate() override;

  // A shop purchase: the strength message that follows flies no hearts here.
  void SetFly();
  // The magnet countdown has started.
  void SetMagnet();

  void RBtnDown(engine::PointerEventData& eventData);
  void RBtnUp(engine::PointerEventData& eventData);
  void LBtnDown(engine::PointerEventData& eventData);
  void LBtnUp(engine::PointerEventData& eventData);
  void JumBtnDown(engine::PointerEventData& eventData);
  void JumBtnUp(engine::PointerEventData& eventData);
  void ChangePlayerBtnOn(engine::PointerEventData& eventData);
  void ScaleBtnDown(engine::PointerEventData& eventData);
  void ScaleBtnUp(engine::PointerEventData& eventData);
  void PauseBtnOn(engine::PointerEventData& eventData);
  void StrengthBgOn(engine::PointerEventData& eventData);
  void LeftLevelBtnOn(engine::PointerEventData& eventData);
  void RightLevelBtnOn(engine::PointerEventData& eventData);

  void GoldChange(Notification* notification);
  void StrengthChange(Notification* notification);
  void GetMagnet(Notification* notification);
  void GetKey(Notification* notification);
  void NowUseLevelChange(Notification* notification);
  void AddMagnetTime(Notification* notification);
  void GameRestart(Notification* notification);
  void LevelSucc(Notification* notification);
  void KeyRestore(Notification* notification);

  void ChangeKeySprite(int type);
  void AddStrengthCallbacke();
  void keyBtnRestore();

  engine::Ref<engine::SceneObject> RBtn, LBtn, JumBtn, ChangePlayerBtn, turnBtn, ScaleBtn;
  engine::Ref<engine::Image> RbtnSr, LbtnSr, JumbtnSr, turnBtnSr, ScaleBtnSr;
  engine::Ref<engine::Text> coinNum, StrengtText, LevelText, TimeText;
  engine::Ref<engine::SceneObject> leftLevelBtn, rightLevelBtn, strengthBg, PauseBtn, MagnetImage;
  engine::Ref<engine::SceneObject> red_Key, blue_Key, AddStrenthStartPoint, flyStart, MagnetRoot;

  std::shared_ptr<engine::Sprite> Rbtn_Blue, Rbtn_Red, Lbtn_Blue, Lbtn_Red, JumpBtn_Blue, JumpBtn_Red;
  std::shared_ptr<engine::Sprite> ScaleBtn_Blue, ScaleBtn_Red, turnRed, turnBlue;

  bool cantFly = false;

 private:
  bool LookUp();
  void Bind(bool bind);
  void Show();
  void ApplyButtonColours();
  void ShowLevel();
  void EmptyKeySlots();
  static void PressScale(const engine::Ref<engine::SceneObject>& button);
  static void ReleaseScale(const engine::Ref<engine::SceneObject>& button);

  bool bound_ = false;
  // The selection the buttons were last coloured for (a placed level resets it).
  int colouredFor_ = 0;
};
