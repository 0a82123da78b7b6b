#pragma once
// The game-object pool's templates through the resource manager: an immediate load of the
// path (no tag) in the UI work context, its asset handle retained with the pool record as
// referencer and released with it when the record is cleared.

#include <memory>
#include <string>

#include "core/pool/game_object_pool.h"

class PoolTemplateLoader : public IGameObjectTemplateLoader {
 public:
  std::shared_ptr<CPooledTemplate> Load(const std::string& path, enResourceType kind, const void* referencer) override;
  void Release(const CPooledTemplate& asset, const void* referencer) override;
};
