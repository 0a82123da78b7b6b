/*
 * Runs the in-level form: it turns buttons and keys into the shared input flags and messages, and
 * turns game messages back into readouts, key slots and flying icons. Opening finds the controls,
 * then binds the listeners, then fills the form; closing unbinds them. The bound_ flag records
 * whether that succeeded, and the per-frame update rests on it. Input state lives in static
 * members of PlayerDataManger, while strength gains, keys and magnets are shown through
 * AddStrengthAnim and EffectManager.
 */
#include "game/hud/game_play_ctrl.h"

#include <charconv>
#include <optional>
#include <string>

#include "content/text/res_manager.h"
#include "core/bridge/super_data_sdk.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/event/notification.h"
#include "core/log/game_log.h"
#include "core/log/log.h"
#include "core/timer/timer_manager.h"
#include "engine/base/enum_names.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/hud/add_strength_anim.h"
#include "game/hud/effect_manager.h"
#include "game/hud/main_s.h"
#include "game/level/game_mange.h"
#include "game/player/player_ctrl.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"
#include "ui/pointer/ui_event_listener.h"

namespace {

using P = PlayerDataManger;
// These numbers are shared: NowCtrPlayer holds them, GetKey compares them with the values of
// playType, and EffectManager takes 2 for blue.
constexpr int kRed = 1;
constexpr int kBlue = 2;

void ClickTone() { AudioManager::Instance()->PlayTones(AudioTones::btn_click, 1, false); }

void Send(const char* message) { EventDispatcher::Dispatch(message, nullptr); }

void Open(const char* path) {
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance()) ui->OpenForm(path, false, true, false);
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image) image->SetSprite(sprite);
}

void SetSlot(const engine::Ref<engine::SceneObject>& slot, const char* sprite) {
  if (!slot) return;
  if (auto* image = slot->GetComponent<engine::Image>()) image->SetSprite(engine::Sprite::Load(sprite));
}

// Text that does not start with a number, or whose number overflows, gives 0; trailing characters
// are ignored, so "12a" gives 12.
int ReadInt(const std::string& s) {
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

// Text 15 and its like: "{0}" stands for the one argument.
std::string FormatOne(std::string format, const std::string& arg) {
  const std::string mark = "{0}";
  // The search resumes behind the inserted text, so an argument that itself contains "{0}" is not
  // replaced again and the loop ends.
  for (std::size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + arg.size()))
    format.replace(at, mark.size(), arg);
  return format;
}

// A key or magnet carries the world position it was taken at.
engine::Vector3 WorldPosition(const Notification* n) {
  if (n == nullptr) return {};
  // The pointer form of any_cast yields null for another type instead of throwing, so the two
  // vector types can be tried in turn. Other data gives the origin.
  if (const auto* v3 = std::any_cast<engine::Vector3>(&n->Data)) return *v3;
  if (const auto* v2 = std::any_cast<engine::Vector2>(&n->Data)) return {v2->x, v2->y, 0};
  return {};
}

// Small gains get one heart a point, larger ones a fixed number: 19 gives 19 hearts, 20 to 49 give
// 10, and 50 or more give 20. The caller passes positive gains only.
int HeartsFor(int gain) {
  if (gain < 20) return gain;
  return gain < 50 ? 10 : 20;
}

}  // namespace

void GamePlayCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  // Show and the handlers use the controls found here, some without a test, so a failed lookup
  // must stop the opening. bound_ then stays false, which keeps CustomUpdate idle and makes the
  // Bind(false) of OnClose do nothing.
  if (!LookUp()) {
    LOG::Error(std::string("the in-level form lacks one of its controls or readouts"), false);
    return;
  }
  Bind(true);
  Show();
}

void GamePlayCtrl::OnClose() {
  BaseUIForm::OnClose();
  Bind(false);
}

