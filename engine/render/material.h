#pragma once
// Material of a graphic or a renderer: which shader draws it. The canvas draws three kinds: the default
// one, greyscale ones that show the picture in grey (disabled buttons, locked choices), and
// the blur effect behind panels. Grey and blur stand for shaders: the canvas draws from a
// grey or blurred copy of the texture, made once per texture.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math_types.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kDefaultShader = "UI/Default";
  explicit Material(std::string shader = kDefaultShader) : shader_(std::move(shader)) {}

  static std::shared_ptr<Material> Create(std::string shader) { return std::make_shared<Material>(std::move(shader)); }
  // A copy to change without touching the original.
  static std::shared_ptr<Material> Copy(const Material& from) { return std::make_shared<Material>(from); }
  // The one material graphics without their own use.
  static const std::shared_ptr<Material>& Default();

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Whether the shader draws in grey ("UI/Default_Grey", "Unlit/UIGrayScale").
  bool greyscale() const;
  // Whether the shader blurs the picture ("Custom/UISimpleBlurEffect").
  bool blurred() const { return shader_ == "Custom/UISimpleBlurEffect"; }

  // Named numbers the shader reads (the masking stencil settings among them); a property
  // never set reads 0.
  bool HasProperty(std::string_view property) const { return floats_.find(property) != floats_.end(); }
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }
  // Named four-number vectors, read as (0, 0, 0, 0) when never set.
  Vector4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 value) { vectors_.insert_or_assign(std::string(property), value); }
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  void SetShaderKeywords(std::vector<std::string> keywords) { keywords_ = std::move(keywords); }

 private:
  std::string shader_;
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::vector<std::string> keywords_;
};

}  // namespace engine
