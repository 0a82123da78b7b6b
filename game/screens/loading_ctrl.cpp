/*
 * Fills a bar image and counts a percentage label over the same kSeconds with two separate tweens,
 * both tied to the form's root object. The label tween runs a shared float from 0 to 100, while
 * the bar tween reads and writes the image's own fill up to 1. Only the bar tween has a completion
 * step, and it looks up finishCall at that moment, so the callback may be assigned after OnOpen.
 */
#include "game/screens/loading_ctrl.h"

#include <cmath>
#include <string>

#include "core/bridge/super_data_sdk.h"
#include "core/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

std::string Label(int percent) { return "Loading.." + std::to_string(percent) + "%"; }

}  // namespace

void LoadingCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* root = sceneObject();
  engine::SceneObject* bar = root->Find("Bg/prossBg/pross");
  engine::SceneObject* label = root->Find("Bg/prossBg/Text");
  pross = bar ? bar->GetComponent<engine::Image>() : nullptr;
  TextConten = label ? label->GetComponent<engine::Text>() : nullptr;
  // With either widget missing no tween starts, so finishCall does not run.
  if (!pross || !TextConten) {
    LOG::Error(std::string("the loading form has no Bg/prossBg/pross image or Bg/prossBg/Text text"), false);
    return;
  }
  SuperDataSdk::DataAPI(APIstatEvent::show_gameloading_page);
  pross->SetFillAmount(0);
  TextConten->SetText(Label(0));

  const engine::Ref<engine::Object> target(root);
  const engine::Ref<engine::Text> text = TextConten;
  // Lives on the heap because the getter and setter lambdas share it and outlive OnOpen.
  auto percent = std::make_shared<float>(0.0f);
  engine::Tweens::To([percent] { return *percent; },
                     [percent, text](float v) {
                       *percent = v;
                       // Rounds to the nearest whole percent: 49.5 shows as 50%, 99.4 still as
                       // 99%.
                       if (text) text->SetText(Label(static_cast<int>(std::lround(v))));
                     },
                     100.0f, kSeconds, target);
  const engine::Ref<engine::Image> image = pross;
  const engine::Ref<LoadingCtrl> self(this);
  engine::Tweens::To([image] { return image ? image->fillAmount() : 0.0f; },
                     [image](float v) {
                       if (image) image->SetFillAmount(v);
                     },
                     1.0f, kSeconds, target)
      ->OnComplete([self] {
        if (self && self->finishCall) self->finishCall();
      });
}
