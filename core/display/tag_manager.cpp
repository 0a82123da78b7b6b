/*
 * Translates between layer names and numbers through one table, in which the position is the
 * number.
 */
#include "core/display/tag_manager.h"

#include <cstring>
#include <iterator>

namespace {
// The order is the numbering, so the empty entries must stay to hold places 3, 6 and 7.
constexpr const char* kLayers[] = {
    TagManager::Layer::Default,   TagManager::Layer::TransparentFX, TagManager::Layer::IgnoreRaycast,
    TagManager::Layer::Default_3, TagManager::Layer::Water,         TagManager::Layer::UI,
    TagManager::Layer::Default_6, TagManager::Layer::Default_7,     TagManager::Layer::_3DUI,
    TagManager::Layer::Hide,      TagManager::Layer::UIRaw,         TagManager::Layer::Particles,
};
}  // namespace

int TagManager::Layer::NameToLayer(const char* name) {
  // Without the empty-name test, "" would match the unnamed entry at 3.
  if (!name || !*name) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kLayers)); ++i)
    if (std::strcmp(kLayers[i], name) == 0) return i;
  return -1;
}

const char* TagManager::Layer::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(std::size(kLayers))) return "";
  return kLayers[layer];
}
