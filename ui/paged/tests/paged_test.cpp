/*
 * Drives the pager, its indicator bar and the double scroll surface with synthetic pointer events,
 * and checks page indices, content offsets and toggle states. PagedTest sets up input, a canvas
 * and builders for pagers; the bar and double scroll fixtures extend it, so their SetUp calls its
 * SetUp first. Swipe sends its events through Step, and each Step is one simulated sixtieth of a
 * second, so the frame counts below stand for times.
 */
#include <cmath>

#include "engine/frame/engine.h"
#include "engine/template/template.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tests/ui_test_support.h"
#include "ui/paged/paged_types.h"
#include "ui/paged/scroll_view_page.h"
#include "ui/paged/scroll_view_page_bar.h"
#include "ui/paged/ui_double_scroll_rect.h"

namespace {

using engine::Vector2;
using UGUI::ScrollViewPage;

constexpr double kDt = 1.0 / 60;
constexpr Vector2 kCentre{500, 400};

// Frames through the engine's own loop: input, the event system's update, late steps.
class PagedTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UGUI::RegisterPagedTypes();
    // Queued events are taken up in this phase, so without the handler Step would move no pointer.
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input,
                                               std::function<void()>([] { engine::Input::Update(); }));
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
  }
  void Step(std::vector<engine::InputEvent> events = {}) {
    for (const auto& e : events) engine::Input::Queue(e);
    engine::Engine::Instance().Frame(kDt);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // A press at the centre, one move per frame by `delta`, then `holdFrames` still frames
  // and the release where the pointer is.
  void Swipe(Vector2 delta, int moves, int holdFrames = 0) {
    Vector2 p = kCentre;
    Step({Down(0, p)});
    for (int i = 0; i < moves; ++i) {
      p = p + delta;
      Step({Move(0, p)});
    }
    // Holding decides how the release is read: 30 frames are 0.5 s, longer than the pager's 0.25 s
    // flick window, so the last move no longer counts as a swipe.
    Steps(holdFrames);
    Step({Up(0, p)});
  }

  // A 300 x 200 view at the centre over `pages` pages of 300 x 200 side by side.
  ScrollViewPage* MakePager(int pages, const char* name = "Pager") {
    engine::Image* view = MakeImage(canvas->sceneObject(), name, kCentre, {300, 200});
    view->sceneObject()->AddComponent<engine::RectMask2D>();
    auto* pager = view->sceneObject()->AddComponent<ScrollViewPage>();
    pager->SetVertical(false);
    // The width leaves a scroll range of 300 * (pages - 1), so three pages have 600 px and one
    // page step of 0.5 is 300 px.
    engine::RectTransform* content = MakeContent(view->sceneObject(), {300.0f * pages, 200});
    for (int i = 0; i < pages; ++i) {
      engine::SceneObject* page = engine::SceneObject::Create("Page" + std::to_string(i), content->sceneObject());
      auto* rt = page->AddComponent<engine::RectTransform>();
      rt->SetSizeDelta({300, 200});
    }
    pager->SetContent(content);
    engine::CanvasSystem::Update();
    return pager;
  }
  static engine::RectTransform* MakeContent(engine::SceneObject* view, Vector2 size) {
    engine::SceneObject* c = engine::SceneObject::Create("Content", view);
    auto* rt = c->AddComponent<engine::RectTransform>();
    // Anchors and pivot at the top left make the anchored position the scroll offset itself: 0 at
    // the start, negative x to the left, positive y upwards.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    return rt;
  }
  static float X(ScrollViewPage* pager) { return pager->content()->anchoredPosition().x; }

  engine::Canvas* canvas = nullptr;
};

