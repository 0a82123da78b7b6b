/*
 * Checks CUIList through real scene objects: layout, recycling while scrolling, selection,
 * scrolling into view, centring and the scroll bar. Each test builds a list with Make from the
 * fixture, changes it through SetCount, ScrollTo or a selection call, and reads back positions,
 * live indices or content size. The expected numbers follow from the item size plus spacing, 110
 * across and 60 down for the usual 100 by 50 items. Positions count right and down from the
 * content's top left corner, so lower rows have negative y. Animated scrolls need engine frames;
 * the other steps take effect at once.
 */
#include <memory>

#include "engine/ui/scrollbar.h"
#include "ui/pointer/ui_input_handler.h"

#include "list_fixture.h"

namespace {

using namespace listtest;

// One expected item; a case lists only the indices that show its layout rule, not the whole list.
struct Placed {
  int index;
  Vector2 position;  // left, top
};

TEST_F(ListFixture, EveryLayoutPlacesItemsAndSizesTheContent) {
  struct Case {
    const char* what;
    ListShape shape;
    std::vector<Placed> placed;
    Vector2 contentSize;
  };
  auto sizes = [](std::vector<Vector2> v) { return std::make_shared<std::vector<Vector2>>(std::move(v)); };
  // Content size is the extent of the items, raised to at least the viewport on each axis. Five
  // rows give 5 * 50 + 4 * 10 = 290 in height, while the width of 100 becomes 300. Four items in a
  // row give 4 * 100 + 3 * 10 = 430.
  const Case cases[] = {
      {"one column", {enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 5},
       {{0, {0, 0}}, {1, {0, -60}}, {4, {0, -240}}}, {300, 290}},
      {"one row", {enUIListType::Horizontal, {300, 200}, {100, 50}, {10, 10}, 4},
       {{0, {0, 0}}, {1, {110, 0}}, {3, {330, 0}}}, {430, 200}},
      // Rows hold every item whose right edge stays within the width: 3 in 320, 2 in 300.
      {"grid rows of three", {enUIListType::VerticalGrid, {320, 100}, {100, 50}, {10, 10}, 4},
       {{0, {0, 0}}, {1, {110, 0}}, {2, {220, 0}}, {3, {0, -60}}}, {320, 110}},
      {"grid rows of two", {enUIListType::VerticalGrid, {300, 100}, {100, 50}, {10, 10}, 3},
       {{1, {110, 0}}, {2, {0, -60}}}, {300, 110}},
      {"grid columns", {enUIListType::HorizontalGrid, {300, 170}, {100, 50}, {10, 10}, 4},
       {{0, {0, 0}}, {2, {0, -120}}, {3, {110, 0}}}, {300, 170}},
      {"a negative start offset moves a column down",
       {enUIListType::Vertical, {300, 100}, {100, 50}, {0, 0}, 2, false, true,
        [](CUIList& l) { l.m_elementLayoutOffset = -20; }},
       {{0, {0, -20}}, {1, {0, -70}}}, {300, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CUIList* list = Make(c.shape);
    // These lists are not optimised, so each index has an item even where it lies outside the
    // view.
    ASSERT_EQ(static_cast<int>(list->usedElements().size()), c.shape.amount);
    for (const Placed& p : c.placed) {
      CUIListElement* e = list->GetElemenet(p.index);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->m_index, p.index);
      EXPECT_EQ(PositionOf(e), p.position);
      EXPECT_EQ(e->sceneObject()->name(), "Item_" + std::to_string(p.index));
    }
    EXPECT_EQ(list->GetContentSize(), c.contentSize);
    EXPECT_EQ(Content(list)->sizeDelta(), c.contentSize);
  }

  // Own sizes: a column takes each item's height (and the template's width), a row each
  // width; grids keep the template's size.
  struct SizeCase {
    enUIListType type;
    Vector2 secondSize, thirdPosition;
  };
  // In the column the third item starts after heights 20 and 80 with two gaps: -(20 + 10 + 80 +
  // 10) = -120. In the row it starts after widths 20 and 40: 20 + 10 + 40 + 10 = 80. The grid
  // ignores the listed sizes and fits two items in 210, so the third opens the second row at -60.
  for (const SizeCase& c : {SizeCase{enUIListType::Vertical, {100, 80}, {0, -120}},
                            SizeCase{enUIListType::Horizontal, {40, 50}, {80, 0}},
                            SizeCase{enUIListType::VerticalGrid, {100, 50}, {0, -60}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CUIList* list = Make({c.type, {210, 300}, {100, 50}, {10, 10}, 0});
    list->SetCount(3, sizes({{20, 20}, {40, 80}, {60, 10}}));
    EXPECT_EQ(list->GetElemenet(1)->GetComponent<engine::RectTransform>()->sizeDelta(), c.secondSize);
    EXPECT_EQ(PositionOf(list->GetElemenet(2)), c.thirdPosition);
  }
}

// Each case scrolls through several stops and checks which indices have an item, that those items
// sit on their stored rects, and that objects are reused instead of added.
TEST_F(ListFixture, OptimisedListsKeepOnlyVisibleItemsAliveWhileScrolling) {
  struct Stop {
    Vector2 position;
    std::vector<int> live;
  };
  struct Case {
    const char* what;
    ListShape shape;
    std::vector<Stop> stops;
    // This equals the largest number live at one stop. It holds because items leaving the view are
    // recycled before new ones are asked for.
    std::size_t objects;  // item objects ever made
  };
  // An item whose edge just meets the view counts as visible. In the row at -250, item 5 starts at
  // 550 - 250 = 300, the right edge, so four items are live and not three. The grid at 1800 shows
  // rows 30 to 33, and the last of them holds only item 99.
  const Case cases[] = {
      // Rows 60 apart in a 200 high view: at 0 rows 0-3 (row 3's top at -180), at 130 rows 2-5.
      {"one column", {enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 100, true},
       {{{0, 0}, Range(0, 3)}, {{0, 130}, Range(2, 5)}, {{0, 5000}, Range(83, 86)}, {{0, 0}, Range(0, 3)}}, 4},
      {"one row", {enUIListType::Horizontal, {300, 200}, {100, 50}, {10, 10}, 100, true},
       {{{0, 0}, Range(0, 2)}, {{-250, 0}, Range(2, 5)}, {{-1000, 0}, Range(9, 11)}}, 4},
      {"grid rows", {enUIListType::VerticalGrid, {320, 200}, {100, 50}, {10, 10}, 100, true},
       {{{0, 0}, Range(0, 11)}, {{0, 130}, Range(6, 17)}, {{0, 1800}, Range(90, 99)}}, 12},
      {"grid columns", {enUIListType::HorizontalGrid, {300, 170}, {100, 50}, {10, 10}, 100, true},
       {{{0, 0}, Range(0, 8)}, {{-250, 0}, Range(6, 17)}, {{-3000, 0}, Range(81, 92)}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CUIList* list = Make(c.shape);
    // The listener is added after Make, so the items of the first layout are not counted.
    int announced = 0;
    list->onInitElement.Add([&](CUIList*, int, CUIListElement* e) {
      ASSERT_NE(e, nullptr);
      ++announced;
    });
    for (const Stop& s : c.stops) {
      SCOPED_TRACE(testing::Message() << "at " << s.position.x << "," << s.position.y);
      ScrollTo(list, s.position);
      EXPECT_EQ(Live(list), s.live);
      for (CUIListElement* e : list->usedElements()) {
        EXPECT_TRUE(e->sceneObject()->activeSelf());
        const UGUI::stRect& r = list->elementRects()[static_cast<std::size_t>(e->m_index)];
        // The position must come from the stored rect of the index the item carries now, which
        // would fail if a reused item kept its old place.
        EXPECT_EQ(PositionOf(e), (Vector2{static_cast<float>(r.m_left), static_cast<float>(r.m_top)}));
        EXPECT_EQ(list->GetElemenet(e->m_index), e);
        EXPECT_EQ(e->indexInList(), e->m_index);
      }
      for (CUIListElement* e : list->unusedElements()) EXPECT_FALSE(e->sceneObject()->activeSelf());
      // A frame in which the content did not move changes nothing.
      const int before = announced;
      list->CustomUpdate();
      EXPECT_EQ(announced, before);
    }
    EXPECT_EQ(list->m_content->childCount(), c.objects);
    EXPECT_EQ(list->elementRects().size(), 100u);
  }
}

// At 400 row 6 still reaches 10 into the view and row 10, at -600 + 400 = -200, just touches the
// lower edge. Row 1 is far above and stays only because it is being dragged.
TEST_F(ListFixture, TheDraggedItemStaysLiveOutsideTheView) {
  CUIList* list = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 100, true});
  list->SetCurrentDraggedElementIndex(1);
  ScrollTo(list, {0, 400});
  EXPECT_EQ(Live(list), (std::vector<int>{1, 6, 7, 8, 9, 10}));
  list->SetCurrentDraggedElementIndex(-1);
  // Scrolls by one more unit because a frame without movement returns early and would leave row 1
  // alive.
  ScrollTo(list, {0, 401});
  EXPECT_EQ(Live(list), Range(6, 10));
}

// Walks one list through shrinking and growing counts, then offers it size lists that do and do
// not match the count.
TEST_F(ListFixture, CountsBelowOneShowTheZeroHintAndMismatchedSizeListsChangeNothing) {
  engine::SceneObject* hint = engine::SceneObject::Create("Nothing", canvas->sceneObject());
  CUIList* list = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 2, false, true,
                        [&](CUIList& l) { l.m_ZeroTipsObj = hint; }});
  struct Case {
    int amount;
    int count;
    bool hintShown;
  };
  // The order matters: going from 0 to 3 and back shows that the hint is switched both ways, and
  // the last case leaves one live item for the checks below.
  for (const Case& c : {Case{-5, 0, true}, Case{3, 3, false}, Case{0, 0, true}, Case{1, 1, false}}) {
    SCOPED_TRACE(c.amount);
    list->SetCount(c.amount);
    EXPECT_EQ(list->GetElementAmount(), c.count);
    EXPECT_EQ(static_cast<int>(list->usedElements().size()), c.count);
    EXPECT_EQ(hint->activeSelf(), c.hintShown);
  }
  // Items are reused: three were made for the count of 3, and only those exist.
  EXPECT_EQ(list->m_content->childCount(), 3u);
  EXPECT_EQ(list->unusedElements().size(), 2u);
  for (CUIListElement* e : list->unusedElements()) EXPECT_FALSE(e->sceneObject()->activeSelf());

  // Three sizes do not fit a count of 4, so the list must keep its single item from the loop
  // above.
  auto three = std::make_shared<std::vector<Vector2>>(3, Vector2{100, 20});
  list->SetCount(4, three);
  EXPECT_EQ(list->GetElementAmount(), 1);
  EXPECT_EQ(list->usedElements().size(), 1u);
  // The owner's size list is emptied when the list goes.
  list->SetCount(3, three);
  // The height of 20 comes from the size list; the template alone would give 50.
  EXPECT_EQ(list->GetElemenet(2)->m_rect.m_height, 20);
  // The test and the list share the vector, so clearing it inside the list is visible here.
  list->UnInitialize();
  EXPECT_TRUE(three->empty());
}

TEST_F(ListFixture, LookUpsInAListWithoutItemsFindNothing) {
  // No template: the owner still hears of every index, with no item.
  std::vector<int> announced;
  // The count in Make is 0, so nothing is announced before the listener is attached.
  CUIList* list = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 0, false, false});
  list->onInitElement.Add([&](CUIList*, int i, CUIListElement* e) {
    EXPECT_EQ(e, nullptr);
    announced.push_back(i);
  });
  list->SetCount(3);
  EXPECT_EQ(announced, (std::vector<int>{0, 1, 2}));
  // Tries an index below the range, the first and last valid ones, and one past the end. With no
  // item there is no rect either, so the move must leave the content where it is.
  for (int i : {-1, 0, 2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->GetElemenet(i), nullptr);
    EXPECT_FALSE(list->IsElementInScrollArea(i));
    list->MoveElementInScrollArea(i, true);
  }
  // Selecting an index without an item must not crash, and the selected element is then null.
  list->SelectElement(1, true);
  EXPECT_EQ(list->GetSelectedElement(), nullptr);
  EXPECT_EQ(list->GetMaxIndexInScrollArea(), -1);
  EXPECT_EQ(Content(list)->anchoredPosition(), (Vector2{0, 0}));
  list->SetCount(0);
  EXPECT_EQ(list->GetMaxIndexInScrollArea(), -1);
}

