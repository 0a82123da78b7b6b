/*
 * Builds the level select and starts the chosen level. LevelUICtrl copies one page template per
 * group of levels, and each LevelItemCtrl copies a button template for its levels.
 * ScrollViewListener counts the finished pages, so its Init has to come after they are made.
 * Dragging and the arrow buttons merely set m_targetPos, and Update moves the view towards it. On
 * closing, the form cleans its pages and they clean their buttons.
 */
#include "game/screens/level_ui_ctrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bridge/super_data_sdk.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "core/log/log.h"
#include "engine/time/time.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/level/game_mange.h"
#include "game/screens/screen_helpers.h"
#include "ui/form/ui_form_names.h"

using P = PlayerDataManger;
using UGUI::UIFormName;

namespace {

std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A copy of a template, active, at the parent's origin.
engine::SceneObject* CopyUnder(engine::SceneObject* original, engine::SceneObject* parent) {
  engine::SceneObject* copy = engine::Instantiate(original, parent);
  // The templates are switched off to keep them out of sight, so a copy has to be switched on.
  copy->SetActive(true);
  copy->transform().SetLocalPosition({0, 0, 0});
  copy->transform().SetLocalScale({1, 1, 1});
  return copy;
}

template <class T>
T* ComponentOf(engine::SceneObject* o) {
  // A template may already carry the component; adding a second one would leave two on the same
  // object.
  auto* c = o->GetComponent<T>();
  return c ? c : o->AddComponent<T>();
}

}  // namespace

// ---- a level button ----

void ItemCtrl::Init(int level) {
  levelNumber = level;
  engine::SceneObject* self = sceneObject();
  LevelText = screens::TextAt(self, "Text");
  lockGo = self->Find("lock");
  Unlock = self->Find("Unlock");
  BgBtn = self->Find("BgBtn");
  if (LevelText) LevelText->SetText(std::to_string(levelNumber));
  // IsLock is true for a level that can be played, the reverse of what its name suggests, and
  // BtnOn refuses the click when it is false. With a GameLevel of 4, levels 1 to 3 can be entered
  // and 4 onwards cannot.
  IsLock = levelNumber < P::Instance()->GameLevel();
  if (lockGo) lockGo->SetActive(IsLock);
  if (Unlock) Unlock->SetActive(!IsLock);
  // Init may run again on the same button without a click being handled twice.
  if (BgBtn && !bound_) {
    UIEventListener::AddOnClickListener(BgBtn.Get(), UIVoidPointerEvent::Bind(this, &ItemCtrl::BtnOn));
    bound_ = true;
  }
}

void ItemCtrl::BtnOn(engine::PointerEventData&) {
  Log::Info("关卡按钮点下");
  screens::ClickTone();
  if (!IsLock) return;
  // The number is stored first because SpwanLevel is called without one.
  P::Instance()->SetNowUseLevel(levelNumber);
  screens::CloseForm(UIFormName::MainForm);
  screens::CloseForm(UIFormName::LevelUI);
  screens::OpenForm(UIFormName::GamePlay);
  GameMange::Instance()->SpwanLevel();
}

void ItemCtrl::Clean() {
  if (BgBtn && bound_) UIEventListener::RemoveOnClickListener(BgBtn.Get(), UIVoidPointerEvent::Bind(this, &ItemCtrl::BtnOn));
  bound_ = false;
  engine::Destroy(sceneObject());
}

// ---- a page ----

void LevelItemCtrl::Init(int page) {
  index = page;
  Find();
  SpwanItem();
}

void LevelItemCtrl::Find() {
  // The object's name begins with a small L, not a capital i, and has to match the template
  // exactly.
  Item = sceneObject()->Find("ltem");
  root = sceneObject()->Find("root");
  if (Item) Item->SetActive(false);
}

void LevelItemCtrl::SpwanItem() {
  if (!Item || !root) {
    LOG::Error(std::string("a level select page lacks its button template or its root"), false);
    return;
  }
  for (int k = 1; k <= P::PagMaxLevel; ++k) {
    // Pages count from 0 and levels from 1: with 6 levels to a page, page 1 holds levels 7 to 12.
    // Numbers beyond MaxLevel are skipped, so the last page may be partly empty.
    const int n = P::PagMaxLevel * index + k;
    if (n > P::MaxLevel) continue;
    auto* item = ComponentOf<ItemCtrl>(CopyUnder(Item.Get(), root.Get()));
    item->Init(n);
    ItemCtrlList.emplace_back(item);
  }
}

void LevelItemCtrl::Clean() {
  for (const auto& item : ItemCtrlList)
    if (item) item->Clean();
  engine::Destroy(sceneObject());
}

// ---- paged scrolling ----

void ScrollViewListener::Init() {
  sRect = engine::Ref<engine::ScrollRect>(sceneObject()->GetComponent<engine::ScrollRect>());
  // pageCount is the number of children that make up one page; a value below 1 is taken as 1,
  // which avoids a division by zero.
  const int pages = listItem ? static_cast<int>(listItem->childCount()) / std::max(pageCount, 1) : 0;
  pageIndex = static_cast<float>(pages - 1);
  if (listItem && listItem->childCount() > 0)
    for (int k = 1; k <= pageIndex; ++k) listPageValue.push_back(k / pageIndex);
  smooting = normalSpeed;
  ShowPage();
  Log::Info("按钮绑定");
  if (nextPage) UIEventListener::AddOnClickListener(nextPage.Get(), UIVoidPointerEvent::Bind(this, &ScrollViewListener::BtnRightGo));
  if (prePage) UIEventListener::AddOnClickListener(prePage.Get(), UIVoidPointerEvent::Bind(this, &ScrollViewListener::BtnLeftGo));
}