TEST_F(PagedTest, ASwipeTurnsOnePageAndASlowDragSnapsToTheNearest) {
  struct Case {
    const char* what;
    int startPage;
    Vector2 delta;
    int moves, holdFrames;
    int expectedPage;
  };
  // The three-move swipes cover at most 90 of the 600 px, which is still nearest the starting
  // page, so a changed index there can only come from the swipe branch. Ten slow moves of 10 px
  // reach at most 0.17, closer to 0 than to 0.5.
  const Case cases[] = {
      {"swipe left", 0, {-30, 5}, 3, 0, 1},
      {"swipe right", 2, {30, 5}, 3, 0, 1},
      {"swipe left on the last page stays", 2, {-30, 0}, 3, 0, 2},
      {"mostly vertical snaps back", 1, {5, 30}, 3, 0, 1},
      // Dragged 200 px (a third of the way) and held: nearer page 1 than page 0.
      {"slow drag past half a page", 0, {-10, 0}, 20, 30, 1},
      {"slow drag under half a page", 0, {-10, 0}, 10, 30, 0},
      {"slow drag back", 2, {10, 0}, 20, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollViewPage* pager = MakePager(3);
    pager->MoveToIndex(c.startPage);
    // Each frame leaves 0.65 of the distance, so after 60 nothing measurable remains and the drag
    // starts from rest on the page.
    Steps(60);
    ASSERT_NEAR(X(pager), -300.0f * c.startPage, 0.5f);
    std::vector<int> changes;
    // Added after the move to the start page, so only what the swipe causes is recorded.
    pager->onPageIndexChange.Add([&](int i) { changes.push_back(i); });
    Swipe(c.delta, c.moves, c.holdFrames);
    EXPECT_EQ(pager->Index(), c.expectedPage);
    Steps(60);
    EXPECT_NEAR(X(pager), -300.0f * c.expectedPage, 0.5f);
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.5f * c.expectedPage, 1e-3f);
    // A clamped or unchanged index must raise no event, and a turn exactly one.
    EXPECT_EQ(changes, c.expectedPage == c.startPage ? std::vector<int>{} : std::vector<int>{c.expectedPage});
    engine::Destroy(pager->sceneObject());
    Step();
  }
}

TEST_F(PagedTest, AFlickWhoseLastFrameStoodStillStillTurnsThePage) {
  ScrollViewPage* pager = MakePager(3);
  Vector2 p = kCentre;
  Step({Down(0, p)});
  for (int i = 0; i < 3; ++i) Step({Move(0, p = p + Vector2{-20, 0})});
  // A few frames without movement, within the flick window, then the release.
  Steps(5);
  // About 0.1 s has passed since the last move, inside the 0.25 s window. The pointer covered 60
  // px, a tenth of the range, so nearness alone would choose page 0; index 1 shows that the stored
  // (-20, 0) move was used.
  Step({Up(0, p)});
  EXPECT_EQ(pager->Index(), 1);
  EXPECT_EQ(pager->velocity(), (Vector2{0, 0}));  // no inertia after a drag
}

TEST_F(PagedTest, BetweenDragsTheViewEasesAThirdOfTheWayEachFrame) {
  ScrollViewPage* pager = MakePager(3);
  pager->MoveToIndex(2);
  Step();
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.35f, 1e-3f);
  Step();
  // The second frame takes 0.35 of the 0.65 that was left, giving 0.5775.
  EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.35f + 0.65f * 0.35f, 1e-3f);
  Steps(60);
  EXPECT_NEAR(X(pager), -600, 0.5f);
}

