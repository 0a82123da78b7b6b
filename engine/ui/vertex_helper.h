#pragma once
// The mesh a graphic builds: vertices in the graphic's local space (the rect transform's
// pivot at the origin) with colour and texture coordinates, and triangles over them.

#include <vector>

#include "engine/scene/math_types.h"

namespace engine {

struct UIVertex {
  Vector2 position;
  Color color;
  Vector2 uv;  // 0..1 of the texture, from its top-left
};

class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(Vector2 position, Color color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // A quad from its bottom-left to its top-right corner and the texture coordinates there.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

inline void VertexHelper::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
  const int start = currentVertCount();
  AddVert(min, color, uvMin);
  AddVert({min.x, max.y}, color, {uvMin.x, uvMax.y});
  AddVert(max, color, uvMax);
  AddVert({max.x, min.y}, color, {uvMax.x, uvMin.y});
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
