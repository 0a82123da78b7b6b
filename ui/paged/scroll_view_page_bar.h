#pragma once
// ScrollViewPageBar: one indicator toggle per page of the ScrollViewPage on the same
// object, the current page's switched on, and an optional auto-advance that turns to the
// next page every playInterval seconds (held while the pages are dragged).

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace UGUI {

class ScrollViewPage;

class ScrollViewPageBar : public engine::Behaviour {
 public:
  // "ScrollViewPageBar": playOnAwake, loop, playInterval, tipsRoot, tipsItemPfb.
  static void Register();

  void SetTipsCount(int count);
  void Play();
  bool isPlaying() const { return isPlaying_; }
  // The indicators in use, in page order.
  const std::vector<engine::Ref<engine::SceneObject>>& indicators() const { return _useItems; }

  void Awake() override;
  void Update() override;

  bool playOnAwake = true;
  bool loop = true;
  float playInterval = 3;
  engine::Ref<engine::RectTransform> tipsRoot;
  engine::Ref<engine::SceneObject> tipsItemPfb;

 private:
  void OnPageIndexChange(int index);

  float playTimer = 0;
  engine::Ref<ScrollViewPage> page;
  bool isPlaying_ = false;
  std::vector<engine::Ref<engine::SceneObject>> _useItems;
  std::vector<engine::Ref<engine::SceneObject>> _unseItems;  // a stack: the last hidden is reused first
};

}  // namespace UGUI