// No frame runs here: a page call sets the index and the target at once, so both are read straight
// after it.
TEST_F(PagedTest, PageMovesWrapClampAndSkipTheTemplateChild) {
  ScrollViewPage* pager = MakePager(3);
  struct Case {
    const char* what;
    int from;
    std::function<void()> move;
    int index;
    float target;
  };
  const Case cases[] = {
      {"next wraps", 2, [&] { pager->MoveToNext(); }, 0, 0},
      {"previous wraps", 0, [&] { pager->MoveToL(); }, 2, 1},
      {"index beyond is the last", 0, [&] { pager->MoveToIndex(10); }, 2, 1},
      {"negative index is the first", 2, [&] { pager->MoveToIndex(-1); }, 0, 0},
      {"next from the middle", 1, [&] { pager->MoveToNext(); }, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pager->MoveToIndex(c.from);
    c.move();
    EXPECT_EQ(pager->Index(), c.index);
    EXPECT_FLOAT_EQ(pager->targetPosition(), c.target);
  }
  // A template child among the content's children is no page.
  pager->hasPrefabChild = true;
  // Three children less the template leave two pages, so the step is 1 and so is the last page's
  // target.
  EXPECT_EQ(pager->GetCount(), 2);
  // The last case left the index at 2; setting the flag does not correct it, only the next move
  // does.
  pager->MoveToIndex(5);
  EXPECT_EQ(pager->Index(), 1);
  EXPECT_FLOAT_EQ(pager->targetPosition(), 1);
  // One page sits at 0.
  ScrollViewPage* single = MakePager(1, "Single");
  // The step for one page is 1, but the index is held at 0, so the target is 0.
  single->MoveToIndex(3);
  EXPECT_EQ(single->Index(), 0);
  EXPECT_FLOAT_EQ(single->targetPosition(), 0);
}

TEST_F(PagedTest, ATemplateConfiguresThePagerItsBarAndADoubleSurface) {
  // Object paths in the fields become references: a dot is the object itself, which serves as
  // hScroll because the pager is a ScrollRect, and the others name descendants.
  const auto tpl = engine::Template::Parse(R"({
    "name": "Pager", "rectTransform": {"sizeDelta": [300, 200]},
    "components": [
      {"type": "Image"},
      {"type": "ScrollViewPage", "content": "Content", "vertical": false, "hasPrefabChild": true},
      {"type": "ScrollViewPageBar", "playOnAwake": false, "loop": false, "playInterval": 1.5,
       "tipsRoot": "Tips", "tipsItemPfb": "Tips/Tip"},
      {"type": "UIDoubleScrollRect", "hScroll": ".", "vScroll": "Content/Inner"}
    ],
    "children": [
      {"name": "Content", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                            "sizeDelta": [600, 200]},
       "children": [
         {"name": "Template", "rectTransform": {}},
         {"name": "A", "rectTransform": {}},
         {"name": "Inner", "rectTransform": {}, "components": [{"type": "ScrollRect", "horizontal": false}]}
       ]},
      {"name": "Tips", "rectTransform": {},
       "children": [{"name": "Tip", "rectTransform": {}, "components": [{"type": "Image"}, {"type": "Toggle"}]}]}
    ]})",
                                           "pager.json");
  engine::SceneObject* root = engine::Instantiate(*tpl, canvas->sceneObject());
  auto* pager = root->GetComponent<ScrollViewPage>();
  ASSERT_NE(pager->content(), nullptr);
  EXPECT_EQ(pager->content()->sceneObject()->name(), "Content");
  EXPECT_FALSE(pager->vertical());
  EXPECT_EQ(pager->GetCount(), 2);
  auto* bar = root->GetComponent<UGUI::ScrollViewPageBar>();
  // Holds only if playOnAwake was filled in before Awake ran, as its default is true.
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_FALSE(bar->loop);
  EXPECT_FLOAT_EQ(bar->playInterval, 1.5f);
  EXPECT_FALSE(bar->tipsItemPfb->activeSelf());  // hidden when the bar was created
  bar->SetTipsCount(2);
  EXPECT_EQ(bar->indicators().size(), 2u);
  EXPECT_EQ(bar->indicators()[0]->transform().parent(), &bar->tipsRoot->sceneObject()->transform());
  auto* dbl = root->GetComponent<UGUI::UIDoubleScrollRect>();
  EXPECT_EQ(dbl->hScroll.Get(), pager);
  ASSERT_NE(dbl->vScroll.Get(), nullptr);
  EXPECT_EQ(dbl->vScroll->sceneObject()->name(), "Inner");
}

