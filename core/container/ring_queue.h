#pragma once
// A first-in, first-out queue on one growable ring buffer. Unlike std::deque it keeps its
// storage while items churn through it, so a presized queue takes and gives back items
// without allocating.

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace core {

template <class T>
class RingQueue {
 public:
  explicit RingQueue(std::size_t capacity = 0) { Reserve(capacity); }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t capacity() const { return slots_.size(); }

  void Reserve(std::size_t capacity) {
    if (capacity > slots_.size()) Regrow(capacity);
  }

  void Push(T value) {
    if (count_ == slots_.size()) Regrow(slots_.empty() ? 8 : slots_.size() * 2);
    slots_[(head_ + count_) % slots_.size()] = std::move(value);
    ++count_;
  }

  // The oldest entry, taken out. Throws std::out_of_range on an empty queue.
  T Pop() {
    if (count_ == 0) throw std::out_of_range("RingQueue::Pop on an empty queue");
    T value = std::move(slots_[head_]);
    slots_[head_] = T();
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return value;
  }

  const T& Front() const {
    if (count_ == 0) throw std::out_of_range("RingQueue::Front on an empty queue");
    return slots_[head_];
  }

  // The entry at position i counted from the oldest.
  const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

  void Clear() {
    for (std::size_t i = 0; i < count_; ++i) slots_[(head_ + i) % slots_.size()] = T();
    head_ = 0;
    count_ = 0;
  }

 private:
  void Regrow(std::size_t capacity) {
    std::vector<T> grown(capacity);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace core
