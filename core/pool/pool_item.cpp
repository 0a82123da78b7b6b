#include "core/pool/pool_item.h"

#include "core/base/type_name.h"
#include "core/log/log.h"

namespace {

// True for a weak pointer that never pointed anywhere, as opposed to one whose pool died.
bool NeverSet(const std::weak_ptr<IPool>& p) {
  std::weak_ptr<IPool> empty;
  return !p.owner_before(empty) && !empty.owner_before(p);
}

}  // namespace

void PoolItem::PushToPool() {
  if (NeverSet(m_pool)) return;
  std::shared_ptr<IPool> pool = m_pool.lock();
  if (!pool) {
    RetireOrphanItem(*this, core::DottedTypeName(typeid(*this)));
    return;
  }
  pool->PushItem(shared_from_this());
}

void RetireOrphanItem(IPoolItem& item, const std::string& typeName) {
  if (item.GetUsingSeq() == 0) return;
  LOG::Error("对象池不存在,无法回收:" + typeName, true);
  item.OnDeactive();
  item.SetUsingSeq(0);
  item.SetPoolHolder({});
}