void ScrollViewListener::ShowPage() {
  if (pageNumber) pageNumber->SetText(Whole(nowindex + 1) + "/" + Whole(pageIndex + 1));
}

void ScrollViewListener::Update() {
  if (isDrag || !sRect) return;
  const float p = sRect->horizontalNormalizedPosition();
  // Each frame covers a share of the remaining distance, so the view slows down as it arrives. The
  // cap of 1 makes a long frame land on the target instead of overshooting it.
  const float step = std::min(1.0f, engine::Time::deltaTime() * smooting);
  sRect->SetHorizontalNormalizedPosition(p + (m_targetPos - p) * step);
}

void ScrollViewListener::OnBeginDrag(engine::PointerEventData&) {
  Log::Info("拖动开始");
  isDrag = true;
  if (sRect) beginDragPos = sRect->horizontalNormalizedPosition();
}

void ScrollViewListener::OnEndDrag(engine::PointerEventData&) {
  Log::Info("拖动结束");
  isDrag = false;
  const float p = sRect ? sRect->horizontalNormalizedPosition() : 0;
  // The release point is pushed on in the direction of the drag, so a short swipe can turn the
  // page. With pages at 0, 0.5 and 1 and a sensitivity of 0.2, a drag from 0 to 0.1 counts as 0.3
  // and goes to 0.5.
  endDragPos = p > beginDragPos ? p + sensitivity : p - sensitivity;
  std::size_t best = 0;
  for (std::size_t i = 1; i < listPageValue.size(); ++i)
    if (std::fabs(listPageValue[i] - endDragPos) < std::fabs(listPageValue[best] - endDragPos)) best = i;
  m_targetPos = listPageValue[best];
  nowindex = static_cast<float>(best);
  ShowPage();
  if (descriptionUICtrl) descriptionUICtrl->ShowPosType(static_cast<int>(best) + 1);
}

void ScrollViewListener::GoToPage(float page) {
  // Stepping past either end stays on the first or last page. pageIndex is -1 when there are no
  // pages, so the upper bound is raised to 0 to keep the range valid.
  nowindex = std::clamp(page, 0.0f, std::max(pageIndex, 0.0f));
  const auto at = static_cast<std::size_t>(nowindex);
  if (at < listPageValue.size()) m_targetPos = listPageValue[at];
  ShowPage();
}

void ScrollViewListener::BtnLeftGo(engine::PointerEventData&) {
  GoToPage(nowindex - 1);
  Log::Info("LastBtn:" + Whole(nowindex));
  screens::ClickTone();
}

void ScrollViewListener::BtnRightGo(engine::PointerEventData&) {
  GoToPage(nowindex + 1);
  Log::Info("nextBtn:" + Whole(nowindex));
  screens::ClickTone();
}

// ---- the form ----

void LevelUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* rootObject = sceneObject();
  engine::SceneObject* view = rootObject->Find("Bg/ScrollView");
  scrollViewListener = engine::Ref<ScrollViewListener>(view ? view->GetComponent<ScrollViewListener>() : nullptr);
  scrollRect = engine::Ref<engine::ScrollRect>(view ? view->GetComponent<engine::ScrollRect>() : nullptr);
  LevelItem = rootObject->Find("Bg/LevelItem");
  CloseBtn = rootObject->Find("Bg/CloseBtn");
  if (LevelItem) LevelItem->SetActive(false);
  if (CloseBtn && !bound_) {
    UIEventListener::AddOnClickListener(CloseBtn.Get(), UIVoidPointerEvent::Bind(this, &LevelUICtrl::CloseBtnOn));
    bound_ = true;
  }
  SuperDataSdk::DataAPI(APIstatEvent::show_selectLevel);
  // Rounds up so that leftover levels get a page of their own: 7 levels at 3 to a page make 3
  // pages.
  const int pages = P::PagMaxLevel >= P::MaxLevel ? 1 : P::MaxLevel / P::PagMaxLevel + (P::MaxLevel % P::PagMaxLevel ? 1 : 0);
  engine::SceneObject* content = scrollRect && scrollRect->content() ? scrollRect->content()->sceneObject() : nullptr;
  // The close button is bound by now, so a form without its parts can still be closed.
  if (!LevelItem || content == nullptr || !scrollViewListener) {
    LOG::Error(std::string("the level select lacks its page template or its paged scroll view"), false);
    return;
  }
  for (int i = 0; i < pages; ++i) {
    auto* page = ComponentOf<LevelItemCtrl>(CopyUnder(LevelItem.Get(), content));
    // SpwanItem works out its level numbers from index and copies what Find has looked up, so both
    // must come before it.
    page->index = i;
    page->Find();
    page->SpwanItem();
    LevelItemCtrlList.emplace_back(page);
  }
  scrollViewListener->Init();
}

void LevelUICtrl::OnClose() {
  BaseUIForm::OnClose();
  for (const auto& page : LevelItemCtrlList)
    if (page) page->Clean();
  if (CloseBtn && bound_) UIEventListener::RemoveOnClickListener(CloseBtn.Get(), UIVoidPointerEvent::Bind(this, &LevelUICtrl::CloseBtnOn));
  bound_ = false;
}

void LevelUICtrl::CloseBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  screens::CloseForm(UIFormName::LevelUI);
}
