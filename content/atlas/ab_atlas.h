#pragma once
// AbAtlas: a sprite sheet and the table of its sprites, served by name. An atlas is a
// template whose root carries the component:
//   {"name": "LoadSprite",
//    "components": [{"type": "AbAtlas",
//      "texture": "UI/Atlas/LoadSprite",          // the sheet: a built-in sprite resource
//      "spriteSheet": [
//        {"name": "btn_ok.png", "rect": [x, y, width, height],  // pixels from the top-left
//         "pivot": [0.5, 0.5], "border": [left, bottom, right, top], "pixelsPerUnit": 100},
//        null]}]}                                  // a lost entry stays a hole in the list
// Only "name" and "rect" are required. The sprites share the sheet's texture.
// UVDetail: one sprite's texture coordinates and size in integers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/template/field_codec.h"

namespace engine {
class Image;
class SpriteRenderer;
class Template;
}  // namespace engine

// One row of an atlas's sprite table as written in the template; `present` is false for a
// null row.
struct AtlasSpriteDef {
  bool present = false;
  std::string name;
  engine::RectF rect;
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector4 border;
  float pixelsPerUnit = engine::Sprite::kDefaultPixelsPerUnit;
};

namespace engine {
template <>
struct FieldCodec<AtlasSpriteDef> : CopyByValue<AtlasSpriteDef> {
  static void Read(const nlohmann::json& v, AtlasSpriteDef& out, FieldContext& ctx);
};
}  // namespace engine

class AbAtlas : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> texture;  // the whole sheet
  std::vector<AtlasSpriteDef> sheetDefs;    // the table as read
  std::vector<std::shared_ptr<engine::Sprite>> spriteSheet;
  std::map<std::string, std::shared_ptr<engine::Sprite>> mSheetDict;

  // The atlas of a loaded atlas template: the root's AbAtlas entry made into a component
  // that belongs to no scene. One per template (the same object each time); null when the
  // template or its root has none.
  static std::shared_ptr<AbAtlas> FromTemplate(const std::shared_ptr<const engine::Template>& tpl);

  // The sprites of the table over the sheet; a row that does not fit the sheet is logged
  // and left a hole. Creation runs it; call again after changing sheetDefs by hand.
  void BuildSheet();
  void Awake() override { BuildSheet(); }

  std::shared_ptr<engine::Sprite> GetSprite(const std::string& sheetName);
  // GetSprite that logs a miss.
  std::shared_ptr<engine::Sprite> operator[](const std::string& sheetName);
  void SetSprite(engine::Image* image, const std::string& spriteName, bool applyMaterial, bool NativeSize);
  void SetSprite(engine::SpriteRenderer* renderer, const std::string& sptName, bool applyMaterial);
  struct UVDetail GetUV(const std::string& name);
  void Release() {}

  // The name in log lines: the atlas object's name.
  const std::string& atlasName() const { return name_; }
  void SetAtlasName(std::string name) { name_ = std::move(name); }

 private:
  bool dictBuilt_ = false;
  std::string name_;
};

struct UVDetail {
  std::string Name;
  engine::Vector2 uvTL, uvTR, uvBL, uvBR;
  bool rotate = false;
  int x = 0, y = 0;
  int width = 0, height = 0;

  // Of a null sprite: an empty record.
  static UVDetail Create(const std::shared_ptr<engine::Sprite>& sprite);
};

namespace content {
// "AbAtlas" and "CUIGrey" for templates.
void RegisterAtlasTypes();
}  // namespace content
