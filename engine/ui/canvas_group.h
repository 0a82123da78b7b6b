#pragma once
// CanvasGroup: settings for everything at and below its object: alpha multiplies the
// drawn alpha, interactable off makes the selectables below ignore input, blocksRaycasts
// off makes the graphics below unhittable. ignoreParentGroups makes the groups above
// count no more from here down.

#include "engine/ui/ui_behaviour.h"

namespace engine {

class SceneObject;

class CanvasGroup : public UIBehaviour {
 public:
  // "CanvasGroup": alpha, interactable, blocksRaycasts, ignoreParentGroups.
  static void Register();

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : a > 1 ? 1 : a; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // Whether the groups at and above the object let its selectables take input.
  static bool AllowsInteraction(const SceneObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