// Paths are relative to the form's own object and have to match its template. A missing object or
// component leaves an empty reference instead of failing at once; the test at the end turns any
// such gap into a single false.
bool GamePlayCtrl::LookUp() {
  engine::SceneObject* root = sceneObject();
  auto object = [root](const char* path) { return engine::Ref<engine::SceneObject>(root->Find(path)); };
  auto text = [root](const char* path) {
    engine::SceneObject* o = root->Find(path);
    return engine::Ref<engine::Text>(o ? o->GetComponent<engine::Text>() : nullptr);
  };
  auto image = [](const engine::Ref<engine::SceneObject>& o) {
    return engine::Ref<engine::Image>(o ? o->GetComponent<engine::Image>() : nullptr);
  };
  RBtn = object("Bg/Rbtn");
  LBtn = object("Bg/Lbtn");
  JumBtn = object("Bg/JumBtn");
  // Two names for one object: the click listener goes through ChangePlayerBtn, the sprite and the
  // scaling through turnBtn.
  ChangePlayerBtn = turnBtn = object("Bg/ChangePlayerBtn");
  ScaleBtn = object("Bg/ScaleBtn");
  RbtnSr = image(RBtn);
  LbtnSr = image(LBtn);
  JumbtnSr = image(JumBtn);
  turnBtnSr = image(turnBtn);
  ScaleBtnSr = image(ScaleBtn);
  coinNum = text("Bg/GoldRoot/GoldText");
  StrengtText = text("Bg/StrengthRoot/StrengthText");
  leftLevelBtn = object("Bg/Test/PreBtn");
  rightLevelBtn = object("Bg/Test/NextBtn");
  strengthBg = object("Bg/StrengthRoot/bg");
  LevelText = text("Bg/LevelRoot/LevelText");
  PauseBtn = object("Bg/PauseBtn");
  TimeText = text("Bg/MagnetRoot/TimeText");
  MagnetImage = object("Bg/MagnetRoot/image");
  red_Key = object("Bg/LevelRoot/red_Key");
  blue_Key = object("Bg/LevelRoot/blue_Key");
  AddStrenthStartPoint = object("Bg/AddStrenthStartPoint");
  flyStart = object("Bg/StrengthRoot/flyStart");
  MagnetRoot = object("Bg/MagnetRoot");
  return RBtn && LBtn && JumBtn && ChangePlayerBtn && ScaleBtn && RbtnSr && LbtnSr && JumbtnSr && turnBtnSr &&
         ScaleBtnSr && coinNum && StrengtText && leftLevelBtn && rightLevelBtn && strengthBg && LevelText &&
         PauseBtn && TimeText && MagnetImage && red_Key && blue_Key && AddStrenthStartPoint && flyStart && MagnetRoot;
}

void GamePlayCtrl::Bind(bool bind) {
  // Makes repeated calls harmless: a second bind would otherwise add each listener twice, and
  // every press would then be handled twice.
  if (bind == bound_) return;
  bound_ = bind;
  using H = UIVoidPointerEvent;
  using L = UIEventListener;
  // Each row pairs the add and remove functions of one event, so binding and unbinding walk the
  // same table and cannot drift apart. The handlers are built anew on each call, so removal relies
  // on a handler bound to the same object and method matching the one added earlier.
  struct Binding {
    engine::Ref<engine::SceneObject> control;
    void (*add)(engine::SceneObject*, const H&);
    void (*remove)(engine::SceneObject*, const H&);
    H handler;
  };
  const Binding bindings[] = {
      {RBtn, &L::AddOnPointerDownListener, &L::RemoveOnPointerDownListener, H::Bind(this, &GamePlayCtrl::RBtnDown)},
      {RBtn, &L::AddOnPointerUpListener, &L::RemoveOnPointerUpListener, H::Bind(this, &GamePlayCtrl::RBtnUp)},
      {LBtn, &L::AddOnPointerDownListener, &L::RemoveOnPointerDownListener, H::Bind(this, &GamePlayCtrl::LBtnDown)},
      {LBtn, &L::AddOnPointerUpListener, &L::RemoveOnPointerUpListener, H::Bind(this, &GamePlayCtrl::LBtnUp)},
      {JumBtn, &L::AddOnPointerDownListener, &L::RemoveOnPointerDownListener,
       H::Bind(this, &GamePlayCtrl::JumBtnDown)},
      {JumBtn, &L::AddOnPointerUpListener, &L::RemoveOnPointerUpListener, H::Bind(this, &GamePlayCtrl::JumBtnUp)},
      {ChangePlayerBtn, &L::AddOnClickListener, &L::RemoveOnClickListener,
       H::Bind(this, &GamePlayCtrl::ChangePlayerBtnOn)},
      {ScaleBtn, &L::AddOnPointerDownListener, &L::RemoveOnPointerDownListener,
       H::Bind(this, &GamePlayCtrl::ScaleBtnDown)},
      {ScaleBtn, &L::AddOnPointerUpListener, &L::RemoveOnPointerUpListener, H::Bind(this, &GamePlayCtrl::ScaleBtnUp)},
      {leftLevelBtn, &L::AddOnClickListener, &L::RemoveOnClickListener, H::Bind(this, &GamePlayCtrl::LeftLevelBtnOn)},
      {rightLevelBtn, &L::AddOnClickListener, &L::RemoveOnClickListener,
       H::Bind(this, &GamePlayCtrl::RightLevelBtnOn)},
      {strengthBg, &L::AddOnClickListener, &L::RemoveOnClickListener, H::Bind(this, &GamePlayCtrl::StrengthBgOn)},
      {PauseBtn, &L::AddOnClickListener, &L::RemoveOnClickListener, H::Bind(this, &GamePlayCtrl::PauseBtnOn)},
  };
  for (const Binding& b : bindings) {
    engine::SceneObject* o = b.control.Get();
    // On closing, a control may already be gone, and its listeners with it.
    if (o == nullptr) continue;
    (bind ? b.add : b.remove)(o, b.handler);
  }
  if (!bind) return;  // the base's closing removes the message listeners
  using C = EventDispatcher::Callback;
  addMessageListener(KeyName::GoldChange, C::Bind(this, &GamePlayCtrl::GoldChange));
  addMessageListener(KeyName::StrengthChange, C::Bind(this, &GamePlayCtrl::StrengthChange));
  addMessageListener(KeyName::GetMagnet, C::Bind(this, &GamePlayCtrl::GetMagnet));
  addMessageListener(KeyName::GetKey, C::Bind(this, &GamePlayCtrl::GetKey));
  addMessageListener(KeyName::NowUseLevelChange, C::Bind(this, &GamePlayCtrl::NowUseLevelChange));
  addMessageListener(KeyName::AddMagnetTime, C::Bind(this, &GamePlayCtrl::AddMagnetTime));
  addMessageListener(KeyName::GameRestart, C::Bind(this, &GamePlayCtrl::GameRestart));
  addMessageListener(KeyName::LevelSucc, C::Bind(this, &GamePlayCtrl::LevelSucc));
  addMessageListener(KeyName::KeyRestore, C::Bind(this, &GamePlayCtrl::KeyRestore));
}

