#pragma once
// CUIInputHandler: a form component that records, per touch pointer 0..4, which handler
// took it last (by instance id), so code can find the finger that holds a control.
// CUIEventScript: follows one image's press, hold, click and drag; a click can close its
// form, and a press cut short by a long application pause is finished on resume. Images
// that carry it are the ones the cached hit-testing modes can hit.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/event_handlers.h"
#include "ui/form/ui_component.h"

namespace Framework {

class CUIInputHandler : public UGUI::CUIComponent,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  static constexpr int c_maxTouchAmount = 5;

  void Initialize(UGUI::CUIForm* formScript) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  int instanceID() const { return m_instanceID; }

  static void RecordTouchHandlerID(const engine::PointerEventData& eventData, int instanceID);
  static void ClearTouchHanderID(const engine::PointerEventData& eventData);
  // Frees every slot whose finger is not down now.
  static void RefreshTouchHanderID();
  static int GetTouchHandlerID(int touchID);
  static bool GetTouch(int instanceID, engine::Touch& touch);

 protected:
  int m_instanceID = 0;
  static std::array<int, c_maxTouchAmount> s_touchedHandlerID;
};

class CUIEventScript : public CUIInputHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler,
                       public engine::IDropHandler {
 public:
  static void Register();

  bool m_closeFormWhenClicked = false;
  bool m_isDown = false;
  bool m_isHold = false;
  bool m_canClickOrHold = false;
  float c_holdTimeValue = 1.0f;  // seconds of real time
  float m_downTimestamp = 0;
  engine::Vector2 m_downPosition;
  std::optional<engine::PointerEventData> m_holdPointerEventData;
  bool m_needClearInputStatus = false;
  bool m_isApplicationPaused = false;
  float m_applicationPausedTimestamp = 0;

  void Initialize(UGUI::CUIForm* formScript) override;
  void UnInitialize() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnClose() override;
  void CustomUpdate() override;
  void CustomLateUpdate() override;
  void OnApplicationPause(bool paused) override;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnDrop(engine::PointerEventData& eventData) override;

  void ExecuteClearInputStatus();
  // Whether a press was in progress; the state clears at the next late step.
  bool ClearInputStatus();
  // Sound events are named in templates but this build plays none of them.
  void PostWwiseEvent(const std::vector<std::string>&) {}

 private:
  void ClearDueState();
};

}  // namespace Framework
