/*
 * Drives the event system with touches, a mouse and a recorded replay, and compares the sequence
 * of events that recorders on the buttons receive. A press or move goes in through a frame, the
 * system raycasts to find what lies under the pointer, and the handlers append to their recorder's
 * log. The logs accumulate over a test, so later expectations repeat the earlier events unless the
 * log is cleared. Raycast tests skip the handlers and look at the hits directly, including those
 * through a world-space canvas.
 */
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

using uitest::Recorder;

class Events : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    system = MakeEventSystem();
    canvas = MakeCanvas("Canvas");
  }
  // The recorder sits on the image's own object, so a hit on the image reaches it without
  // climbing. Without a parent the button goes on the shared canvas.
  Recorder* Button(const char* name, Vector2 centre, Vector2 size = {100, 100}, engine::SceneObject* parent = nullptr) {
    engine::Image* img = MakeImage(parent ? parent : canvas->sceneObject(), name, centre, size);
    return img->sceneObject()->AddComponent<Recorder>();
  }
  // Hits come sorted with the topmost first; null means nothing was hit.
  engine::SceneObject* TopHit(Vector2 p) {
    engine::PointerEventData data;
    data.position = p;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(data, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  }

  engine::EventSystem* system = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(Events, TwoTouchesPressAndReleaseTwoButtonsTogether) {
  Recorder* move = Button("Move", {100, 100});
  Recorder* jump = Button("Jump", {1200, 100});
  Frame({Down(0, {100, 100}), Down(1, {1200, 100})});
  EXPECT_EQ(move->Joined(), "enter down");
  EXPECT_EQ(jump->Joined(), "enter down");
  EXPECT_EQ(move->pointers.back(), 0);
  EXPECT_EQ(jump->pointers.back(), 1);
  Frame({Up(1, {1200, 100})});
  // A touch ends with its release, so exit follows the click. The mouse tests below see no exit
  // there, as a mouse goes on hovering.
  EXPECT_EQ(jump->Joined(), "enter down up click exit");
  EXPECT_EQ(move->Joined(), "enter down");  // the other thumb still holds
  Frame({Up(0, {100, 100})});
  EXPECT_EQ(move->Joined(), "enter down up click exit");
}

TEST_F(Events, ARecordedReplayDrivesTheSameThumbs) {
  Recorder* move = Button("Move", {100, 100});
  Recorder* jump = Button("Jump", {1200, 100});
  engine::InputInjector injector(engine::InputRecord::Parse(
      "0 pointer_down 0 100 100\n"
      "1 pointer_down 1 1200 100\n"
      "2 pointer_move 0 1200 100\n"  // the first thumb slides onto the other button
      "3 pointer_up 0 1200 100\n"
      "3 pointer_up 1 1200 100\n",
      "thumbs"));
  // The order matters: the injector queues the recorded input, Input::Update makes it this frame's
  // state, and Process turns that state into events.
  while (!injector.Finished()) {
    injector.Pump();
    engine::Input::Update();
    system->Process();
  }
  engine::Input::Update();
  system->Process();
  // The slide drags the first button; released elsewhere it gets no click.
  EXPECT_EQ(move->Joined(), "enter down exit begin drag up end");
  EXPECT_EQ(jump->Joined(), "enter down enter exit up click exit");
  // Read beside the events above: pointer 1 enters and presses, pointer 0 slides in and leaves on
  // release, then pointer 1 gets its up, click and exit. The visiting thumb causes no click, since
  // it was pressed elsewhere.
  EXPECT_EQ(jump->pointers, (std::vector<int>{1, 1, 0, 0, 1, 1, 1}));
}

TEST_F(Events, UpGoesToThePressedObjectAndClickOnlyWhenReleasedOverIt) {
  Recorder* a = Button("A", {100, 100});
  Recorder* b = Button("B", {400, 100});
  // The slide covers 300 pixels, well under this threshold, so no drag events mix into the logs.
  system->SetPixelDragThreshold(1000);  // no drag handler here anyway
  Frame({Down(-1, {100, 100})});
  Frame({Move(-1, {400, 100})});
  Frame({Up(-1, {400, 100})});
  EXPECT_EQ(a->Joined(), "enter down exit up");
  // B was only hovered: the release belongs to A, which took the press. The mouse stays over B, so
  // its exit comes only with the next move.
  EXPECT_EQ(b->Joined(), "enter");
  // Pressed and released over the same object in one frame: a click.
  a->events.clear();
  b->events.clear();
  // Move, press and release arrive in one frame and must be handled in that order, or A would be
  // pressed before it was entered.
  Frame({Move(-1, {100, 100}), Down(-1, {100, 100}), Up(-1, {100, 100})});
  EXPECT_EQ(b->Joined(), "exit");
  EXPECT_EQ(a->Joined(), "enter down up click");
}

TEST_F(Events, DragsBeginOnlyPastTheThreshold) {
  Recorder* r = Button("Handle", {300, 300});
  system->SetPixelDragThreshold(10);
  Frame({Down(3, {300, 300})});
  // 6 pixels from the press, below the threshold of 10.
  Frame({Move(3, {306, 300})});
  EXPECT_EQ(r->Joined(), "enter down");
  // Only 5 pixels past the last position but 11 from the press, so the distance is measured from
  // where the press began. Begin and the first drag come in the same frame.
  Frame({Move(3, {311, 300})});
  EXPECT_EQ(r->Joined(), "enter down begin drag");
  Frame({Move(3, {320, 300})});
  Frame({Up(3, {320, 300})});
  // The drag's own object still gets up and click as it was pressed and released over it.
  EXPECT_EQ(r->Joined(), "enter down begin drag drag up click end exit");
}

TEST_F(Events, EventsBubbleToTheNearestParentThatHandlesThem) {
  Recorder* parent = Button("Parent", {300, 300}, {200, 200});
  // The label has no handlers of its own. It is the object hit, and the events climb from it to
  // the recorder on its parent.
  engine::Image* child = MakeImage(parent->sceneObject(), "Label", {300, 300}, {50, 50});
  Frame({Down(0, {300, 300})});
  Frame({Up(0, {300, 300})});
  EXPECT_EQ(TopHit({300, 300}), child->sceneObject());
  EXPECT_EQ(parent->Joined(), "enter down up click exit");
}

TEST_F(Events, EnterAndExitFollowTheMouseAcrossNestedObjects) {
  Recorder* outer = Button("Outer", {300, 300}, {200, 200});
  Recorder* inner = Button("Inner", {300, 300}, {50, 50}, outer->sceneObject());
  // Outer spans x 200 to 400 and Inner 275 to 325, so 220 and 230 touch Outer alone, 300 both and
  // 800 neither.
  Frame({Move(-1, {220, 300})});
  EXPECT_EQ(outer->Joined(), "enter");
  Frame({Move(-1, {300, 300})});
  EXPECT_EQ(inner->Joined(), "enter");
  EXPECT_EQ(outer->Joined(), "enter");  // still inside: no exit and enter again
  Frame({Move(-1, {230, 300})});
  EXPECT_EQ(inner->Joined(), "enter exit");
  Frame({Move(-1, {800, 300})});
  EXPECT_EQ(outer->Joined(), "enter exit");
}

TEST_F(Events, RaycastsFindTheTopmostAcrossCanvasesGroupsAndMasks) {
  engine::Canvas* over = MakeCanvas("Over", 10);
  engine::Image* low = MakeImage(canvas->sceneObject(), "Low", {300, 300}, {100, 100});
  engine::Image* high = MakeImage(over->sceneObject(), "High", {300, 300}, {100, 100});
  EXPECT_EQ(TopHit({300, 300}), high->sceneObject());
  // Below the other canvas now, so the hit changes although no object has moved.
  over->SetSortingOrder(-1);
  EXPECT_EQ(TopHit({300, 300}), low->sceneObject());
  over->SetSortingOrder(10);

  // Not a raycast target, or under a group that blocks nothing: the one below is hit.
  high->SetRaycastTarget(false);
  EXPECT_EQ(TopHit({300, 300}), low->sceneObject());
  high->SetRaycastTarget(true);
  auto* group = over->sceneObject()->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(TopHit({300, 300}), low->sceneObject());
  group->SetBlocksRaycasts(true);
  EXPECT_EQ(TopHit({300, 300}), high->sceneObject());
  // A disabled raycaster makes its canvas unhittable.
  over->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  // Only hit testing is switched off; the canvas itself stays enabled.
  EXPECT_EQ(TopHit({300, 300}), low->sceneObject());
  over->GetComponent<engine::GraphicRaycaster>()->SetEnabled(true);

  // Outside its mask a graphic is not hit, even where its rect is.
  engine::Image* window = MakeImage(canvas->sceneObject(), "Window", {700, 300}, {100, 100});
  window->sceneObject()->AddComponent<engine::RectMask2D>();
  // Spans 500 to 900, while Window and its mask span 650 to 750. At 850 the point is within Wide's
  // rect but outside the mask, and nothing else lies there.
  engine::Image* wide = MakeImage(window->sceneObject(), "Wide", {700, 300}, {400, 50});
  EXPECT_EQ(TopHit({700, 300}), wide->sceneObject());
  EXPECT_EQ(TopHit({850, 300}), nullptr);
}

TEST_F(Events, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  struct Thrower : engine::UIBehaviour, engine::IPointerDownHandler {
    void OnPointerDown(engine::PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  Recorder* r = Button("B", {100, 100});
  // On the same object as the recorder, so both are called for one press. The later up and click
  // must arrive too, which shows that the exception did not cut the press short.
  r->sceneObject()->AddComponent<Thrower>();
  Frame({Down(0, {100, 100})});
  Frame({Up(0, {100, 100})});
  EXPECT_EQ(r->Joined(), "enter down up click exit");
}

}  // namespace

namespace {

class WorldCanvas : public uitest::UiTest {};

TEST_F(WorldCanvas, HitsComeThroughTheCameraAndSkipWhatIsBehindItOrTurnedAway) {
  engine::SceneObject* eye = engine::SceneObject::Create("Camera");
  eye->transform().SetPosition({667, 375, -10});  // world units are screen pixels
  auto* camera = eye->AddComponent<engine::Camera>();
  // Half of the 750 pixel screen height; with the camera at the screen's centre, world and screen
  // coordinates agree.
  camera->SetOrthographicSize(375);
  engine::Canvas* canvas = MakeCanvas("World");
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetWorldCamera(camera);
  canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({2000, 2000});
  engine::Image* img = MakeImage(canvas->sceneObject(), "Sign", {300, 300}, {100, 100});
  auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
  // Updates before each raycast, because the checks below move and turn the image between calls.
  auto hits = [&] {
    engine::CanvasSystem::Update();
    engine::PointerEventData data;
    data.position = {300, 300};
    std::vector<engine::RaycastResult> out;
    raycaster->Raycast(data, out);
    return out;
  };
  ASSERT_EQ(hits().size(), 1u);
  // The image lies 10 units in front of the camera, and the distance counts from the near plane.
  EXPECT_NEAR(hits()[0].distance, 10 - camera->nearClipPlane(), 1e-3);
  img->transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(hits().empty());  // its back faces the camera
  raycaster->SetIgnoreReversedGraphics(false);
  // The same turned image is hit once the facing check is off, so the miss before came from that
  // check alone.
  EXPECT_EQ(hits().size(), 1u);
  img->transform()->SetLocalEulerAngles({0, 0, 0});
  // At z -20 the image is 10 units behind the camera at -10. Its rotation is reset and the facing
  // check is still off, so only its position can explain the miss.
  img->transform()->SetPosition({300, 300, -20});
  EXPECT_TRUE(hits().empty());  // behind the camera
}

}  // namespace