class PageBarTest : public PagedTest {
 protected:
  void SetUp() override {
    PagedTest::SetUp();
    pager = MakePager(3);
    engine::SceneObject* tips = engine::SceneObject::Create("Tips", canvas->sceneObject());
    auto* tipsRt = tips->AddComponent<engine::RectTransform>();
    group = tips->AddComponent<engine::ToggleGroup>();
    engine::Image* item = MakeImage(tips, "Tip", {500, 200}, {20, 20});
    auto* toggle = item->sceneObject()->AddComponent<engine::Toggle>();
    // On a page change the bar only switches an indicator on, so the group, shared by the copies,
    // is what switches the previous one off.
    toggle->SetGroup(group);
    // Awake already runs here, with playOnAwake at its default and no template set, so the later
    // call must not subscribe a second time.
    bar = pager->sceneObject()->AddComponent<UGUI::ScrollViewPageBar>();
    bar->tipsRoot = tipsRt;
    bar->tipsItemPfb = item->sceneObject();
    // The fields are set after the creation hook here; a template sets them before.
    bar->Awake();
  }
  std::vector<bool> States() const {
    std::vector<bool> on;
    for (const auto& i : bar->indicators()) on.push_back(i->GetComponent<engine::Toggle>()->isOn());
    return on;
  }
  ScrollViewPage* pager = nullptr;
  UGUI::ScrollViewPageBar* bar = nullptr;
  engine::ToggleGroup* group = nullptr;
};

