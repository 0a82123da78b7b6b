#pragma once
// ShopCtrl: the shop, over the main form or the in-level form: the stored gold and strength
// and three offers of strength for gold. ShopItemCtrl: one offer with its price button.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class Notification;

enum class shopItmePlayType { ads = 1, gold = 2 };

class ShopItemCtrl : public engine::Behaviour {
 public:
  // Price in gold and strength added, per offer 1 to 3.
  static float PriceOf(int index);
  static int StrengthOf(int index);

  void Init(int index);
  void BtnOn(engine::PointerEventData& eventData);
  void Clean();

  int Index = 0;
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::SceneObject> Btn;
  engine::Ref<engine::Text> BtnText;
  engine::Ref<engine::SceneObject> gold;
  engine::Ref<engine::Text> bgText;
  engine::Ref<engine::SceneObject> On, Off;
  shopItmePlayType playType = shopItmePlayType::gold;
  float playNum = 0;

 private:
  bool bound_ = false;
};

class ShopCtrl : public UGUI::BaseUIForm {
 public:
  static constexpr const char* kHeartRoot = "UIPrefab/AddStrenthAnimRoot";

  void OnOpen() override;
  void OnClose() override;

  void CloseBtnOn(engine::PointerEventData& eventData);
  void GoldChange(Notification* notification);
  void StrengthChange(Notification* notification);
  void AddStrengthCallbacke();

  engine::Ref<engine::SceneObject> scrollRect, shopItem, closeBtn, AddStrenthStartPoint, flyStart;
  engine::Ref<engine::Text> GoldText, StrengtText;
  std::vector<engine::Ref<ShopItemCtrl>> ShopItemCtrlList;

 private:
  bool bound_ = false;
};
