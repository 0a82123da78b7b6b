#pragma once
// WaveEffect: a ripple over the picture of the camera it sits on. Play(speed) starts a
// ring from startPos (screen-relative, 0..1 from the bottom-left corner) that grows by
// waveSpeed screen heights a second; each rendered picture is copied through the wave
// material, whose numbers are taken from the fields every time.

#include <memory>

#include "engine/render/image_effect.h"
#include "engine/render/material.h"

// The numbers the ripple reads from its material.
struct WaveParameters {
  float distanceFactor = 0;
  float timeFactor = 0;
  float totalFactor = 0;
  float waveWidth = 0;
  float curWaveDis = 0;
  engine::Vector4 startPos;

  static WaveParameters From(const engine::Material& material);
};

// Our ripple: each pixel at distance d from startPos (in screen heights) within waveWidth / 2
// of curWaveDis takes the picture from farther out along the same ray, by
// sin(d * distanceFactor + time * timeFactor) * totalFactor * kAmplitude screen heights,
// tapering to nothing at the ring's edges; every other pixel is copied as it is.
inline constexpr float kWaveAmplitude = 0.02f;
void Ripple(const WaveParameters& p, float time, const engine::FrameCapture& source,
            engine::FrameCapture& destination);

class WaveEffect : public engine::ImageEffect {
 public:
  static constexpr char kShader[] = "Game/UI/Effect/Wave";
  static void Register();

  float distanceFactor = 60;
  float timeFactor = -30;
  float totalFactor = 1;
  float waveWidth = 0.3f;
  float waveSpeed = 0.3f;

  void Play(float speed);
  void OnRenderImage(const engine::FrameCapture& source, engine::FrameCapture& destination) override;

  // Made on the first picture; null before.
  const std::shared_ptr<engine::Material>& material() const { return material_; }

 private:
  float waveStartTime = 0;
  engine::Vector4 startPos{0.5f, 0.5f, 0, 0};
  std::shared_ptr<engine::Material> material_;
};
