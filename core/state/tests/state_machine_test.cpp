/*
 * Checks the order in which states are entered and left, for a stack of named states, for the
 * manager built on it, and for a machine that picks states by slot number. The recording states
 * append their hook calls to one shared list, g_calls, so a test can compare the order across
 * several states; it has to be cleared before the part under test. Where an unknown name is
 * refused, tests also read the error lines in the log store. The manager tests mark their state
 * before creating the instance, because creation is when marked states are registered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/display/game_settings.h"
#include "engine/device/quality_settings.h"

#include <memory>
#include <string>
#include <vector>

#include "core/state/fsm_manager.h"
#include "core/state/game_state_mgr.h"
#include "core/state/launch_state.h"
#include "core/state/state_machine.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/log/log_store.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> g_calls;

// A state that records its hooks under a label.
class Recorder : public FSM::GameStateBase {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void OnStateEnter() override { g_calls.push_back(label_ + ".enter"); }
  void OnStateLeave() override { g_calls.push_back(label_ + ".leave"); }
  void OnStateOverride() override { g_calls.push_back(label_ + ".override"); }
  void OnStateResume() override { g_calls.push_back(label_ + ".resume"); }

 private:
  std::string label_;
};

std::vector<std::string> ErrorLines() {
  std::vector<std::string> lines;
  for (const auto& e : engine::LogStore::Instance().Recent())
    if (e.severity == engine::LogSeverity::Error) lines.push_back(e.message);
  return lines;
}

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    engine::LogStore::Instance().ClearRecent();
    for (const char* n : {"A", "B", "C"}) states[n] = std::make_shared<Recorder>(n);
    for (auto& [n, s] : states) fsm.RegisterState(n, s);
  }
  std::map<std::string, std::shared_ptr<Recorder>> states;
  FSM::StateMachine fsm;
};

TEST_F(StateMachineTest, StackOperationsRunHooksInOrder) {
  struct Case {
    const char* what;
    std::function<void(FSM::StateMachine&)> act;
    std::vector<std::string> calls;
    std::string top;
    std::size_t count;
  };
  // ChangeState leaves the old top and enters the new one without touching the state beneath. With
  // A and C stacked, changing to B records C.leave and B.enter but no A.resume, while PopState
  // from A, B does record A.resume.
  const std::vector<Case> cases = {
      {"push onto empty", [](auto& m) { m.Push("A"); }, {"A.enter"}, "A", 1},
      {"push over A", [](auto& m) { m.Push("A"); m.Push("B"); }, {"A.enter", "A.override", "B.enter"}, "B", 2},
      {"pop back to A",
       [](auto& m) { m.Push("A"); m.Push("B"); m.PopState(); },
       {"A.enter", "A.override", "B.enter", "B.leave", "A.resume"}, "A", 1},
      {"change replaces only the top",
       [](auto& m) { m.Push("A"); m.Push("C"); m.ChangeState("B"); },
       {"A.enter", "A.override", "C.enter", "C.leave", "B.enter"}, "B", 2},
      {"change on empty stack", [](auto& m) { m.ChangeState("B"); }, {"B.enter"}, "B", 1},
      {"clear leaves top first",
       [](auto& m) { m.Push("A"); m.Push("B"); g_calls.clear(); m.Clear(); }, {"B.leave", "A.leave"}, "", 0},
      {"unknown push does nothing", [](auto& m) { m.Push("Nope"); }, {}, "", 0},
      {"pop of empty stack", [](auto& m) { EXPECT_EQ(m.PopState(), nullptr); }, {}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh machine for each case, so no stack carries over; the Recorder objects themselves are
    // shared with the fixture's fsm.
    FSM::StateMachine m;
    for (auto& [n, s] : states) m.RegisterState(n, s);
    g_calls.clear();
    c.act(m);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(m.TopStateName(), c.top);
    EXPECT_EQ(m.Count(), c.count);
  }
}

TEST_F(StateMachineTest, ChangeStateReturnsThePoppedStateAndKeepsTheOnesBelow) {
  fsm.Push("A");
  fsm.Push("C");
  // The return value is the state that was replaced, C, not the one entered; tarState holds the
  // new one, B.
  EXPECT_EQ(fsm.ChangeState("B"), states["C"]);
  EXPECT_EQ(fsm.tarState(), states["B"]);
  EXPECT_EQ(fsm.PopState(), states["B"]);
  EXPECT_EQ(fsm.TopState(), states["A"]);
}

TEST_F(StateMachineTest, UnknownChangeLogsOnceAndLeavesTheStack) {
  fsm.Push("A");
  g_calls.clear();
  // The name is looked up before the top is popped, so A gets no leave call and stays in place.
  EXPECT_EQ(fsm.ChangeState("Missing"), nullptr);
  EXPECT_THAT(g_calls, IsEmpty());
  EXPECT_EQ(fsm.TopStateName(), "A");
  EXPECT_THAT(ErrorLines(), ElementsAre("未注册State:Missing"));
}

TEST_F(StateMachineTest, RegistrationKeepsTheFirstStateOfAName) {
  auto other = std::make_shared<Recorder>("other");
  // A taken name and a null state are both ignored without an error line: A keeps its first object
  // and D stays unknown.
  fsm.RegisterState("A", other);
  fsm.RegisterState("D", nullptr);
  EXPECT_EQ(fsm.GetState("A"), states["A"]);
  EXPECT_EQ(fsm.GetState("D"), nullptr);
  // A state registered under two names is known by the first.
  fsm.RegisterState("A2", states["A"]);
  EXPECT_EQ(fsm.GetStateName(states["A"].get()), "A");
  EXPECT_EQ(fsm.UnregisterState("A"), states["A"]);
  // Lookup by pointer goes through the names still registered, so with A gone the same object is
  // found as A2.
  EXPECT_EQ(fsm.GetStateName(states["A"].get()), "A2");
  EXPECT_EQ(fsm.UnregisterState("A"), nullptr);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// A game state the way the layers above declare theirs.
class CLoadingState : public FSM::GameStateBase {
 public:
  void OnStateEnter() override {
    g_calls.push_back("loading.enter");
    ++entered;
  }
  // Static, so the tests can count entries without reaching for the instance the manager
  // registered; SetUp puts it back to 0.
  static inline int entered = 0;
};

class GameStateMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // After the core states, as the layers above mark theirs.
    CGameStateMgr::MarkGameState<CLoadingState>();
    g_calls.clear();
    CLoadingState::entered = 0;
    engine::LogStore::Instance().ClearRecent();
    CGameStateMgr::CreateInstance();
  }
  void TearDown() override { CGameStateMgr::DestroyInstance(); }
};

TEST_F(GameStateMgrTest, InitRegistersEveryMarkedStateUnderItsClassName) {
  CGameStateMgr* mgr = CGameStateMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  FSM::StateMachine* machine = mgr->gameState();
  ASSERT_NE(machine, nullptr);
  // The two are CLaunchState and CLoadingState. SetUp marks CLoadingState again for each test in
  // the process, so the count also shows that a repeated mark adds nothing.
  EXPECT_EQ(machine->RegisteredCount(), 2u);
  ASSERT_NE(machine->GetState("CLaunchState"), nullptr);
  ASSERT_NE(machine->GetState("CLoadingState"), nullptr);
  EXPECT_EQ(machine->GetState("CLoadingState")->name(), "CLoadingState");
  EXPECT_EQ(machine->Count(), 0u);
}

TEST_F(GameStateMgrTest, GotoStateRecordsThePreviousTop) {
  CGameStateMgr* mgr = CGameStateMgr::Instance();
  EXPECT_EQ(mgr->currentStateName(), "unkown state");

  mgr->GotoState<CLoadingState>();
  EXPECT_EQ(mgr->currentStateName(), "CLoadingState");
  EXPECT_EQ(mgr->preState(), nullptr);
  EXPECT_EQ(CLoadingState::entered, 1);

  mgr->GotoState("NotAState");
  EXPECT_EQ(mgr->currentStateName(), "CLoadingState");
  // The previous top is recorded before the change is tried, so after a refused name preState and
  // the current state are the same object.
  EXPECT_EQ(mgr->preState(), mgr->GetCurrentState());
  EXPECT_THAT(ErrorLines(), ElementsAre("未注册State:NotAState"));
}

TEST_F(GameStateMgrTest, LaunchStateMovesOnToTheLoadingState) {
  CGameStateMgr* mgr = CGameStateMgr::Instance();
  int assetInits = 0;
  CLaunchState::s_initAssetSystem = [&] { ++assetInits; };
  auto host = std::make_shared<engine::FakeJavaBridge>();
  engine::JavaBridge::SetCurrent(host);
  mgr->GotoState<CLaunchState>();
  engine::JavaBridge::SetCurrent(nullptr);
  // The lambda captures a local by reference and the hook is static, so it must not outlive this
  // test.
  CLaunchState::s_initAssetSystem = nullptr;
  // The host is told to close its splash screen after the loading state was entered.
  EXPECT_EQ(host->CallsOf("com.game.gamelib.utils.AndroidUtils", "CloseSplash").size(), 1u);
  // The launch state was entered, asked for the asset system and was replaced at once.
  EXPECT_EQ(assetInits, 1);
  // Entering the launch state makes a nested change: GotoState enters CLaunchState, whose enter
  // hook goes on to CLoadingState, so preState is the launch state and the stack holds one entry,
  // not two.
  EXPECT_EQ(mgr->currentStateName(), "CLoadingState");
  EXPECT_EQ(mgr->preState()->name(), "CLaunchState");
  EXPECT_EQ(mgr->gameState()->Count(), 1u);
}

TEST_F(GameStateMgrTest, LaunchStateWithoutAnAssetSystemSaysSo) {
  CLaunchState::s_initAssetSystem = nullptr;
  CGameStateMgr::Instance()->GotoState<CLaunchState>();
  EXPECT_THAT(ErrorLines(), Contains("registration point unset: CLaunchState::s_initAssetSystem"));
  // A missing hook is logged but does not stop the move to the loading state.
  EXPECT_EQ(CGameStateMgr::Instance()->currentStateName(), "CLoadingState");
}

TEST(LaunchStateTest, AntiAliasingFollowsTheRenderQuality) {
  EXPECT_EQ(CLaunchState::AntiAliasingFor(0), 4);
  EXPECT_EQ(CLaunchState::AntiAliasingFor(1), 2);
  EXPECT_EQ(CLaunchState::AntiAliasingFor(2), 0);
  EXPECT_EQ(CLaunchState::AntiAliasingFor(3), -1);
}

TEST(LaunchStateTest, EnteringSetsTheEnginesAntiAliasingFromTheRenderQuality) {
  struct Case {
    Framework::enGameRenderQuality quality;
    int samples;
  };
  for (const Case& c : {Case{Framework::enGameRenderQuality::eHigh, 4}, Case{Framework::enGameRenderQuality::eMedium, 2},
                        Case{Framework::enGameRenderQuality::eLow, 0}}) {
    // 8 is none of the expected values, so a match proves that OnStateEnter wrote the setting, for
    // eLow's 0 too.
    engine::QualitySettings::SetAntiAliasing(8);
    Framework::GameSettings::RenderQuality = c.quality;
    engine::JavaBridge::SetCurrent(std::make_shared<engine::FakeJavaBridge>());
    CLaunchState().OnStateEnter();
    engine::JavaBridge::SetCurrent(nullptr);
    EXPECT_EQ(engine::QualitySettings::AntiAliasing(), c.samples) << static_cast<int>(c.quality);
  }
  Framework::GameSettings::RenderQuality = Framework::enGameRenderQuality::eHigh;
  engine::QualitySettings::Reset();
}

// Slot states for the index machine.
class Slot : public FsmBase {
 public:
  explicit Slot(int i) : i_(i) {}
  void OnEnter() override { g_calls.push_back(std::to_string(i_) + ".enter"); }
  void OnLeave() override { g_calls.push_back(std::to_string(i_) + ".leave"); }
  void Update() override { g_calls.push_back(std::to_string(i_) + ".update"); }

 private:
  int i_;
};

TEST(FsmManagerTest, IndexIsTakenModuloTheSlotsAndNeverLeavesThem) {
  struct Case {
    int slots;
    int filled;
    std::vector<int> changes;
    std::vector<std::string> calls;
    int current;
  };
  // Negative numbers wrap upwards instead of giving a negative remainder: -1 becomes 4, and -128
  // becomes 2, since -128 = -26 * 5 + 2. Changing to the current slot, as in 3, 3, still leaves
  // and enters it. With no slots there is nothing to take a remainder by, and the index stays -1.
  const std::vector<Case> cases = {
      {5, 5, {7}, {"2.enter"}, 2},
      {5, 5, {1, 3}, {"1.enter", "1.leave", "3.enter"}, 3},
      {5, 5, {3, 3}, {"3.enter", "3.leave", "3.enter"}, 3},
      {5, 5, {-1}, {"4.enter"}, 4},
      {5, 5, {-128}, {"2.enter"}, 2},
      {5, 5, {127}, {"2.enter"}, 2},
      {5, 2, {1, 3}, {"1.enter"}, 1},  // slot 3 is still empty: nothing changes
      {0, 0, {0, 5, -1}, {}, -1},     // no slots at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slots << " slots, " << c.filled << " filled");
    g_calls.clear();
    FsmManager fsm(static_cast<std::uint8_t>(c.slots));
    // States fill the slots in the order they are added, so the label of a Slot is also its index.
    for (int i = 0; i < c.filled; ++i) fsm.AddState(std::make_shared<Slot>(i));
    for (int n : c.changes) fsm.ChangeState(n);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(fsm.curIndex(), c.current);
  }
}

TEST(FsmManagerTest, ExtraStatesAreIgnoredAndUpdateNeedsACurrentState) {
  g_calls.clear();
  FsmManager fsm(5);
  fsm.Update();
  for (int i = 0; i < 6; ++i) fsm.AddState(std::make_shared<Slot>(i));
  // Six states meet five slots: the sixth is dropped, and stateIndex is the index of the last slot
  // filled, not a count.
  EXPECT_EQ(fsm.stateIndex(), 4);
  fsm.ChangeState(4);
  fsm.Update();
  EXPECT_THAT(g_calls, ElementsAre("4.enter", "4.update"));
}

}  // namespace