void GamePlayCtrl::Show() {
  // The sprites have to be loaded before ApplyButtonColours, which hands them to the images.
  Rbtn_Blue = engine::Sprite::Load("UI/right_blue");
  Rbtn_Red = engine::Sprite::Load("UI/right_red");
  Lbtn_Blue = engine::Sprite::Load("UI/left_blue");
  Lbtn_Red = engine::Sprite::Load("UI/left_red");
  JumpBtn_Blue = engine::Sprite::Load("UI/jump_blue");
  JumpBtn_Red = engine::Sprite::Load("UI/jump_red");
  ScaleBtn_Blue = engine::Sprite::Load("UI/quanjing_bule");
  ScaleBtn_Red = engine::Sprite::Load("UI/quanjing_red");
  turnRed = engine::Sprite::Load("UI/turn_red");
  turnBlue = engine::Sprite::Load("UI/turn_blue");
  ApplyButtonColours();
  PlayerDataManger* data = PlayerDataManger::Instance();
  coinNum->SetText(std::to_string(data->GoldNumber()));
  StrengtText->SetText(std::to_string(data->Strength()));
  TimeText->SetText("00:00");
  // The magnet countdown stays hidden until SetMagnet or an AddMagnetTime message shows it.
  MagnetRoot->SetActive(false);
  ShowLevel();
  // Outside debug mode the level buttons are hidden, though their listeners stay bound.
  if (!P::isDebug) {
    leftLevelBtn->SetActive(false);
    rightLevelBtn->SetActive(false);
  }
}

void GamePlayCtrl::ApplyButtonColours() {
  // Any value other than red is drawn as blue.
  const bool red = P::NowCtrPlayer == kRed;
  SetSprite(RbtnSr, red ? Rbtn_Red : Rbtn_Blue);
  SetSprite(LbtnSr, red ? Lbtn_Red : Lbtn_Blue);
  SetSprite(JumbtnSr, red ? JumpBtn_Red : JumpBtn_Blue);
  SetSprite(ScaleBtnSr, red ? ScaleBtn_Red : ScaleBtn_Blue);
  // The switch button shows the colour it switches to.
  SetSprite(turnBtnSr, red ? turnBlue : turnRed);
  // Remembers which player the colours belong to, so that CustomUpdate repaints only after a
  // change made elsewhere.
  colouredFor_ = P::NowCtrPlayer;
}