TEST_F(PageBarTest, IndicatorsFollowThePageAndAreReused) {
  EXPECT_FALSE(bar->tipsItemPfb->activeSelf());
  bar->SetTipsCount(3);
  ASSERT_EQ(bar->indicators().size(), 3u);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  // The event is raised inside the call, so the toggles have changed without a frame.
  pager->MoveToIndex(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  std::vector<engine::SceneObject*> first;
  for (const auto& i : bar->indicators()) first.push_back(i.Get());
  // Fewer indicators: the old ones are reused, the one left over is hidden.
  bar->SetTipsCount(2);
  ASSERT_EQ(bar->indicators().size(), 2u);
  int hidden = 0;
  for (engine::SceneObject* o : first) {
    if (!o->activeSelf()) ++hidden;
  }
  EXPECT_EQ(hidden, 1);
  for (const auto& i : bar->indicators())
    EXPECT_NE(std::find(first.begin(), first.end(), i.Get()), first.end());
  EXPECT_EQ(States(), (std::vector<bool>{true, false}));
  // The pager is already on page 2, so it leaves first; moving there again would raise no event
  // and prove nothing.
  pager->MoveToIndex(0);
  pager->MoveToIndex(2);  // page 2 has no indicator now: nothing changes
  EXPECT_EQ(States(), (std::vector<bool>{true, false}));
  bar->SetTipsCount(0);
  EXPECT_TRUE(bar->indicators().empty());
}

TEST_F(PageBarTest, AutoAdvanceTurnsPagesByItselfAndHoldsWhileDragged) {
  bar->SetTipsCount(3);
  ASSERT_TRUE(bar->isPlaying());
  // 179 frames are 2.98 s and 181 are 3.02 s, either side of the 3 s interval; the frame in
  // between is left unchecked because the summed float steps may land just under or over it.
  Steps(179);
  EXPECT_EQ(pager->Index(), 0);
  Steps(2);
  EXPECT_EQ(pager->Index(), 1);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  // A long drag (up and down, so the page stays) holds the timer; it starts again from 0
  // afterwards.
  Vector2 p = kCentre;
  Step({Down(0, p)});
  Step({Move(0, p = p + Vector2{0, -15})});
  // 200 frames are 3.3 s, so the page would turn here if the timer kept running. The one-pixel
  // moves cancel out while keeping the drag going.
  for (int i = 0; i < 200; ++i) Step({Move(0, p = p + Vector2{0, i % 2 ? 1.0f : -1.0f})});
  Step({Up(0, p)});
  EXPECT_EQ(pager->Index(), 1);
  // 170 frames are 2.8 s, too short when counted from the release; the 15 after them bring it to
  // 3.1 s.
  Steps(170);
  EXPECT_EQ(pager->Index(), 1);
  Steps(15);
  EXPECT_EQ(pager->Index(), 2);
  // It wraps to the first page.
  Steps(181);
  EXPECT_EQ(pager->Index(), 0);
  Steps(60);
  EXPECT_NEAR(X(pager), 0, 0.5f);
}

TEST_F(PageBarTest, WithoutLoopItAdvancesOnceAndStops) {
  bar->loop = false;
  bar->Play();
  Steps(181);
  EXPECT_EQ(pager->Index(), 1);
  EXPECT_FALSE(bar->isPlaying());
  // 400 frames are 6.7 s, more than two intervals, so a timer still running would show.
  Steps(400);
  EXPECT_EQ(pager->Index(), 1);
}

// A horizontal pager of vertical lists; the drag surface inside one list hands each drag
// to the view whose direction it follows.
class DoubleScrollTest : public PagedTest {
 protected:
  void SetUp() override {
    PagedTest::SetUp();
    engine::Image* hView = MakeImage(canvas->sceneObject(), "HView", kCentre, {300, 200});
    hView->sceneObject()->AddComponent<engine::RectMask2D>();
    hScroll = hView->sceneObject()->AddComponent<engine::ScrollRect>();
    hScroll->SetVertical(false);
    // Without inertia the content stays where the drag left it, so the distance can be checked
    // closely.
    hScroll->SetInertia(false);
    hContent = MakeContent(hView->sceneObject(), {900, 200});
    hScroll->SetContent(hContent);
    engine::Image* vView = MakeImage(hContent->sceneObject(), "VView", kCentre, {300, 200});
    vScroll = vView->sceneObject()->AddComponent<engine::ScrollRect>();
    vScroll->SetHorizontal(false);
    vScroll->SetInertia(false);
    vContent = MakeContent(vView->sceneObject(), {300, 800});
    vScroll->SetContent(vContent);
    engine::Image* surface = MakeImage(vContent->sceneObject(), "Surface", kCentre, {300, 200});
    auto* dbl = surface->sceneObject()->AddComponent<UGUI::UIDoubleScrollRect>();
    dbl->hScroll = hScroll;
    dbl->vScroll = vScroll;
    engine::CanvasSystem::Update();
  }
  engine::ScrollRect *hScroll = nullptr, *vScroll = nullptr;
  engine::RectTransform *hContent = nullptr, *vContent = nullptr;
};

TEST_F(DoubleScrollTest, EachDragGoesToTheViewOfItsDirection) {
  struct Case {
    const char* what;
    Vector2 delta;
    Vector2 hMoved, vMoved;
  };
  // The drag begins at the first move past the threshold; the four moves after it count.
  const Case cases[] = {
      {"horizontal", {-20, 3}, {-80, 0}, {0, 0}},
      {"vertical", {3, 20}, {0, 0}, {0, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hContent->SetAnchoredPosition({0, 0});
    vContent->SetAnchoredPosition({0, 0});
    engine::CanvasSystem::Update();
    Swipe(c.delta, 5);
    EXPECT_NEAR(hContent->anchoredPosition().x, c.hMoved.x, 0.5f);
    EXPECT_NEAR(vContent->anchoredPosition().y, c.vMoved.y, 0.5f);
    // Whichever view took the drag, neither may stay disabled after it.
    EXPECT_TRUE(hScroll->enabled());
    EXPECT_TRUE(vScroll->enabled());
  }
}

}  // namespace
