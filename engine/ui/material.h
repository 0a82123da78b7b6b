#pragma once
// Material of a UI graphic: which shader draws it. The canvas draws three kinds: the default
// one, greyscale ones that show the picture in grey (disabled buttons, locked choices), and
// the blur effect behind panels. Grey and blur stand for shaders: the canvas draws from a
// grey or blurred copy of the texture, made once per texture.

#include <memory>
#include <string>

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

 private:
  std::string shader_;
  std::string name_;
};

}  // namespace engine