// Runs on opening and again on each level change. A new level starts with no keys, so the slots
// are emptied along with the new number, and each run also reports one game start for that level.
void GamePlayCtrl::ShowLevel() {
  const int level = PlayerDataManger::Instance()->NowUseLevel();
  // With level 7, a text such as "Level {0}" becomes "Level 7".
  LevelText->SetText(FormatOne(ResManager::GetTazmerelStringById(15, LevelText.Get(), 1), std::to_string(level)));
  EmptyKeySlots();
  SuperDataSdk::DataAPI(APIstatEvent::show_game_start, std::to_string(level));
}

void GamePlayCtrl::EmptyKeySlots() {
  SetSlot(red_Key, "UI/key_empty");
  SetSlot(blue_Key, "UI/key_empty");
}

void GamePlayCtrl::CustomUpdate() {
  BaseUIForm::CustomUpdate();
  if (!bound_) return;
  // Placing a level selects blue again: the buttons follow whoever is selected.
  if (colouredFor_ != P::NowCtrPlayer) ApplyButtonColours();
  using engine::Input;
  using engine::KeyCode;
  // Keys go through the same handlers as the buttons, so they get the same checks, messages and
  // scaling. The handlers ignore their event, which is why a blank one will do.
  engine::PointerEventData keyboard;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) LBtnDown(keyboard);
  if (Input::GetKeyUp(KeyCode::LeftArrow)) LBtnUp(keyboard);
  if (Input::GetKeyDown(KeyCode::RightArrow)) RBtnDown(keyboard);
  if (Input::GetKeyUp(KeyCode::RightArrow)) RBtnUp(keyboard);
  // The two jump keys share one flag: letting go of either ends the jump press even while the
  // other is held.
  for (KeyCode jump : {KeyCode::UpArrow, KeyCode::Space}) {
    if (Input::GetKeyDown(jump)) JumBtnDown(keyboard);
    if (Input::GetKeyUp(jump)) JumBtnUp(keyboard);
  }
}

void GamePlayCtrl::PressScale(const engine::Ref<engine::SceneObject>& button) {
  if (!button) return;
  // Stops the tween still running on the button, so that a quick press and release do not pull its
  // scale in two directions.
  engine::Tweens::Kill(engine::Ref<engine::Object>(button.Get()));
  engine::Tweens::Scale(button.Get(), kPressScale, kScaleSeconds);
}

void GamePlayCtrl::ReleaseScale(const engine::Ref<engine::SceneObject>& button) {
  if (!button) return;
  engine::Tweens::Kill(engine::Ref<engine::Object>(button.Get()));
  engine::Tweens::Scale(button.Get(), 1.0f, kScaleSeconds);
}

void GamePlayCtrl::LBtnDown(engine::PointerEventData&) {
  if (P::isSuccess) return;
  // The flag is set before the message goes out, so a listener that reads it sees the new state.
  // The other direction and the jump keep the same order.
  P::PlayMoveL = true;
  PressScale(LBtn);
  Send(KeyName::PlayerMove);
}

// Unlike the press, the release is not blocked by isSuccess: a button held while the level is won
// must still clear its flag and stop the player.
void GamePlayCtrl::LBtnUp(engine::PointerEventData&) {
  P::PlayMoveL = false;
  ReleaseScale(LBtn);
  Send(KeyName::PlayerMoveStope);
}

void GamePlayCtrl::RBtnDown(engine::PointerEventData&) {
  if (P::isSuccess) return;
  P::PlayMoveR = true;
  PressScale(RBtn);
  Send(KeyName::PlayerMove);
}

void GamePlayCtrl::RBtnUp(engine::PointerEventData&) {
  P::PlayMoveR = false;
  ReleaseScale(RBtn);
  Send(KeyName::PlayerMoveStope);
}

void GamePlayCtrl::JumBtnDown(engine::PointerEventData&) {
  if (P::isSuccess) return;
  P::JumpBtnDwon = true;
  Send(KeyName::PlayerJump);
  PressScale(JumBtn);
}

void GamePlayCtrl::JumBtnUp(engine::PointerEventData&) {
  // After a win the release is ignored here; keyBtnRestore clears the jump flag and the button's
  // scale instead.
  if (P::isSuccess) return;
  P::JumpBtnDwon = false;
  ReleaseScale(JumBtn);
}

