#pragma once
// EventTriggerListener: one handler per pointer event kind, handed the object it sits on,
// with a click debounce (Interval) and a long press tested on every physics step. Times
// are the engine's scaled game time.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/delegate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

enum class UIEventType : std::uint32_t { OnClick = 0, OnDown = 1, OnUp = 2, OnLongPress = 3, OnEnter = 4, OnExit = 5 };

class EventTriggerListener : public engine::UIBehaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerClickHandler {
 public:
  using VoidDelegate = engine::Delegate<void(engine::SceneObject*)>;
  static constexpr int TYPE_NUM = 6;

  static void Register();

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onUp;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  float Interval = 0.25f;
  float longPressThreshold = -1;  // off while 0 or less
  bool m_isDown = false;
  bool m_isUp = false;
  bool m_isLongPress = false;
  float m_downTime = 0;
  float m_lastClickTime = 0;
  std::any parameter;  // free for callers
  std::vector<bool> eventActives;  // per UIEventType; empty until Init
  std::vector<std::shared_ptr<engine::AudioClip>> eventAudioClips;  // never filled or played

  const VoidDelegate& onLongPress() const { return onLongPress_; }
  // Setting a long-press handler turns the long press on (1 s) unless a threshold is set.
  void SetOnLongPress(VoidDelegate handler);

  static EventTriggerListener* Get(engine::SceneObject* obj);
  static EventTriggerListener* AddTrigger(engine::SceneObject* obj);
  // Fires the kind's handler by hand, whatever the flags, debounce and press state say.
  static void TriggerEvent(engine::SceneObject* obj, UIEventType type);

  void Init();
  void UnInit() {}
  void ResetState();
  void Clear();
  bool EnableTrigger(UIEventType type) const;
  void SetEventEnable(UIEventType type, bool enable);
  void SetAudio(UIEventType, std::shared_ptr<engine::AudioClip>) {}
  void PlayAudio(UIEventType) {}

  void Awake() override;
  void FixedUpdate() override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  void Fire(const VoidDelegate& handler);

  VoidDelegate onLongPress_;
};
