/*
 * Shows the preloading of bundles as a bar that glides. StartLoading begins the preload and lets
 * CustomUpdate poll it; each higher reading goes to DoProgress, which starts a tween from the
 * shown value, and the tween feeds SetProgress. m_isComplete starts out true, so nothing is polled
 * before StartLoading.
 */
#include "game/screens/launch_loading_form.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "content/res/ab_mgr.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/log/log.h"
#include "core/timer/timer_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/widget/progress_bar.h"

namespace {

// The percentage as the label shows it: the fraction kept to three decimals, times 100,
// without trailing zeros ("70", "8.6").
std::string Percent(float fraction) {
  // Rounding comes before scaling: 0.1234 is kept as 0.123 and shown as "12.3".
  const float kept = std::round(fraction * 1000.0f) / 1000.0f;
  std::ostringstream out;
  out.precision(7);
  out << kept * 100.0f;
  return out.str();
}

}  // namespace

void LaunchLoadingForm::OnOpen() {
  BaseUIForm::OnOpen();
  if (BgGroup) BgGroup->SetAlpha(1);
  SetProgress(0, true);
}

void LaunchLoadingForm::SetProgress(float p, bool force) {
  // Unless forced, a smaller value is raised to the current one, so the bar cannot run backwards.
  // m_progress keeps the unscaled value and mPersent affects just the display: 0.5 at 0.7 shows
  // "35 %".
  if (!force) p = std::max(p, m_progress);
  m_progress = p;
  if (progressBar) progressBar->SetValue(p * mPersent);
  if (Percentage) Percentage->SetText(orignalString + Percent(p * mPersent) + " %");
}

void LaunchLoadingForm::StartLoading(std::function<void(bool)> callback) {
  onComplete = std::move(callback);
  mPersent = 1;
  mGuideResComplete = false;
  ABSystem::ui().PreLoad();
  m_isComplete = false;
  LOG::Error(std::string("----开始下载资源"), false);
}

void LaunchLoadingForm::CustomUpdate() {
  BaseUIForm::CustomUpdate();
  if (m_isComplete) return;
  const float progress = ABSystem::ui().GetPreLoadProgress();
  // Set before DoProgress, which lets a last reading equal to the target through only when loading
  // is complete.
  if (ABSystem::ui().IsPreLoadDone()) m_isComplete = true;
  DoProgress(progress);
}

void LaunchLoadingForm::DoProgress(float p) {
  if (p < m_toProgress || (p == m_toProgress && !m_isComplete)) return;
  m_toProgress = p;
  // The old glide has to stop first, or two tweens would write the progress at once. The new one
  // starts from m_progress, so the bar does not jump.
  if (tweener) tweener->Kill();
  const engine::Ref<LaunchLoadingForm> self(this);
  // The eased value may sit at 1 for the last few steps: the bar reports full once.
  auto reported = std::make_shared<bool>(false);
  tweener = engine::Tweens::To([self] { return self ? self->m_progress : 0.0f; },
                               [self, reported](float v) {
                                 if (!self) return;
                                 self->SetProgress(v, false);
                                 if (v != 1.0f || self->m_isComplete || *reported) return;
                                 *reported = true;
                                 if (self->onComplete) self->onComplete(true);
                               },
                               p, LoadDuration, engine::Ref<engine::Object>(sceneObject()));
  tweener->SetId(engine::Ref<engine::Object>(sceneObject())).OnComplete([self] {
    if (!self || !self->m_isComplete) return;
    self->SetProgress(1, false);
    CTimerManager* timers = CTimerManager::Instance();
    if (timers == nullptr) return;
    // A timer without delay makes the final call, so the callback does not run inside the tween's
    // own completion and may close the form.
    timers->AddTimer(0, 1, CTimerManager::OnTimeUpHandler([self](int sequence) {
                       if (CTimerManager* t = CTimerManager::Instance()) t->RemoveTimer(sequence);
                       if (self && self->onComplete) self->onComplete(true);
                     }));
  });
}
