/*
 * Ends an object's loan through the pool its weak holder points to, and resizes a pool's storage
 * while keeping its idle objects.
 */
#include "core/pool/class_obj_pool.h"

void PooledClassObject::Release() {
  std::shared_ptr<IObjPoolCtrl> pool = holder.lock();
  if (!pool) return;
  // Runs before the pool clears usingSeq and holder, so an override still sees the loan it is
  // ending.
  OnRelease();
  pool->Release(shared_from_this());
}

std::string PooledClassObject::ToString() const { return core::DottedTypeName(typeid(*this)); }

void ClassObjPoolBase::SetCapacity(std::size_t value) {
  if (value < pool.size()) throw std::out_of_range("capacity below the number of idle objects");
  if (value > pool.capacity()) {
    pool.reserve(value);
  } else if (value < pool.capacity()) {
    std::vector<std::shared_ptr<PooledClassObject>> resized;
    resized.reserve(value);
    for (auto& p : pool) resized.push_back(std::move(p));
    pool = std::move(resized);
  }
}
