#pragma once
// LaunchLoadingForm: a progress form for the preloading of the interface's bundles. The
// shown progress only grows and glides to each new reading; the callback says when it is
// done. The current flow opens it nowhere.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class CanvasGroup;
class Text;
class Tween;
}  // namespace engine
namespace UGUI {
class ProgressBar;
}

class LaunchLoadingForm : public UGUI::BaseUIForm {
 public:
  void OnOpen() override;
  void CustomUpdate() override;

  void SetProgress(float p, bool force);
  void StartLoading(std::function<void(bool)> callback);
  void DoProgress(float p);

  // Template fields.
  float LoadDuration = 0.5f;
  engine::Ref<UGUI::ProgressBar> progressBar;
  engine::Ref<engine::Text> Percentage;
  std::string orignalString;
  engine::Ref<engine::CanvasGroup> BgGroup;

  std::function<void(bool)> onComplete;
  float mPersent = 0.7f;
  float m_progress = 0;
  float m_toProgress = 0;
  std::shared_ptr<engine::Tween> tweener;
  bool m_isComplete = true;
  bool mGuideResComplete = false;
};