TEST_F(ListFixture, SelectionTellsTheItemsAndAnItemCanSelectItself) {
  CUIList* list = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 3});
  auto* second = static_cast<RecordingElement*>(list->GetElemenet(1));
  auto* third = static_cast<RecordingElement*>(list->GetElemenet(2));
  // The layout in Make may already have reported a selection state, so the records are emptied to
  // leave only what follows.
  second->shown.clear();
  third->shown.clear();
  int selectedEvents = 0;
  second->onSelected.Add([&] { ++selectedEvents; });
  // The item passes the selection on to its list, which then calls ChangeDisplay and raises
  // onSelected on that same item.
  second->OnSelected(nullptr);  // the item's pointer hook
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  EXPECT_EQ(list->GetSelectedElement(), second);
  EXPECT_EQ(second->shown, (std::vector<bool>{true}));
  EXPECT_EQ(selectedEvents, 1);
  // Moving the selection tells the old item false and the new one true, one call each.
  list->SelectElement(2, false);
  EXPECT_EQ(second->shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(third->shown, (std::vector<bool>{true}));
  EXPECT_EQ(list->GetLastSelectedElement(), second);
  // The same index again: only the last selection follows.
  list->SelectElement(2, false);
  EXPECT_EQ(list->GetLastSelectedIndex(), 2);
  EXPECT_EQ(third->shown, (std::vector<bool>{true}));
  // A re-layout shows the selection on the item that now carries the index.
  list->SetCount(3);
  EXPECT_EQ(static_cast<RecordingElement*>(list->GetElemenet(2))->shown.back(), true);
  EXPECT_TRUE(list->IsSelectedIndex(2));
}

