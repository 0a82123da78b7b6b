/*
 * Serves player progress straight from the settings store: getters read it each time, and setters
 * write to it and then announce the change on the event bus, so no copy of these numbers is held
 * in the object. Some getters also correct the stored value as they read, without sending a
 * message. The single instance is created on first use. Design tables, map points and toasts come
 * through replaceable hooks, and code that uses a hook checks first that it is set.
 */
#include "core/data/player_data_manger.h"

#include <any>

#include "core/data/key_name.h"
#include "core/event/event_dispatcher.h"
#include "core/log/log.h"
#include "engine/scene/transform.h"
#include "engine/settings/settings.h"

namespace {

// Holds the one instance for both Instance and ResetInstance. Being a local static, it is ready
// whenever it is first asked for.
std::unique_ptr<PlayerDataManger>& Slot() {
  static std::unique_ptr<PlayerDataManger> instance;
  return instance;
}

engine::Settings& Store() { return engine::Settings::Instance(); }

// A level reads 1 when the store holds 0 (or nothing), and stores that 1.
int ReadLevel(const char* key) {
  engine::Settings& store = Store();
  if (store.GetInt(key) == 0) store.SetInt(key, 1);
  return store.GetInt(key);
}

// Stores the value unchanged, then announces what the store now holds.
void WriteAndAnnounce(const char* key, int value, const char* message) {
  engine::Settings& store = Store();
  store.SetInt(key, value);
  // The payload is read back after the write, so listeners must cast the std::any to the type
  // GetInt returns.
  EventDispatcher::Dispatch(message, std::any(store.GetInt(key)), "");
}

// Child 0 of the first point of the name, or nothing.
engine::SceneObject* FirstPointChild(const std::string& pointName) {
  if (!PlayerDataManger::s_getComponentPoint) return nullptr;
  std::optional<std::vector<engine::SceneObject*>> points = PlayerDataManger::s_getComponentPoint(pointName);
  // An absent list, an empty one and a null first entry all count as "no point".
  if (!points || points->empty() || !points->front()) return nullptr;
  engine::Transform* child = points->front()->transform().GetChild(0);
  return child ? child->sceneObject() : nullptr;
}

}  // namespace

PlayerDataManger* PlayerDataManger::Instance() {
  if (!Slot()) Slot() = std::make_unique<PlayerDataManger>();
  return Slot().get();
}

// Pointers obtained from Instance earlier dangle after this; the next Instance call builds a new
// object.
void PlayerDataManger::ResetInstance() { Slot().reset(); }

::XlsxData* PlayerDataManger::XlsxData() {
  if (!xlsxData) {
    if (!s_createXlsxData) {
      LOG::Error("PlayerDataManger::s_createXlsxData 未设置：没有设计表", false);
      return nullptr;
    }
    // The result is kept, so the factory is not called again once it has returned a table. The
    // caller gets a pointer it does not own.
    xlsxData = s_createXlsxData();
  }
  return xlsxData.get();
}

int PlayerDataManger::GameLevel() const { return ReadLevel(KeyName::GameLevel); }
void PlayerDataManger::SetGameLevel(int value) { WriteAndAnnounce(KeyName::GameLevel, value, KeyName::LevelChange); }

int PlayerDataManger::NowUseLevel() const { return ReadLevel(KeyName::NowUseLevel); }
void PlayerDataManger::SetNowUseLevel(int value) {
  WriteAndAnnounce(KeyName::NowUseLevel, value, KeyName::NowUseLevelChange);
}

int PlayerDataManger::GoldNumber() const { return Store().GetInt(KeyName::GoldNumber); }
void PlayerDataManger::SetGoldNumber(int value) { WriteAndAnnounce(KeyName::GoldNumber, value, KeyName::GoldChange); }

int PlayerDataManger::Strength() const {
  engine::Settings& store = Store();
  // Reading can write: a stored 120 becomes 99 in the store, while 98 is left alone.
  if (store.GetInt(KeyName::strengthNumber) > 98) store.SetInt(KeyName::strengthNumber, 99);
  return store.GetInt(KeyName::strengthNumber);
}
void PlayerDataManger::SetStrength(int value) {
  WriteAndAnnounce(KeyName::strengthNumber, value, KeyName::StrengthChange);
}

void PlayerDataManger::getPlayer() {
  // When no child is found, the player pointer keeps its earlier value instead of becoming null.
  if (engine::SceneObject* red = FirstPointChild(KeyName::StartPoint_redMan)) redPlayer = red;
  if (engine::SceneObject* blue = FirstPointChild(KeyName::StartPoint_blueMan)) bluePlayer = blue;
}

void PlayerDataManger::ShowTost(const std::string& st) {
  if (s_showToast) s_showToast(st);
}
