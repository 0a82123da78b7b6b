/*
 * Sells strength for gold through three offers copied from a hidden template. A click on an offer
 * checks and changes the player data; the shop hears of those changes as messages, and its
 * handlers refresh the two readouts, so an offer does not touch the shop's texts itself. A rise in
 * strength is first shown as flying hearts, and the strength readout catches up when their
 * callback runs. Opening finds the controls, adds the listeners and then builds the offers;
 * closing unbinds the buttons and destroys the offers.
 */
#include "game/screens/shop_ctrl.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "content/text/res_manager.h"
#include "core/bridge/super_data_sdk.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/notification.h"
#include "core/log/game_log.h"
#include "core/log/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/hud/add_strength_anim.h"
#include "game/hud/game_play_ctrl.h"
#include "game/screens/screen_helpers.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

using UGUI::UIFormName;

namespace {

// Entry i of both tables belongs to offer i + 1. Each pair keeps the ratio of 10 gold a point
// (50/5, 200/20, 500/50), which lets a reduced purchase in BtnOn come out in whole gold.
constexpr float kPrices[] = {50, 200, 500};
constexpr int kStrengths[] = {5, 20, 50};
// The store reads strength capped at this.
constexpr int kMaxStrength = 99;

// Text that does not start with a number, or whose number overflows an int, leaves the value at 0;
// nothing is thrown.
int ReadInt(const std::string& s) {
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

// Small gains fly one heart a point, larger ones a fixed count: 4 gives 4, 20 gives 10, 50 gives
// 20.
int HeartsFor(int gain) { return gain < 20 ? gain : gain < 50 ? 10 : 20; }

}  // namespace

float ShopItemCtrl::PriceOf(int index) { return index >= 1 && index <= 3 ? kPrices[index - 1] : 0; }
int ShopItemCtrl::StrengthOf(int index) { return index >= 1 && index <= 3 ? kStrengths[index - 1] : 0; }

void ShopItemCtrl::Init(int index) {
  Index = index;
  engine::SceneObject* root = sceneObject();
  Bg = screens::ImageAt(root, "Bg");
  Btn = root->Find("Btn");
  BtnText = screens::TextAt(root, "Btn/Text");
  gold = root->Find("Btn/Text/gold");
  bgText = screens::TextAt(root, "Text");
  On = root->Find("Btn/On");
  Off = root->Find("Btn/Off");
  if (gold) gold->SetActive(false);
  if (Off) Off->SetActive(false);
  // The flag keeps a repeated Init from adding a second click listener, which would buy twice on
  // one press.
  if (Btn && !bound_) {
    UIEventListener::AddOnClickListener(Btn.Get(), UIVoidPointerEvent::Bind(this, &ShopItemCtrl::BtnOn));
    bound_ = true;
  }
  if (Bg) {
    Bg->SetSprite(engine::Sprite::Load("UI/shop_" + std::to_string(Index)));
    Bg->SetNativeSize();
  }
  playNum = PriceOf(Index);
  if (gold) gold->SetActive(true);
  playType = shopItmePlayType::gold;
  if (bgText) {
    std::string line = ResManager::GetTazmerelStringById(5, bgText.Get(), 1);
    const auto at = line.find("{0}");
    // The 3 is the length of "{0}". Just the first placeholder is replaced, and a text without one
    // is shown as it is.
    if (at != std::string::npos) line.replace(at, 3, std::to_string(StrengthOf(Index)));
    bgText->SetText(line);
  }
  if (BtnText) BtnText->SetText(std::to_string(static_cast<int>(playNum)));
}

void ShopItemCtrl::BtnOn(engine::PointerEventData&) {
  Log::Info("按钮点击");
  screens::ClickTone();
  PlayerDataManger* data = PlayerDataManger::Instance();
  // The full price must be in the store even when the cap lowers what is taken below.
  if (!(playNum <= static_cast<float>(data->GoldNumber()))) {
    PlayerDataManger::ShowTost(ResManager::GetTazmerelStringById(9, nullptr, 1));
    return;
  }
  // Gold is taken only for the strength the store can still hold (every offer is 10 gold a
  // point): at the cap a purchase takes nothing.
  const int strength = data->Strength();
  const int offered = StrengthOf(Index);
  const int given = std::clamp(kMaxStrength - strength, 0, offered);
  // This also covers an index outside 1 to 3: StrengthOf gives 0, the clamp gives 0, and the
  // division below is not reached.
  if (given == 0) return;
  // Multiplying first keeps the integer division exact: at strength 95 offer 3 gives 4 of 50, so
  // 500 * 4 / 50 = 40 gold, where 4 / 50 alone would be 0.
  const int price = static_cast<int>(playNum) * given / offered;
  data->SetGoldNumber(data->GoldNumber() - price);
  // The in-level form must be told before the strength is stored, because storing it sends the
  // change message that sets hearts flying.
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance())
    if (auto* hud = ui->GetForm<GamePlayCtrl>(UIFormName::GamePlay)) hud->SetFly();
  data->SetStrength(strength + given);
}

