#pragma once
// The level select: LevelUICtrl (the form) makes one LevelItemCtrl page per eight levels in
// a horizontal scroll view; each page holds ItemCtrl buttons, of which those below the
// frontier start their level. ScrollViewListener snaps the view to whole pages after a drag
// or a press of the previous and next buttons.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class ScrollRect;
class SceneObject;
class Text;
}  // namespace engine

class ItemCtrl : public engine::Behaviour {
 public:
  void Init(int level);
  void BtnOn(engine::PointerEventData& eventData);
  void Clean();

  int levelNumber = 0;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::SceneObject> lockGo, Unlock, BgBtn;
  bool IsLock = false;  // true: the level can be opened

 private:
  bool bound_ = false;
};

class LevelItemCtrl : public engine::Behaviour {
 public:
  void Init(int page);
  void Find();
  void SpwanItem();
  void Clean();

  int index = 0;
  engine::Ref<engine::SceneObject> Item, root;
  std::vector<engine::Ref<ItemCtrl>> ItemCtrlList;
};

class LevelUICtrl;

class ScrollViewListener : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  void Init();
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void BtnLeftGo(engine::PointerEventData& eventData);
  void BtnRightGo(engine::PointerEventData& eventData);

  float normalSpeed = 5;
  float highSpeed = 100;
  float smooting = 0;
  int pageCount = 1;
  int onePageCount = 10;
  float sensitivity = 0.15f;
  std::vector<float> listPageValue{0};
  float pageIndex = 0;
  float nowindex = 0;
  float m_targetPos = 0;
  float beginDragPos = 0;
  float endDragPos = 0;
  bool isDrag = false;
  engine::Ref<engine::ScrollRect> sRect;
  engine::Ref<engine::SceneObject> listItem, nextPage, prePage;
  engine::Ref<engine::Text> pageNumber;
  engine::Ref<LevelUICtrl> descriptionUICtrl;

 private:
  void ShowPage();
  void GoToPage(float page);
};

class LevelUICtrl : public UGUI::BaseUIForm {
 public:
  void OnOpen() override;
  void OnClose() override;

  void CloseBtnOn(engine::PointerEventData& eventData);
  void ShowPosType(int page) { (void)page; }

  engine::Ref<ScrollViewListener> scrollViewListener;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::SceneObject> LevelItem, CloseBtn;
  std::vector<engine::Ref<LevelItemCtrl>> LevelItemCtrlList;

 private:
  bool bound_ = false;
};