void GamePlayCtrl::ChangePlayerBtnOn(engine::PointerEventData&) {
  if (P::isSuccess) return;
  ClickTone();
  if (P::NowCtrPlayer == kRed) {
    P::NowCtrPlayer = kBlue;
    Log::Info("切换角色蓝色");
  } else {
    P::NowCtrPlayer = kRed;
    Log::Info("切换角色红色");
  }
  // Both messages go out after NowCtrPlayer has changed, the stop before the switch, so a listener
  // asking who is selected already gets the new player.
  Send(KeyName::PlayerMoveStope);
  Send(KeyName::PlayerChange);
  // Repaints at once instead of waiting for the comparison in the next CustomUpdate.
  ApplyButtonColours();
}

void GamePlayCtrl::ScaleBtnDown(engine::PointerEventData&) {
  if (P::isSuccess) return;
  ClickTone();
  P::MapScale = true;
  PressScale(ScaleBtn);
}

// Not blocked by isSuccess, so a map view held open at the moment of the win can still be closed.
void GamePlayCtrl::ScaleBtnUp(engine::PointerEventData&) {
  ClickTone();
  P::MapScale = false;
  ReleaseScale(ScaleBtn);
}

void GamePlayCtrl::PauseBtnOn(engine::PointerEventData&) {
  if (P::isSuccess) return;
  ClickTone();
  Log::Info("打开暂停页面");
  Open(UGUI::UIFormName::PuaseUI);
}

void GamePlayCtrl::StrengthBgOn(engine::PointerEventData&) {
  ClickTone();
  Open(UGUI::UIFormName::ShopUI);
}

// The developer buttons stay within the shipped levels.
void GamePlayCtrl::LeftLevelBtnOn(engine::PointerEventData&) {
  PlayerDataManger* data = PlayerDataManger::Instance();
  // Level 1 is the lowest; there the click does nothing and the level is not rebuilt.
  if (data->NowUseLevel() <= 1) return;
  // The new number is stored before the spawn, so SpwanLevel runs with the chosen level already in
  // the player data. RightLevelBtnOn keeps the same order.
  data->SetNowUseLevel(data->NowUseLevel() - 1);
  GameMange::Instance()->SpwanLevel();
}

void GamePlayCtrl::RightLevelBtnOn(engine::PointerEventData&) {
  PlayerDataManger* data = PlayerDataManger::Instance();
  if (data->NowUseLevel() >= PlayerDataManger::MaxLevel) return;
  data->SetNowUseLevel(data->NowUseLevel() + 1);
  GameMange::Instance()->SpwanLevel();
}

// Holds cantFly for kFlyLockMs, during which StrengthChange writes new values straight into the
// readout instead of sending hearts.
void GamePlayCtrl::SetFly() {
  cantFly = true;
  CTimerManager* timers = CTimerManager::Instance();
  if (timers == nullptr) return;
  const engine::Ref<GamePlayCtrl> self(this);
  // The timer can outlive the form, so its handler holds a reference and tests it. The timer is
  // removed first, whether or not the form still exists.
  timers->AddTimer(kFlyLockMs, 1, CTimerManager::OnTimeUpHandler([self](int sequence) {
                     if (CTimerManager* t = CTimerManager::Instance()) t->RemoveTimer(sequence);
                     if (self) self->cantFly = false;
                   }));
}

void GamePlayCtrl::SetMagnet() {
  if (MagnetRoot) MagnetRoot->SetActive(true);
}

void GamePlayCtrl::GoldChange(Notification*) {
  if (coinNum) coinNum->SetText(std::to_string(PlayerDataManger::Instance()->GoldNumber()));
}

void GamePlayCtrl::StrengthChange(Notification*) {
  if (!StrengtText) return;
  // The throttle is taken whatever follows.
  MainS* mainS = MainS::Instance();
  // Without a MainS there is no throttle, and the change is treated as allowed.
  const bool free = mainS == nullptr || mainS->ButtonOnclickTime();
  const int now = PlayerDataManger::Instance()->Strength();
  if (cantFly) {
    // A purchase: the shop shows the hearts; this readout just takes the new value.
    StrengtText->SetText(std::to_string(now));
    return;
  }
  // A throttled change leaves the old number standing. Since the gain is measured from the text, a
  // later change catches up: with 10 shown, a throttled rise to 15 and then one to 16 count as a
  // gain of 6.
  if (!free) return;
  const int shown = ReadInt(StrengtText->text());
  // A rise keeps the old number until the last heart lands. From 30 to 45 the gain is 15, so 15
  // hearts fly and the readout changes after 1.0 + 1.5 = 2.5 s.
  if (now > shown) {
    AddStrengthAnim().ShowAnim(HeartsFor(now - shown), AddStrenthStartPoint.Get(), flyStart.Get(),
                               [self = engine::Ref<GamePlayCtrl>(this)] {
                                 if (self) self->AddStrengthCallbacke();
                               },
                               kHeartRoot);
    return;
  }
  // A drop, or an unchanged value, is written at once without hearts.
  StrengtText->SetText(std::to_string(now));
}

