/*
 * Names the easing curves, pairs each with its text and declares the function that evaluates them.
 * Tweens store an Ease and pass elapsed time divided by duration to Evaluate.
 */
#pragma once
// Easing curves: t in 0..1 to eased progress (0 at 0, 1 at 1; back and elastic overshoot).

#include <string_view>
#include <utility>

#include "engine/base/enum_names.h"

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

template <>
struct EnumNames<Ease> {
  // A new curve needs an entry here as well as in the enum: the easing test walks this table to
  // check the values at 0 and 1, so a curve left out goes untested.
  static constexpr std::pair<Ease, std::string_view> values[] = {
      {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
      {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
      {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
      {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
      {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
      {Ease::InOutExpo, "InOutExpo"},   {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
      {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
      {Ease::InOutBounce, "InOutBounce"}};
};

// The curve tweens get unless they ask for another.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The result may leave 0..1: OutBack at 0.5 gives about 1.0877, InBack about -0.0877.
float Evaluate(Ease ease, float t);

}  // namespace engine
