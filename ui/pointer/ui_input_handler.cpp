/*
 * Keeps a shared table of which handler holds each touch pointer, and follows one press through
 * hold, click, drag and release. Pointer events write the slot table at once, while the press
 * state of CUIEventScript is cleared in two stages: ClearInputStatus raises a request and
 * ClearDueState carries it out at the late step. In between, a click that follows its release
 * still finds the state it needs. CustomUpdate turns a long press into a hold, and a resume after
 * a long pause replays the ending of a press from the stored event.
 */
#include "ui/pointer/ui_input_handler.h"

#include "engine/template/component_registry.h"
#include "engine/time/time.h"
#include "ui/form/ui_form.h"

namespace Framework {

// Slot i belongs to pointer id i and holds the instance id of the handler that last recorded it; 0
// means free. The table is static, so all handlers share it and a later record replaces an earlier
// one.
std::array<int, CUIInputHandler::c_maxTouchAmount> CUIInputHandler::s_touchedHandlerID{};

namespace {
bool IsSlot(int id) { return id >= 0 && id < CUIInputHandler::c_maxTouchAmount; }
float Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

// The instance id must be in place before pointer events arrive: until then m_instanceID is 0, and
// recording it would leave the slot looking free.
void CUIInputHandler::Initialize(UGUI::CUIForm* formScript) {
  if (m_isInitialized) return;
  m_instanceID = GetInstanceID();
  UGUI::CUIComponent::Initialize(formScript);
}

void CUIInputHandler::OnPointerDown(engine::PointerEventData& eventData) { RecordTouchHandlerID(eventData, m_instanceID); }

void CUIInputHandler::OnPointerUp(engine::PointerEventData& eventData) { ClearTouchHanderID(eventData); }

// Pointer ids outside 0..4 have no slot and are ignored, so they never index past the array.
void CUIInputHandler::RecordTouchHandlerID(const engine::PointerEventData& eventData, int instanceID) {
  if (IsSlot(eventData.pointerId)) s_touchedHandlerID[static_cast<std::size_t>(eventData.pointerId)] = instanceID;
}

void CUIInputHandler::ClearTouchHanderID(const engine::PointerEventData& eventData) {
  if (IsSlot(eventData.pointerId)) s_touchedHandlerID[static_cast<std::size_t>(eventData.pointerId)] = 0;
}

// Reads the touches once, then checks each slot against that one list, so the slots are judged on
// the same input state.
void CUIInputHandler::RefreshTouchHanderID() {
  const std::vector<engine::Touch> touches = engine::Input::Touches();
  for (int slot = 0; slot < c_maxTouchAmount; ++slot) {
    bool down = false;
    for (const auto& t : touches) down = down || t.fingerId == slot;
    if (!down) s_touchedHandlerID[static_cast<std::size_t>(slot)] = 0;
  }
}

// Returns 0 both for a free slot and for an id without a slot.
int CUIInputHandler::GetTouchHandlerID(int touchID) {
  return IsSlot(touchID) ? s_touchedHandlerID[static_cast<std::size_t>(touchID)] : 0;
}

// Searches from slot 0 up, so a handler that holds two fingers gets the one with the lower id. A
// slot whose finger is not among the current touches is passed over and the search goes on. When
// nothing is found, touch is overwritten with a default value, so the caller must go by the return
// value.
bool CUIInputHandler::GetTouch(int instanceID, engine::Touch& touch) {
  const std::vector<engine::Touch> touches = engine::Input::Touches();
  for (int slot = 0; slot < c_maxTouchAmount; ++slot) {
    if (s_touchedHandlerID[static_cast<std::size_t>(slot)] != instanceID) continue;
    for (const auto& t : touches) {
      if (t.fingerId == slot) {
        touch = t;
        return true;
      }
    }
  }
  touch = engine::Touch{};
  return false;
}

// ---- CUIEventScript ----

void CUIEventScript::Register() {
  engine::RegisterComponentType<CUIEventScript>(
      "CUIEventScript", engine::Field("m_closeFormWhenClicked", &CUIEventScript::m_closeFormWhenClicked),
      engine::Field("c_holdTimeValue", &CUIEventScript::c_holdTimeValue));
}

void CUIEventScript::Initialize(UGUI::CUIForm* formScript) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= UGUI::eAll;
  CUIInputHandler::Initialize(formScript);
  // Set last, because CUIInputHandler::Initialize tests the same flag and would return before
  // storing the instance id.
  m_isInitialized = true;
}

// Lowering the flag makes a second call do nothing and lets Initialize run again later.
void CUIEventScript::UnInitialize() {
  if (!m_isInitialized) return;
  m_holdPointerEventData.reset();
  CUIInputHandler::UnInitialize();
  m_isInitialized = false;
}

void CUIEventScript::OnDestroy() {
  UnInitialize();
  CUIInputHandler::OnDestroy();
}

// Carries out a clear that was requested and still waits for the late step; without a request the
// press state stays as it is.
void CUIEventScript::OnDisable() { ClearDueState(); }

void CUIEventScript::OnClose() { ExecuteClearInputStatus(); }

// Resets the press state at once. The touch slot and the request flag are left to the callers.
void CUIEventScript::ExecuteClearInputStatus() {
  m_canClickOrHold = false;
  m_isDown = false;
  m_isHold = false;
  m_downTimestamp = 0;
  m_downPosition = {0, 0};
  m_holdPointerEventData.reset();
}

// Only raises the request. Clearing here would drop m_canClickOrHold during the release, and the
// click that comes after it could no longer close the form.
bool CUIEventScript::ClearInputStatus() {
  m_needClearInputStatus = true;
  return m_isDown;
}

void CUIEventScript::OnPointerDown(engine::PointerEventData& eventData) {
  CUIInputHandler::OnPointerDown(eventData);
  m_canClickOrHold = true;
  m_isDown = true;
  m_isHold = false;
  m_downTimestamp = Now();
  m_downPosition = eventData.position;
  // A copy kept for the length of the press, so OnApplicationPause can replay its ending without a
  // new event.
  m_holdPointerEventData = eventData;
  // A new press cancels a clear still pending from the previous one, which would otherwise wipe
  // this press at the late step.
  m_needClearInputStatus = false;
}

void CUIEventScript::OnBeginDrag(engine::PointerEventData& eventData) {
  RecordTouchHandlerID(eventData, m_instanceID);
  // A drag inside a form rules out both the click and the hold for this press. Without a form the
  // permission stays.
  if (m_canClickOrHold && myForm()) m_canClickOrHold = false;
}

void CUIEventScript::OnDrag(engine::PointerEventData& eventData) {
  RecordTouchHandlerID(eventData, m_instanceID);
  if (m_canClickOrHold && myForm()) m_canClickOrHold = false;
}

void CUIEventScript::OnEndDrag(engine::PointerEventData&) {
  if (m_canClickOrHold && myForm()) m_canClickOrHold = false;
  ClearInputStatus();
}

// The touch slot is freed immediately, while the press state waits for the late step.
void CUIEventScript::OnPointerUp(engine::PointerEventData& eventData) {
  CUIInputHandler::OnPointerUp(eventData);
  ClearInputStatus();
}

void CUIEventScript::OnPointerClick(engine::PointerEventData&) {
  // A press that became a hold or a drag has lost m_canClickOrHold, so its click does not close
  // the form.
  if (m_canClickOrHold && m_closeFormWhenClicked) {
    if (UGUI::CUIForm* form = myForm()) form->Close();
  }
  ClearInputStatus();
}

void CUIEventScript::OnDrop(engine::PointerEventData&) {}

void CUIEventScript::CustomUpdate() {
  // A press turns into a hold at most once, and not while its clear is pending. With a press at
  // 10.0 and a hold time of 1.0, an update at 10.9 does nothing and one at 11.0 marks the hold and
  // withdraws the click.
  if (m_needClearInputStatus || !m_isDown || m_isHold || !m_canClickOrHold) return;
  if (Now() - m_downTimestamp >= c_holdTimeValue) {
    m_isHold = true;
    m_canClickOrHold = false;
  }
}

void CUIEventScript::CustomLateUpdate() { ClearDueState(); }

void CUIEventScript::ClearDueState() {
  if (!m_needClearInputStatus) return;
  ExecuteClearInputStatus();
  m_needClearInputStatus = false;
}

// The pause stores its time; the resume measures the gap. Paused at 100.0 and resumed at 101.5,
// the press simply goes on; resumed at 102.0, it is finished here, provided it is still down and
// its event record exists.
void CUIEventScript::OnApplicationPause(bool paused) {
  if (paused) {
    m_isApplicationPaused = true;
    m_applicationPausedTimestamp = Now();
    return;
  }
  if (m_isApplicationPaused && Now() - m_applicationPausedTimestamp >= 2.0f && m_isDown && m_holdPointerEventData) {
    // A copy: the release or the click may close the form, which drops the held record.
    engine::PointerEventData record = *m_holdPointerEventData;
    // The release comes first, as in a normal press, and the click must precede OnEndDrag, which
    // withdraws m_canClickOrHold.
    OnPointerUp(record);
    CUIEventScript::OnPointerClick(record);
    OnEndDrag(record);
  }
  m_applicationPausedTimestamp = 0;
  m_isApplicationPaused = false;
}

}  // namespace Framework
