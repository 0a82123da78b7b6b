/*
 * Draws a widening ring of ripples on the CPU over a captured picture. Play fixes the start time
 * and speed; for each picture OnRenderImage works out the ring's present radius, writes the
 * settings into the material and reads them back through WaveParameters::From for Ripple. The
 * property names on the two sides have to match.
 */
#include "game/demo/wave_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/template/component_registry.h"
#include "engine/time/time.h"

WaveParameters WaveParameters::From(const engine::Material& m) {
  return {m.GetFloat("_distanceFactor"), m.GetFloat("_timeFactor"), m.GetFloat("_totalFactor"),
          m.GetFloat("_waveWidth"),      m.GetFloat("_curWaveDis"), m.GetVector("_startPos")};
}

void Ripple(const WaveParameters& p, float time, const engine::FrameCapture& source,
            engine::FrameCapture& destination) {
  // The full copy comes first, so the early returns and the pixels outside the ring already hold
  // their final colour. Samples are read from source, so a displaced pixel is not displaced again.
  destination = source;
  if (source.Empty() || source.rgba.size() != static_cast<std::size_t>(source.width) * source.height * 4) return;
  const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
  const float aspect = w / h;
  const float half = p.waveWidth * 0.5f;
  if (!(half > 0)) return;
  for (int y = 0; y < source.height; ++y) {
    const float v = 1 - (static_cast<float>(y) + 0.5f) / h;  // rows run from the top
    for (int x = 0; x < source.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / w;
      // Distances in screen heights, so the ring is round on a wide screen.
      const float dx = (u - p.startPos.x) * aspect, dy = v - p.startPos.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float off = std::fabs(d - p.curWaveDis);
      // The exact centre keeps its copy, because d is a divisor below.
      if (off >= half || d <= 0) continue;
      // With a waveWidth of 0.3, half is 0.15: a pixel 0.075 away from the ring's middle gets a
      // taper of 0.5.
      const float taper = 1 - off / half;
      const float shift = std::sin(d * p.distanceFactor + time * p.timeFactor) * p.totalFactor * kWaveAmplitude * taper;
      const float reach = (d + shift) / d;
      // dx was stretched by aspect to measure distance, so it is divided back before it becomes a
      // picture coordinate.
      const float su = p.startPos.x + dx * reach / aspect, sv = p.startPos.y + dy * reach;
      // Undoes the half-pixel centring of u: at w = 100, su = 0.505 gives column 50. The clamp
      // repeats border pixels when a sample falls outside the picture.
      const int sx = std::clamp(static_cast<int>(std::lround(su * w - 0.5f)), 0, source.width - 1);
      const int sy = std::clamp(static_cast<int>(std::lround((1 - sv) * h - 0.5f)), 0, source.height - 1);
      const std::size_t to = (static_cast<std::size_t>(y) * source.width + x) * 4;
      const std::size_t from = (static_cast<std::size_t>(sy) * source.width + sx) * 4;
      std::copy_n(source.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  destination.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
}

void WaveEffect::Register() {
  engine::RegisterComponentType<WaveEffect>(
      "WaveEffect", engine::Field("distanceFactor", &WaveEffect::distanceFactor),
      engine::Field("timeFactor", &WaveEffect::timeFactor), engine::Field("totalFactor", &WaveEffect::totalFactor),
      engine::Field("waveWidth", &WaveEffect::waveWidth), engine::Field("waveSpeed", &WaveEffect::waveSpeed));
}

void WaveEffect::Play(float speed) {
  waveSpeed = speed;
  waveStartTime = engine::Time::time();
}

void WaveEffect::OnRenderImage(const engine::FrameCapture& source, engine::FrameCapture& destination) {
  if (!material_) material_ = engine::Material::Create(kShader);
  engine::Material& m = *material_;
  m.SetFloat("_distanceFactor", distanceFactor);
  m.SetFloat("_timeFactor", timeFactor);
  m.SetFloat("_totalFactor", totalFactor);
  m.SetFloat("_waveWidth", waveWidth);
  // Two seconds after Play(0.3) the radius is 0.6 screen heights.
  m.SetFloat("_curWaveDis", (engine::Time::time() - waveStartTime) * waveSpeed);
  m.SetVector("_startPos", startPos);
  Ripple(WaveParameters::From(m), engine::Time::time(), source, destination);
}
