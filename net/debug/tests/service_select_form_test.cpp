/*
 * Exercises the form that picks service and resource environments and takes a typed id and token.
 * The fixture loads the form's real layout from the source tree and builds the singletons it works
 * with; each test then opens the form, sets its controls and calls the OK handler directly.
 * Results are read back from GameDataMgr and GameHttpNet, which outlive a single form, so table
 * cases reset them before each round. Other checks cover masking in the log, frame scaling,
 * unbinding on close and the text clean-up.
 */
#include "net/debug/service_select_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/res/tests/res_fixture.h"
#include "core/data/game_data_mgr.h"
#include "core/event/event_router.h"
#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "engine/device/screen.h"
#include "engine/log/log_store.h"
#include "net/api/game_http_net.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_manager.h"
#include "ui/pointer/event_trigger_listener.h"

namespace {

using net::ServiceSelectForm;

class ServiceSelect : public restest::ResFixture {
 protected:
  // The base fixture comes first because AddResource registers the layout with it, and all
  // singletons must exist before a form is opened. TearDown undoes these steps in reverse order.
  void SetUp() override {
    ResFixture::SetUp();
    const std::string path = std::string("Debug/Canvas_ServiceSelect.json");
    std::ifstream in(std::string(REDBLUE_SOURCE_DIR) + "/assets/resources/" + path);
    AddResource(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    GameUtility::ResetForTesting();
    EventRouter::CreateInstance();
    UGUI::CUIManager::CreateInstance();
    GameDataMgr::CreateInstance();
    GameHttpNet::CreateInstance();
  }
  void TearDown() override {
    GameHttpNet::DestroyInstance();
    GameDataMgr::DestroyInstance();
    UGUI::CUIManager::DestroyInstance();
    EventRouter::DestroyInstance();
    GameUtility::ResetForTesting();
    ResFixture::TearDown();
  }
  // A form that fails to open returns null, after the recent log messages have been added as test
  // failures to show the reason. Callers must check for null.
  ServiceSelectForm* Open(bool pooled = false) {
    UGUI::CUIForm* form = UGUI::CUIManager::Instance()->OpenForm(ServiceSelectForm::kFormPath, pooled, false, false);
    if (!form) {
      for (const auto& e : engine::LogStore::Instance().Recent()) ADD_FAILURE() << e.message;
      return nullptr;
    }
    return form->sceneObject()->GetComponent<ServiceSelectForm>();
  }
  // Closing is followed by two rounds of a frame and a manager update, so deferred work can run
  // before the test goes on.
  void Close() {
    UGUI::CUIManager::Instance()->CloseForm(ServiceSelectForm::kFormPath);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      UGUI::CUIManager::Instance()->Update();
    }
  }
  // Calls the bound handler without any pointer event, so neither screen position nor hit testing
  // matters.
  static void PressOk(ServiceSelectForm* f) {
    auto* listener = EventTriggerListener::Get(f->BtnOK.Get());
    ASSERT_TRUE(listener->onClick);
    listener->onClick(f->BtnOK.Get());
  }
};

TEST_F(ServiceSelect, OkWritesTheFirstChosenEnvironmentsAndTheTypedIdAndToken) {
  struct Case {
    const char* name;
    // Pointers to members let the table name toggles before any form exists; they are applied to
    // the form opened for each case.
    std::vector<engine::Ref<engine::Toggle> ServiceSelectForm::*> on;
    std::string id, token;
    int service, resource;  // expected; the starting values are 1 and 1
    std::string uuid, tokenAfter;
  };
  using F = ServiceSelectForm;
  const std::string startUuid = "device-at-start";
  // Precedence follows the form, not the order listed here: SerDebug beats SerRelease though it is
  // named second. Lengths are checked before clean-up: "01234 5678 9" has 12 characters, passes
  // the minimum of eleven and is stored as ten digits. Likewise "tok12" with its line break counts
  // seven, passes the minimum of six and is stored as five.
  const Case cases[] = {
      {"first service wins", {&F::SerRelease, &F::SerDebug}, "", "", 1, 1, startUuid, ""},
      {"second service, test resources", {&F::SerCorvaleDebug, &F::ResTest}, "", "", 2, 3, startUuid, ""},
      {"packaged resources are 0", {&F::ResLocal, &F::ResRelease}, "", "", 1, 0, startUuid, ""},
      {"nothing on keeps both", {&F::SerRelease}, "", "", 4, 1, startUuid, ""},
      {"ten-character id ignored, eleven taken", {}, "0123456789", "abcde", 1, 1, startUuid, ""},
      {"eleven-character id, six-character token", {}, "0123456789a", "abcdef", 1, 1, "0123456789a", "abcdef"},
      {"blanks count for the length, then go", {}, "01234 5678 9", "tok12\r\n", 1, 1, "0123456789", "tok12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OK writes into these shared managers, so without a reset one case's result would become the
    // next one's starting value.
    GameDataMgr::Instance()->ServiceType = 1;
    GameDataMgr::Instance()->ResourceType = 1;
    GameHttpNet::Instance()->SetUUID(startUuid);
    GameHttpNet::Instance()->SetTOKEN("");
    ServiceSelectForm* f = Open();
    ASSERT_NE(f, nullptr);
    // Only the toggles the case names are on.
    for (auto t : {&F::SerDebug, &F::SerCorvaleDebug, &F::SerTest, &F::SerRelease, &F::ResLocal, &F::ResDebug,
                    &F::ResCorvaleDebug, &F::ResTest, &F::ResRelease}) {
      ASSERT_NE((f->*t).Get(), nullptr);
      (f->*t)->SetIsOnWithoutNotify(false);
    }
    // Runs after every toggle was switched off, so defaults in the layout cannot influence the
    // result; no change callbacks fire.
    for (auto t : c.on) (f->*t)->SetIsOnWithoutNotify(true);
    ASSERT_NE(f->IdInput.Get(), nullptr);
    ASSERT_NE(f->TokenInput.Get(), nullptr);
    f->IdInput->SetText(c.id);
    f->TokenInput->SetText(c.token);
    PressOk(f);
    EXPECT_EQ(GameDataMgr::Instance()->ServiceType, c.service);
    EXPECT_EQ(GameDataMgr::Instance()->ResourceType, c.resource);
    EXPECT_EQ(GameHttpNet::Instance()->UUID(), c.uuid);
    EXPECT_EQ(GameHttpNet::Instance()->TOKEN(), c.tokenAfter);
    Close();
  }
}

TEST_F(ServiceSelect, ATokenTakenFromTheFormNeverShowsInTheLog) {
  ServiceSelectForm* f = Open();
  ASSERT_NE(f, nullptr);
  const std::string token = "sEcReT-token-77";
  f->TokenInput->SetText(token + "\n");
  PressOk(f);
  ASSERT_EQ(GameHttpNet::Instance()->TOKEN(), token);
  // Logs the token on purpose. The stored messages must still not contain it, which shows that
  // masking applies to any later message and not just to the form's own.
  LOG::Info("token is " + token, false);
  const auto recent = engine::LogStore::Instance().Recent();
  // An empty store would let the loop below pass without checking anything.
  ASSERT_FALSE(recent.empty());
  for (const auto& e : recent) EXPECT_EQ(e.message.find(token), std::string::npos) << e.message;
}

TEST_F(ServiceSelect, TheFrameShrinksOnlyOnATabletShapedScreenAndClosingUnbindsOk) {
  struct Case {
    int w, h;
    float scale;
  };
  // Pooled, so the closed form keeps its objects and the button can be checked.
  for (const Case& c : {Case{750, 1334, 1.0f}, Case{768, 1024, ServiceSelectForm::kIpadScale}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    GameUtility::ResetForTesting();
    engine::Screen::SetSize(c.w, c.h, false);
    ServiceSelectForm* f = Open(true);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->FrameTrans.Get(), nullptr);
    ASSERT_TRUE(EventTriggerListener::Get(f->BtnOK.Get())->onClick);
    EXPECT_FLOAT_EQ(f->FrameTrans->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(f->FrameTrans->transform()->localScale().z, c.scale);
    // Taken before closing, so the button can be reached afterwards without going through the
    // form.
    engine::Ref<engine::SceneObject> ok = f->BtnOK;
    Close();
    ASSERT_NE(ok.Get(), nullptr);
    EXPECT_FALSE(EventTriggerListener::Get(ok.Get())->onClick);
  }
  // The screen size is global; this keeps the tablet size from reaching later tests.
  engine::Screen::SetSize(1334, 750, false);
}

// Blanks go at the start and in the middle alike, but a tab stays.
TEST(ServiceSelectText, ReplaceSpaceTxtDropsLineBreaksAndBlanksOnly) {
  EXPECT_EQ(ServiceSelectForm::ReplaceSpaceTxt(" a b\r\nc\t\n"), "abc\t");
  EXPECT_EQ(ServiceSelectForm::ReplaceSpaceTxt(""), "");
}

}  // namespace
