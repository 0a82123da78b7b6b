/*
 * Checks which images the cached hit testers report and in which tiles they file them. A test
 * makes a form, adds images, then calls Begin so the start step gathers them; images added later
 * are unknown until a refresh. Hits asks the raycaster directly and returns names from the top
 * down, while Tile shows the filing itself. Comparing the two separates a wrong tile from a failed
 * rect test. The last tests also go through the event system, a real form and a camera.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "ui/form/ui_form.h"
#include "ui/pointer/tests/pointer_fixture.h"
#include "ui/pointer/ui_event_listener.h"
#include "ui/pointer/ui_input_handler.h"
#include "ui/raycast/sgame_graphic_raycaster.h"

namespace {

using engine::Vector2;
using Mode = SGameGraphicRaycaster::RaycastMode;

// A form canvas over the design screen (1334 x 750: tiles of 333 x 187 pixels) whose hit
// tester is the cached one; the fixture's own canvas stays below it.
class HitTesting : public pointertest::PointerTest {
 protected:
  // Stores the new form and raycaster in the fixture, so the other helpers work on the latest
  // form. The mode is set before Begin because the start step reads it to decide whether to build
  // the cache and the tiles.
  engine::SceneObject* MakeForm(Mode mode, int sortingOrder = 10) {
    form = engine::SceneObject::Create("Form");
    form->AddComponent<engine::RectTransform>();
    form->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    form->AddComponent<engine::CanvasScaler>();
    raycaster = form->AddComponent<SGameGraphicRaycaster>();
    raycaster->raycastMode = mode;
    return form;
  }
  // The added CUIEventScript is what makes the image eligible for the cache. The position is the
  // centre: 200 with a size of 100 covers 150 to 250.
  engine::Image* Input(const char* name, Vector2 at, Vector2 size = {100, 100}, engine::SceneObject* parent = nullptr) {
    engine::Image* img = MakeImage(parent ? parent : form, name, at, size);
    img->sceneObject()->AddComponent<Framework::CUIEventScript>();
    return img;
  }
  // Has no CUIEventScript, so the cached modes leave it out unless a test adds a scroll view and
  // switches ignoreScrollRect off.
  engine::Image* Plain(const char* name, Vector2 at, Vector2 size = {100, 100}) {
    return MakeImage(form, name, at, size);
  }
  void Begin() { Step({}); }  // the start step builds the cache
  // The already argument fills the list with blank entries first, to show that the raycaster
  // appends and leaves earlier results in place.
  std::vector<std::string> Hits(Vector2 p, int already = 0) {
    engine::CanvasSystem::Update();
    engine::PointerEventData data;
    data.position = p;
    std::vector<engine::RaycastResult> out(static_cast<std::size_t>(already));
    raycaster->Raycast(data, out);
    std::vector<std::string> names;
    for (std::size_t i = static_cast<std::size_t>(already); i < out.size(); ++i) {
      names.push_back(out[i].gameObject->name());
      // The index counts from the start of the whole list: with 3 entries already there, the first
      // new hit has index 3.
      EXPECT_EQ(out[i].index, static_cast<float>(i));
      EXPECT_EQ(out[i].module, raycaster);
    }
    return names;
  }
  // Lists names in filing order; a destroyed image is shown as <gone> instead of being
  // dereferenced.
  std::vector<std::string> Tile(int column, int row) const {
    std::vector<std::string> names;
    for (engine::Image* i : raycaster->TileImages(column, row)) names.push_back(i ? i->name() : "<gone>");
    return names;
  }
  using Names = std::vector<std::string>;

  engine::SceneObject* form = nullptr;
  SGameGraphicRaycaster* raycaster = nullptr;
};

TEST_F(HitTesting, EachModeHitsWhatItShould) {
  struct Case {
    Mode mode;
    Names atButton, atLabel, outside;
  };
  // In the canvas mode the full-screen Back is reported under the other images; the cached modes
  // see just the Button. The value 7 matches no mode and must give no hits anywhere.
  const Case cases[] = {
      {Mode::Vostra, {"Button", "Back"}, {"Label", "Back"}, {}},
      {Mode::Sgame, {"Button"}, {}, {}},
      {Mode::Sgame_tile, {"Button"}, {}, {}},
      {static_cast<Mode>(7), {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    MakeForm(c.mode);
    Plain("Back", {667, 375}, {1334, 750});
    Input("Button", {200, 200});
    Plain("Label", {900, 500});
    Begin();
    EXPECT_EQ(Hits({200, 200}), c.atButton);
    EXPECT_EQ(Hits({900, 500}), c.atLabel);
    EXPECT_EQ(Hits({-5, 200}), c.outside);  // off the screen
    EXPECT_TRUE(raycaster->IsInitialized());
    EXPECT_EQ(raycaster->IsUseSGameMode(), c.mode == Mode::Sgame || c.mode == Mode::Sgame_tile);
    // Removes this form so the next mode starts without it.
    engine::DestroyImmediate(form);
  }
}

TEST_F(HitTesting, CachedModesTestOnlyEnabledActiveRectsAndSortByDepth) {
  for (Mode mode : {Mode::Sgame, Mode::Sgame_tile}) {
    SCOPED_TRACE(static_cast<int>(mode));
    MakeForm(mode);
    // Under covers x from 300 to 500 and Over from 320 to 520, so the point at 420 lies in both
    // and the order shows the depth sort.
    Input("Under", {400, 400}, {200, 200});
    Input("Over", {420, 400}, {200, 200});
    engine::Image* off = Input("Off", {800, 400});
    engine::Image* hidden = Input("Hidden", {1000, 400});
    engine::Image* clear = Input("Clear", {1200, 400});
    engine::Image* deaf = Input("Deaf", {800, 600});
    // Switched off before Begin, so the later hit on Off proves that disabled images are cached
    // too.
    off->SetEnabled(false);
    hidden->sceneObject()->SetActive(false);
    clear->SetColor({1, 1, 1, 0});
    deaf->SetRaycastTarget(false);
    Plain("Scroll", {200, 600})->sceneObject()->AddComponent<engine::ScrollRect>();
    Begin();
    EXPECT_EQ(Hits({420, 400}), (Names{"Over", "Under"}));
    EXPECT_EQ(Hits({420, 400}, 3), (Names{"Over", "Under"}));  // indexes go on from what is there
    EXPECT_EQ(Hits({800, 400}), Names{});
    EXPECT_EQ(Hits({1000, 400}), Names{});
    EXPECT_EQ(Hits({1200, 400}), Names{"Clear"});  // no alpha test
    EXPECT_EQ(Hits({800, 600}), Names{"Deaf"});    // nor a raycast-target test
    EXPECT_EQ(Hits({200, 600}), Names{});          // a scroll view takes no input by default
    // Re-enabled later, a cached image is hit again; a scroll view counts once asked to.
    off->SetEnabled(true);
    EXPECT_EQ(Hits({800, 400}), Names{"Off"});
    engine::DestroyImmediate(form);
  }
  // Needs a new form, since ignoreScrollRect is read while the cache is gathered and changing it
  // afterwards would not add the scroll view.
  MakeForm(Mode::Sgame);
  raycaster->ignoreScrollRect = false;
  Plain("Scroll", {200, 600})->sceneObject()->AddComponent<engine::ScrollRect>();
  Begin();
  EXPECT_EQ(Hits({200, 600}), Names{"Scroll"});
}

TEST_F(HitTesting, ItemsAreListedInEveryTileTheyCover) {
  MakeForm(Mode::Sgame_tile);
  // Its right edge gives 1334 / 333 = 4 and its top edge 750 / 187 = 4; both are clamped to 3, so
  // it covers the 16 tiles.
  Input("Whole", {667, 375}, {1334, 750});
  // Spans 313 to 353 across and 167 to 207 upwards, so it falls into columns 0 and 1 and rows 0
  // and 1.
  Input("Corner", {333, 187}, {40, 40});  // straddles the first vertical and horizontal boundaries
  // Spans 656 to 676, columns 1 and 2, and lies wholly in row 0.
  Input("Edge", {666, 80}, {20, 20});     // straddles one vertical boundary
  Begin();
  ASSERT_EQ(raycaster->tileSizeX(), 333);
  ASSERT_EQ(raycaster->tileSizeY(), 187);
  // Whole was added first and so stands at the front of each tile's list.
  int whole = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) whole += Tile(c, r).front() == "Whole";
  EXPECT_EQ(whole, 16);
  // The size is tested first, so the second entry is not read from a shorter list.
  for (auto [c, r] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
    EXPECT_EQ(Tile(c, r).size() >= 2 && Tile(c, r)[1] == "Corner", true) << c << "," << r;
  EXPECT_EQ(Tile(1, 0), (Names{"Whole", "Corner", "Edge"}));
  EXPECT_EQ(Tile(2, 0), (Names{"Whole", "Edge"}));
  EXPECT_EQ(Tile(2, 1), (Names{"Whole"}));
}

TEST_F(HitTesting, ThePointerTileFollowsIntegerDivision) {
  MakeForm(Mode::Sgame_tile);
  // Filed in the bottom-left tile, then moved over the first boundaries without
  // re-tiling: it is found exactly where the pointer's tile is still (0, 0).
  engine::Image* a = Input("A", {100, 100}, {40, 40});
  // Spans 1318 to 1348; 1348 / 333 is 4 and is clamped, so the image is filed in column 3 alone.
  engine::Image* last = Input("LastColumn", {1333, 400}, {30, 30});
  Begin();
  // The rect now spans 313 to 353 and 167 to 207, so it contains the three points below; what
  // differs between them is the tile searched.
  Place(a->rectTransform(), {333, 187});
  // 332.9 is cut to 332, and 332 / 333 is column 0; likewise 186.9 becomes 186, row 0.
  EXPECT_EQ(Hits({332.9f, 186.9f}), Names{"A"});
  EXPECT_EQ(Hits({333, 186.9f}), Names{});  // on the vertical boundary: column 1
  EXPECT_EQ(Hits({332.9f, 187}), Names{});  // on the horizontal one: row 1
  // The pixels beyond 4 x 333 belong to the last column.
  EXPECT_EQ(Tile(3, 2), Names{"LastColumn"});
  // 1333 / 333 gives 4, which is clamped to column 3; 400 / 187 gives row 2.
  EXPECT_EQ(Hits({1333.5f, 400}), Names{"LastColumn"});
  (void)last;
}

TEST_F(HitTesting, MovedImagesAreFoundOnlyAfterTheTilesAreUpdated) {
  MakeForm(Mode::Sgame_tile);
  engine::Image* mover = Input("Mover", {100, 100}, {50, 50});
  Begin();
  Place(mover->rectTransform(), {1200, 650});
  // Still filed under its old tile: the new place is not searched, the old tile's test
  // uses the real rect and misses too.
  EXPECT_EQ(Hits({1200, 650}), Names{});
  EXPECT_EQ(Hits({100, 100}), Names{});
  EXPECT_EQ(Tile(0, 0), Names{"Mover"});
  // Mover now spans 1175 to 1225 and 625 to 675, which is column 3 and row 3. The loop below
  // checks that it also left its old tile.
  raycaster->UpdateTiles();
  EXPECT_EQ(Hits({1200, 650}), Names{"Mover"});
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Tile(c, r).size(), (c == 3 && r == 3) ? 1u : 0u) << c << "," << r;
  // The plain mode tests every cached item, wherever it is.
  MakeForm(Mode::Sgame);
  engine::Image* free = Input("Free", {100, 100}, {50, 50});
  Begin();
  Place(free->rectTransform(), {1200, 650});
  EXPECT_EQ(Hits({1200, 650}), Names{"Free"});
}

TEST_F(HitTesting, ImagesAddedOrRemovedAfterStartNeedARefresh) {
  for (Mode mode : {Mode::Sgame, Mode::Sgame_tile}) {
    SCOPED_TRACE(static_cast<int>(mode));
    MakeForm(mode);
    engine::Image* first = Input("First", {200, 200});
    Begin();
    // Late sits below a group, so the refresh has to find it through the children.
    engine::SceneObject* group = engine::SceneObject::Create("Group", form);
    group->AddComponent<engine::RectTransform>();
    Input("Late", {600, 300}, {100, 100}, group);
    EXPECT_EQ(Hits({600, 300}), Names{});
    raycaster->RefreshGameObject(group);
    raycaster->RefreshGameObject(group);  // once listed, a refresh does not list it twice
    EXPECT_EQ(Hits({600, 300}), Names{"Late"});
    // First and Late, one item each, despite the two refreshes.
    EXPECT_EQ(raycaster->allItems().size(), 2u);
    raycaster->RemoveGameObject(first->sceneObject());
    EXPECT_EQ(Hits({200, 200}), Names{});
    if (mode == Mode::Sgame_tile) {
      // First covered 150 to 250 upwards and so was filed in rows 0 and 1; removal must clear the
      // second row as well.
      EXPECT_EQ(Tile(0, 1), Names{});
    }
    raycaster->RemoveItem(first);  // already gone: nothing
    raycaster->RemoveGameObject(nullptr);
    raycaster->RefreshItem(nullptr);
    // A cached image destroyed later is skipped.
    engine::SceneObject* late = form->Find("Group/Late");
    // The item stays in the cache without a living image, and the query must pass over it.
    engine::DestroyImmediate(late);
    EXPECT_EQ(Hits({600, 300}), Names{});
    engine::DestroyImmediate(form);
  }
}

TEST_F(HitTesting, TheTwinRetilesItselfWhenTheScreenSizeChanges) {
  form = engine::SceneObject::Create("Form");
  form->AddComponent<engine::RectTransform>();
  form->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  form->AddComponent<engine::CanvasScaler>();
  // Constant pixel size keeps the image 100 pixels wide on the wider screen, so the change of
  // tiles comes from its shift and the new tile size.
  form->GetComponent<engine::CanvasScaler>()->SetUiScaleMode(engine::ScaleMode::ConstantPixelSize);
  // The form is built by hand because MakeForm adds the other type. The raycaster member stays
  // null here, so the test reads the twin directly instead of using Hits or Tile.
  auto* twin = form->AddComponent<GameGraphicRaycaster>();
  twin->raycastMode = GameGraphicRaycaster::RaycastMode::Game_tile;
  Input("B", {1000, 100});  // 950 to 1050: columns 2 and 3 of 333
  Begin();
  EXPECT_EQ(twin->tileSizeX(), 333);
  EXPECT_EQ(twin->TileImages(2, 0).size(), 1u);
  EXPECT_EQ(twin->TileImages(3, 0).size(), 1u);
  // A wider screen moves the canvas centre 333 to the right: 1283 to 1383, column 2 of 500.
  engine::Screen::SetSize(2000, 750, false);
  // The frame step lets the twin's Update notice the new width; no explicit update call is made.
  Step({});
  EXPECT_EQ(twin->tileSizeX(), 500);
  // 1283 / 500 and 1383 / 500 are both 2, so the image now lies in a single column.
  EXPECT_EQ(twin->TileImages(2, 0).size(), 1u);
  EXPECT_EQ(twin->TileImages(3, 0).size(), 0u);
  EXPECT_EQ(twin->TileImages(1, 0).size(), 0u);
  // Puts the screen back, since the tile numbers in the other tests rest on the design size.
  engine::Screen::Reset();
}

TEST_F(HitTesting, PointerEventsReachInputImagesThroughTheEventSystem) {
  MakeForm(Mode::Sgame_tile);
  engine::Image* button = Input("Button", {200, 200});
  Begin();
  pointertest::Screen log;
  UIEventListener::AddOnClickListener(button->sceneObject(), UIVoidPointerEvent::Bind(&log, &pointertest::Screen::OnClick));
  // Lies at the same point as the form's button, so an empty log shows that the upper canvas kept
  // the touch to itself.
  engine::SceneObject* below = Button("Below", {200, 200});  // on the lower canvas
  pointertest::Screen belowLog;
  UIEventListener::AddOnClickListener(below, UIVoidPointerEvent::Bind(&belowLog, &pointertest::Screen::OnClick));
  Step({Down(1, {200, 200})});
  Step({Up(1, {200, 200})});
  EXPECT_EQ(log.Joined(), "click1");
  EXPECT_EQ(belowLog.Joined(), "");
  // With the form's raycaster off, the canvas below takes the touch.
  raycaster->SetEnabled(false);
  Step({Down(1, {200, 200})});
  Step({Up(1, {200, 200})});
  EXPECT_EQ(belowLog.Joined(), "click1");
}

TEST_F(HitTesting, TheFormRetilesTwoFramesAfterItsCanvasReturnsToScreenSpace) {
  MakeForm(Mode::Sgame_tile);
  engine::Image* button = Input("Button", {100, 100});
  auto* uiForm = form->AddComponent<UGUI::CUIForm>();
  Begin();
  uiForm->Open(1, false, 0);
  uiForm->CustomLateUpdate();  // a request needs a frame stamp above 0
  EXPECT_TRUE(uiForm->IsUseSGameGraphicRaycaster());
  uiForm->ChangeRenderMode(static_cast<int>(engine::RenderMode::WorldSpace));
  // Moved while the canvas is in world space; the tiles keep the old filing until the form asks
  // for an update.
  Place(button->rectTransform(), {1200, 650});
  uiForm->ChangeRenderMode(static_cast<int>(engine::RenderMode::ScreenSpaceOverlay));
  // The first two late updates after the return leave the tiles alone, and the third files the
  // button anew in column 3, row 3.
  uiForm->CustomLateUpdate();
  uiForm->CustomLateUpdate();
  EXPECT_EQ(Tile(3, 3), Names{});
  uiForm->CustomLateUpdate();
  EXPECT_EQ(Tile(3, 3), Names{"Button"});
  EXPECT_EQ(Tile(0, 0), Names{});
}

TEST_F(HitTesting, ThroughACameraWhatIsBehindItOrTurnedAwayIsNotReported) {
  engine::SceneObject* eye = engine::SceneObject::Create("Camera");
  eye->transform().SetPosition({667, 375, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  // Half the view height is 375, so the camera shows 750 units over 750 pixels. Centred on (667,
  // 375), it maps world x and y straight to the same screen pixels.
  camera->SetOrthographicSize(375);
  MakeForm(Mode::Sgame);
  auto* c = form->GetComponent<engine::Canvas>();
  c->SetRenderMode(engine::RenderMode::WorldSpace);
  c->SetWorldCamera(camera);
  form->GetComponent<engine::RectTransform>()->SetSizeDelta({2000, 2000});
  engine::Image* sign = Input("Sign", {300, 300});
  Begin();
  EXPECT_EQ(Hits({300, 300}), Names{"Sign"});
  // Half a turn about the y axis shows the back of the image while its rect still contains the
  // point, so the miss comes from the facing test.
  sign->transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(Hits({300, 300}), Names{});
  raycaster->SetIgnoreReversedGraphics(false);
  EXPECT_EQ(Hits({300, 300}), Names{"Sign"});
  // Turned to the front again, so the next miss can come only from the position. The camera stands
  // at z = -10 and looks towards greater z, which leaves z = -20 behind it.
  sign->transform()->SetLocalEulerAngles({0, 0, 0});
  sign->transform()->SetPosition({300, 300, -20});  // behind the camera
  EXPECT_EQ(Hits({300, 300}), Names{});
}

}  // namespace