void GamePlayCtrl::AddStrengthCallbacke() {
  // Reads the strength at landing time instead of the value that started the burst, so changes
  // made during the flight are included.
  if (StrengtText) StrengtText->SetText(std::to_string(PlayerDataManger::Instance()->Strength()));
}

void GamePlayCtrl::GetMagnet(Notification* n) {
  EffectManager* effects = EffectManager::Instance();
  if (effects == nullptr) return;
  // The form itself is the icon's parent. No callback is passed, as nothing here has to happen
  // when the magnet arrives.
  effects->CreateMagnetFlyAnim(sceneObject(), WorldPosition(n), MagnetImage.Get(), nullptr);
}

void GamePlayCtrl::GetKey(Notification* n) {
  if (n == nullptr) return;
  // The message type carries the colour as the name of a playType value; a name outside that enum
  // is ignored.
  const std::optional<playType> named = engine::EnumFromName<playType>(n->Type);
  if (!named) return;
  const int colour = static_cast<int>(*named);
  EffectManager* effects = EffectManager::Instance();
  if (effects == nullptr) return;
  const engine::Ref<GamePlayCtrl> self(this);
  // A key of a level that has since been replaced fills no slot of the new one.
  const engine::Ref<engine::SceneObject> level = P::nowLevelPrefb;
  // Tells "no level was recorded at pickup" from "the level has gone since". In both cases the
  // reference is empty on arrival, but only the second may stop the slot from filling.
  const bool hadLevel = static_cast<bool>(level);
  effects->CreateKeyFlyAnim(sceneObject(), WorldPosition(n), (colour == kRed ? red_Key : blue_Key).Get(), colour,
                            [self, level, hadLevel](int type) {
                              // Runs when the icon arrives, KeyItemCtrl::kFlySeconds (2 s) after
                              // pickup, by which time the form or the level may be gone.
                              if (!self || (hadLevel && !level)) return;
                              self->ChangeKeySprite(type);
                            });
}

// Called on arrival, so the sound and the filled slot coincide with the end of the flight.
void GamePlayCtrl::ChangeKeySprite(int type) {
  AudioManager::Instance()->PlayTones(AudioTones::Key_02, 1, false);
  if (type == kRed) SetSlot(red_Key, "UI/key_red");
  else SetSlot(blue_Key, "UI/key_blue");
}

void GamePlayCtrl::NowUseLevelChange(Notification*) {
  // ShowLevel uses the label without a test, so the check has to be made here.
  if (LevelText) ShowLevel();
}

void GamePlayCtrl::AddMagnetTime(Notification* n) {
  const std::string time = n ? n->DataAs<std::string>() : std::string();
  // The text itself decides visibility: "00:07" shows the countdown, "00:00" hides it.
  if (MagnetRoot) MagnetRoot->SetActive(time != "00:00");
  if (TimeText) TimeText->SetText(time);
}

void GamePlayCtrl::GameRestart(Notification*) {
  GameMange::Instance()->SpwanLevel();
  // A restart does not set a new level number here, so the slots are emptied directly instead of
  // relying on ShowLevel.
  EmptyKeySlots();
}

void GamePlayCtrl::LevelSucc(Notification*) { keyBtnRestore(); }
void GamePlayCtrl::KeyRestore(Notification*) { keyBtnRestore(); }

// Lets go of all controls at once, for a win or a key restore that comes while a finger is still
// down. Scales and flags are reset together; a flag left set would count as a button still held
// after the level has changed.
void GamePlayCtrl::keyBtnRestore() {
  ReleaseScale(turnBtn);
  ReleaseScale(LBtn);
  ReleaseScale(JumBtn);
  ReleaseScale(ScaleBtn);
  ReleaseScale(RBtn);
  P::PlayMoveL = P::PlayMoveR = P::JumpBtnDwon = P::MapScale = false;
}