// Covers the ways the content is moved other than by scrolling: straight to an item, by tween, by
// a nudge, and by centring a list that is too short to fill the view.
TEST_F(ListFixture, ScrollingIntoViewNudgingAndCentring) {
  // 10 rows 60 apart in a 200 high view.
  CUIList* list = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 10, true});
  list->MoveElementInScrollArea(5, true);  // bottom 350 below the top: the content goes up by 150
  EXPECT_EQ(Content(list)->anchoredPosition(), (Vector2{0, 150}));
  list->MoveElementInScrollArea(1, false);  // top at -60 + 150 = 90 above the view: back by 90
  // One frame must leave the tween between its start at 150 and its target at 60, which shows that
  // the scroll is animated and did not jump.
  engine::Engine::Instance().Frame(0.1);
  const float halfway = Content(list)->anchoredPosition().y;
  EXPECT_LT(halfway, 150);
  EXPECT_GT(halfway, 60);
  // Five more frames are enough to finish, and the position must then be exactly 60.
  for (int i = 0; i < 5; ++i) engine::Engine::Instance().Frame(0.1);
  EXPECT_EQ(Content(list)->anchoredPosition(), (Vector2{0, 60}));
  // Already in view: a tween still runs, to where it is.
  list->MoveElementInScrollArea(2, false);
  EXPECT_TRUE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(list)));
  // The reset has to stop the tween as well; otherwise its next step would move the content away
  // from the start again.
  list->ResetContentPosition();
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(list)));
  EXPECT_EQ(Content(list)->anchoredPosition(), (Vector2{0, 0}));

  // Nudges stop at the content's end on the axis they move.
  CUIList* tall = Make({enUIListType::Vertical, {300, 300}, {100, 400}, {0, 0}, 1});
  tall->MoveContent({0, 150});
  EXPECT_EQ(Content(tall)->anchoredPosition(), (Vector2{0, 100}));
  tall->MoveContent({0, -500});
  EXPECT_EQ(Content(tall)->anchoredPosition(), (Vector2{0, 0}));

  // A single grid row is centred as a full row.
  struct Centre {
    float viewportWidth, x, contentWidth;
  };
  // A full row is counted in steps of 110 from the first item: 100, 210, 320. In 320 nothing is
  // left over, so x is 0. In 350 a fourth item would need 430, so the 30 left over are split into
  // 15 on each side.
  for (const Centre& c : {Centre{320, 0, 320}, Centre{350, 15, 350}}) {
    SCOPED_TRACE(c.viewportWidth);
    CUIList* grid = Make({enUIListType::VerticalGrid, {c.viewportWidth, 200}, {100, 50}, {10, 10}, 1, false, true,
                          [](CUIList& l) { l.m_autoCenteredElements = true; }});
    EXPECT_EQ(Content(grid)->anchoredPosition().x, c.x);
    EXPECT_EQ(grid->GetContentSize().x, c.contentWidth);
  }
  // A short column is centred in the view's height.
  CUIList* column = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 2, false, true,
                          [](CUIList& l) { l.m_autoCenteredElements = true; }});
  // The column is 2 * 50 + 10 = 110 high, which gives -45, a shift downwards. The content itself
  // is raised to the view's 200, so there is nothing to scroll.
  EXPECT_EQ(Content(column)->anchoredPosition().y, (110 - 200) * 0.5f);
  EXPECT_TRUE(column->IsElementInScrollArea(1));
  EXPECT_FALSE(column->IsNeedScroll());
}

