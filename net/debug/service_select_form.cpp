/*
 * Lets a developer switch the server and resource environments and replace the device id and login
 * token. OnOpen finds the controls and attaches the OK handler, OnOkClick writes the choices to
 * GameDataMgr and GameHttpNet, and OnClose takes the handler off again. A control that is missing,
 * or a choice not made, leaves the matching setting as it was.
 */
#include "net/debug/service_select_form.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "core/data/game_data_mgr.h"
#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "net/api/game_http_net.h"
#include "ui/pointer/event_trigger_listener.h"

namespace net {

namespace {

constexpr const char* kOkKey = "ServiceSelectForm.OnOkClick";

template <class T>
engine::Ref<T> Child(engine::SceneObject* root, std::string_view path) {
  // A missing object gives a warning and an empty Ref, which users of the Ref must test through
  // Get(). An object that exists but lacks the component gives no warning.
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  if (!o) {
    LOG::Warn("ServiceSelectForm: no " + std::string(path), false);
    return {};
  }
  return engine::Ref<T>(o->GetComponent<T>());
}

// The value of the first toggle that is on, or nothing.
std::optional<int> FirstOn(std::initializer_list<std::pair<const engine::Ref<engine::Toggle>*, int>> toggles) {
  // List order decides when several toggles are on: with SerDebug and SerTest both on, the result
  // is 1. Toggles that were not found are passed over.
  for (const auto& [toggle, value] : toggles)
    if (engine::Toggle* t = toggle->Get(); t && t->isOn()) return value;
  return std::nullopt;
}

}  // namespace

void ServiceSelectForm::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* root = sceneObject();
  FrameTrans = Child<engine::RectTransform>(root, "Canvas/Frame");
  engine::SceneObject* ok = root->Find("Canvas/Frame/BtnOK");
  BtnOK = ok;
  SerDebug = Child<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/Developing");
  SerCorvaleDebug = Child<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/CorvaleDeveloping");
  SerTest = Child<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/Debug");
  SerRelease = Child<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/Release");
  ResLocal = Child<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/LocalRes");
  ResDebug = Child<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/DevelopRes");
  ResCorvaleDebug = Child<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/CorvaleDevelopRes");
  ResTest = Child<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/DebugRes");
  ResRelease = Child<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/ReleaseRes");
  IdInput = Child<engine::InputField>(root, "Canvas/Frame/IdInputField");
  TokenInput = Child<engine::InputField>(root, "Canvas/Frame/TokenInputField");
  // The handler captures this form by raw pointer and is keyed to it, so OnClose can recognise it
  // and remove it.
  if (ok)
    EventTriggerListener::Get(ok)->onClick =
        EventTriggerListener::VoidDelegate::Keyed(this, kOkKey, [this](engine::SceneObject*) { OnOkClick(); });
  if (GameUtility::IpadAspectRatio())
    if (engine::RectTransform* frame = FrameTrans.Get()) frame->transform()->SetLocalScale({kIpadScale, kIpadScale, kIpadScale});
}

void ServiceSelectForm::OnClose() {
  BaseUIForm::OnClose();
  if (engine::SceneObject* ok = BtnOK.Get()) {
    auto* listener = EventTriggerListener::Get(ok);
    // The handler is cleared only while it still belongs to this form; one that another owner has
    // set since then stays.
    if (listener->onClick.Target() == this) listener->onClick = {};
  }
}

void ServiceSelectForm::OnOkClick() {
  GameDataMgr* data = GameDataMgr::Instance();
  if (data) {
    if (auto s = FirstOn({{&SerDebug, 1}, {&SerCorvaleDebug, 2}, {&SerTest, 3}, {&SerRelease, 4}}))
      data->ServiceType = *s;
    // Resource values start at 0 while service values start at 1. LocalRes is therefore a real
    // choice of 0, which the optional keeps apart from no toggle being on.
    if (auto r = FirstOn({{&ResLocal, 0}, {&ResDebug, 1}, {&ResCorvaleDebug, 2}, {&ResTest, 3}, {&ResRelease, 4}}))
      data->ResourceType = *r;
  }
  GameHttpNet* http = GameHttpNet::Instance();
  // Leaving here keeps the environment choices already written above, but skips the id, the token
  // and the log line.
  if (!http) return;
  // The lengths count the text as typed, before the blanks go.
  if (engine::InputField* id = IdInput.Get(); id && id->text().size() >= kMinIdLength)
    http->SetUUID(ReplaceSpaceTxt(id->text()));
  // SetTOKEN registers the token with the log store, so no log line shows it.
  if (engine::InputField* token = TokenInput.Get(); token && token->text().size() >= kMinTokenLength)
    http->SetTOKEN(ReplaceSpaceTxt(token->text()));
  if (data)
    LOG::Info("ServiceSelectForm: ServiceType " + std::to_string(data->ServiceType) + ", ResourceType " +
                  std::to_string(data->ResourceType),
              false);
}

std::string ServiceSelectForm::ReplaceSpaceTxt(const std::string& value) {
  std::string out;
  // Tabs and other characters stay: " ab c\r\n" becomes "abc". Comparing single bytes does not
  // damage UTF-8 text, since its multi-byte characters contain no ASCII bytes.
  for (char c : value)
    if (c != '\r' && c != '\n' && c != ' ') out += c;
  return out;
}

}  // namespace net
