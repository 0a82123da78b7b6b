/*
 * One table, shared by all records and guarded by its mutex, holds an entry for each live
 * LoadedObjectRecord. A record adds its entry when constructed, edits it through Set or assignment
 * and erases it when destroyed, so at() finds an id for as long as its record lives. The lists are
 * copies, which callers read without the lock.
 */
#include "engine/resources/loaded_objects.h"

#include <map>
#include <mutex>

namespace engine {

// Records may be made and dropped on loader threads.
struct LoadedObjectRecord::Table {
  std::mutex mutex;
  // Only goes up: after 1, 2, 3, dropping 2 and adding one more lists 1, 3, 4.
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, LoadedObjectInfo> entries;  // by id: load order

  std::uint64_t Add(LoadedKind kind, std::string name, std::uint64_t bytes) {
    std::lock_guard lock(mutex);
    const std::uint64_t id = nextId++;
    entries.emplace(id, LoadedObjectInfo{id, kind, std::move(name), bytes});
    return id;
  }
};

namespace {
// Every record keeps the table alive, so static objects dropped after it at exit still
// find it.
const std::shared_ptr<LoadedObjectRecord::Table>& TheTable() {
  static const auto table = std::make_shared<LoadedObjectRecord::Table>();
  return table;
}
}  // namespace

LoadedObjectRecord::LoadedObjectRecord(LoadedKind kind, std::string name, std::uint64_t bytes)
    : table_(TheTable()), id_(table_->Add(kind, std::move(name), bytes)) {}

LoadedObjectRecord::LoadedObjectRecord(const LoadedObjectRecord& other) : table_(other.table_) {
  // Filled under the lock but added after its release, because Add locks the same mutex, which is
  // not recursive.
  LoadedObjectInfo copy;
  {
    std::lock_guard lock(table_->mutex);
    copy = table_->entries.at(other.id_);
  }
  id_ = table_->Add(copy.kind, std::move(copy.name), copy.bytes);
}

// Replaces what the entry says but keeps its id, and so its place in load order. One lock covers
// both entries because all records share one table.
LoadedObjectRecord& LoadedObjectRecord::operator=(const LoadedObjectRecord& other) {
  if (this == &other) return *this;
  std::lock_guard lock(table_->mutex);
  const LoadedObjectInfo& from = table_->entries.at(other.id_);
  LoadedObjectInfo& to = table_->entries.at(id_);
  to.kind = from.kind;
  to.name = from.name;
  to.bytes = from.bytes;
  return *this;
}

LoadedObjectRecord::~LoadedObjectRecord() {
  // The guard ends before table_ gives up its reference, so the mutex still exists when it is
  // unlocked.
  std::lock_guard lock(table_->mutex);
  table_->entries.erase(id_);
}

void LoadedObjectRecord::Set(std::string name, std::uint64_t bytes) {
  std::lock_guard lock(table_->mutex);
  LoadedObjectInfo& e = table_->entries.at(id_);
  e.name = std::move(name);
  e.bytes = bytes;
}

std::vector<LoadedObjectInfo> LoadedObjects::List() {
  const auto& table = TheTable();
  std::lock_guard lock(table->mutex);
  std::vector<LoadedObjectInfo> out;
  out.reserve(table->entries.size());
  for (const auto& [id, e] : table->entries) out.push_back(e);
  return out;
}

std::vector<LoadedObjectInfo> LoadedObjects::List(LoadedKind kind) {
  const auto& table = TheTable();
  std::lock_guard lock(table->mutex);
  std::vector<LoadedObjectInfo> out;
  for (const auto& [id, e] : table->entries)
    if (e.kind == kind) out.push_back(e);
  return out;
}

}  // namespace engine