void ShopItemCtrl::Clean() {
  if (Btn && bound_) UIEventListener::RemoveOnClickListener(Btn.Get(), UIVoidPointerEvent::Bind(this, &ShopItemCtrl::BtnOn));
  bound_ = false;
  engine::Destroy(sceneObject());
}

void ShopCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* root = sceneObject();
  scrollRect = root->Find("Bg/ScrollView");
  shopItem = root->Find("Bg/ShopItem");
  closeBtn = root->Find("Bg/CloseBtn");
  GoldText = screens::TextAt(root, "Bg/GoldRoot/GoldText");
  StrengtText = screens::TextAt(root, "Bg/StrengthRoot/StrengthText");
  AddStrenthStartPoint = root->Find("Bg/AddStrenthStartPoint");
  flyStart = root->Find("Bg/StrengthRoot/flyStart");
  if (shopItem) shopItem->SetActive(false);
  if (closeBtn && !bound_) {
    UIEventListener::AddOnClickListener(closeBtn.Get(), UIVoidPointerEvent::Bind(this, &ShopCtrl::CloseBtnOn));
    bound_ = true;
  }
  addMessageListener(KeyName::GoldChange, EventDispatcher::Callback::Bind(this, &ShopCtrl::GoldChange));
  addMessageListener(KeyName::StrengthChange, EventDispatcher::Callback::Bind(this, &ShopCtrl::StrengthChange));
  SuperDataSdk::DataAPI(APIstatEvent::show_shop);
  PlayerDataManger* data = PlayerDataManger::Instance();
  if (GoldText) GoldText->SetText(std::to_string(data->GoldNumber()));
  if (StrengtText) StrengtText->SetText(std::to_string(data->Strength()));
  engine::ScrollRect* view = scrollRect ? scrollRect->GetComponent<engine::ScrollRect>() : nullptr;
  engine::SceneObject* content = view && view->content() ? view->content()->sceneObject() : nullptr;
  // By now the readouts and the close button are set up, so a form without its template still
  // opens and closes, just with no offers.
  if (!shopItem || content == nullptr) {
    LOG::Error(std::string("the shop form lacks its offer template or its scroll view's content"), false);
    return;
  }
  for (int index = 1; index <= 3; ++index) {
    engine::SceneObject* copy = engine::Instantiate(shopItem.Get(), content);
    copy->SetActive(true);
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalScale({1, 1, 1});
    auto* item = copy->GetComponent<ShopItemCtrl>();
    if (item == nullptr) item = copy->AddComponent<ShopItemCtrl>();
    item->Init(index);
    ShopItemCtrlList.emplace_back(item);
  }
}

void ShopCtrl::OnClose() {
  BaseUIForm::OnClose();
  if (closeBtn && bound_) UIEventListener::RemoveOnClickListener(closeBtn.Get(), UIVoidPointerEvent::Bind(this, &ShopCtrl::CloseBtnOn));
  bound_ = false;
  for (const auto& item : ShopItemCtrlList)
    if (item) item->Clean();
}

void ShopCtrl::CloseBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  screens::CloseForm(UIFormName::ShopUI);
}

void ShopCtrl::GoldChange(Notification*) {
  if (GoldText) GoldText->SetText(std::to_string(PlayerDataManger::Instance()->GoldNumber()));
}

// The old value is read back from the readout itself. As it stays unchanged while hearts fly, a
// second purchase in flight counts from the same start: with 0 shown and 10 stored, the gain is
// 10. A fall in strength, or no change, is written at once.
void ShopCtrl::StrengthChange(Notification*) {
  if (!StrengtText) return;
  const int shown = ReadInt(StrengtText->text());
  const int now = PlayerDataManger::Instance()->Strength();
  if (shown < now) {
    // The callback holds a Ref, not a bare pointer, since the shop may be closed and gone before
    // the hearts land.
    AddStrengthAnim().ShowAnim(HeartsFor(now - shown), AddStrenthStartPoint.Get(), flyStart.Get(),
                               [self = engine::Ref<ShopCtrl>(this)] {
                                 if (self) self->AddStrengthCallbacke();
                               },
                               kHeartRoot);
    return;
  }
  StrengtText->SetText(std::to_string(now));
}

// Reads the store afresh, so changes made during the flight are included.
void ShopCtrl::AddStrengthCallbacke() {
  if (StrengtText) StrengtText->SetText(std::to_string(PlayerDataManger::Instance()->Strength()));
}
