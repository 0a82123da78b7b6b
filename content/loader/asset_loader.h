#pragma once
// Asset loaders: polled objects that deliver one asset's object to its handle, from the
// built-in resources or from the handle's bundle.

#include <memory>
#include <string>

#include "content/res/ab_object.h"
#include "content/res/res_type.h"
#include "engine/resources/resources.h"

class CAsset;

class AssetLoader {
 public:
  explicit AssetLoader(CAsset* owner) : asset(owner) {}
  virtual ~AssetLoader() = default;
  virtual float GetProgress() = 0;
  // True once delivered (obj may be null on failure).
  virtual bool Load(enResType resType, const std::string& assetName, bool isAsync,
                    std::shared_ptr<const AbObject>& obj) = 0;

 protected:
  CAsset* asset;
};

class AssetLoader_Resources : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;
  ~AssetLoader_Resources() override;
  float GetProgress() override;
  bool Load(enResType resType, const std::string& assetName, bool isAsync, std::shared_ptr<const AbObject>& obj) override;

 private:
  std::shared_ptr<engine::Resources::LoadRequest> loadRequest;
  bool missing_ = false;
};

class AssetLoader_AB : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;
  float GetProgress() override { return 0; }
  bool Load(enResType resType, const std::string& assetName, bool isAsync, std::shared_ptr<const AbObject>& obj) override;
};

class AssetLoader_Editor : public AssetLoader {
 public:
  using AssetLoader::AssetLoader;
  float GetProgress() override { return 0; }
  bool Load(enResType resType, const std::string& assetName, bool isAsync, std::shared_ptr<const AbObject>& obj) override;
};