// Pins down the border between visible and hidden, which decides when an optimised list creates or
// recycles an item.
TEST_F(ListFixture, AnItemTouchingTheViewEdgeCountsAsVisible) {
  CUIList* list = Make({enUIListType::Horizontal, {300, 200}, {100, 50}, {10, 10}, 5, true});
  // Item 3's left edge is at 330: at -30 it touches the right edge.
  ScrollTo(list, {-30, 0});
  EXPECT_TRUE(list->IsElementInScrollArea(3));
  EXPECT_EQ(list->GetMaxIndexInScrollArea(), 3);
  // At -29 the item starts at 301, one unit outside, so it is recycled and item 2 is the last one
  // visible.
  ScrollTo(list, {-29, 0});
  EXPECT_FALSE(list->IsElementInScrollArea(3));
  EXPECT_EQ(list->GetMaxIndexInScrollArea(), 2);
}

// Runs over the four layouts: both vertical ones must use the bar as the vertical one, both
// horizontal ones as the horizontal one, and the other slot must be empty.
TEST_F(ListFixture, TheScrollBarRunsAlongTheListAndBecomesTheViewsBar) {
  struct Case {
    enUIListType type;
    engine::ScrollbarDirection direction;
    bool horizontal;
  };
  for (const Case& c : {Case{enUIListType::Vertical, engine::ScrollbarDirection::BottomToTop, false},
                        Case{enUIListType::VerticalGrid, engine::ScrollbarDirection::BottomToTop, false},
                        Case{enUIListType::Horizontal, engine::ScrollbarDirection::LeftToRight, true},
                        Case{enUIListType::HorizontalGrid, engine::ScrollbarDirection::LeftToRight, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::Scrollbar* bar = nullptr;
    CUIList* list = Make({c.type, {300, 200}, {100, 50}, {10, 10}, 30, true, true, [&](CUIList& l) {
                            engine::SceneObject* o = engine::SceneObject::Create("Bar", l.sceneObject());
                            o->AddComponent<engine::RectTransform>();
                            bar = o->AddComponent<engine::Scrollbar>();
                            // Starts with a direction that no case expects, so a list that left
                            // the bar alone would fail.
                            bar->SetDirection(engine::ScrollbarDirection::TopToBottom);
                          }});
    EXPECT_EQ(list->m_scrollBar.Get(), bar);  // found below the list
    EXPECT_EQ(bar->direction(), c.direction);
    engine::ScrollRect* scroll = list->m_scrollRect.Get();
    EXPECT_EQ(scroll->horizontal(), c.horizontal);
    EXPECT_EQ(scroll->vertical(), !c.horizontal);
    EXPECT_EQ(scroll->horizontalScrollbar(), c.horizontal ? bar : nullptr);
    EXPECT_EQ(scroll->verticalScrollbar(), c.horizontal ? nullptr : bar);
  }
}

TEST_F(ListFixture, ItemsAskingForAPointerScriptGetOneOnce) {
  for (bool wanted : {false, true}) {
    SCOPED_TRACE(wanted);
    CUIList* list = Make({enUIListType::Vertical, {300, 200}, {100, 50}, {10, 10}, 0, false, true,
                          [&](CUIList& l) { l.m_elementTemplate->GetComponent<CUIListElement>()->m_autoAddUIEventScript = wanted; }});
    // Make has already initialised the template through SetPrefab, so a clone can arrive with the
    // script on it. The count of exactly 1 catches a second one being added.
    list->SetCount(2);
    for (CUIListElement* e : list->usedElements())
      EXPECT_EQ(e->sceneObject()->GetComponents<Framework::CUIEventScript>().size(), wanted ? 1u : 0u);
    EXPECT_EQ(list->m_elementTemplate->GetComponents<Framework::CUIEventScript>().size(), wanted ? 1u : 0u);
  }
}

}  // namespace
