#pragma once
// Material of a UI graphic: which shader draws it. The canvas draws two kinds: the default
// one, and greyscale ones that show the picture in grey (disabled buttons, locked choices).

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

 private:
  std::string shader_;
  std::string name_;
};

}  // namespace engine
