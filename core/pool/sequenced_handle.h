#pragma once
// SequencedHandle<T, SeqOf>: what both pool handles are made of. It keeps a lent object
// weakly together with the sequence of the loan it saw (read with SeqOf, 0 meaning "not
// lent"); it neither owns the object nor returns it. Two handles are equal when they keep
// the same object (by identity) and the same sequence. The handles built on it differ
// only in what they check when read.

#include <cstdint>
#include <functional>
#include <memory>

template <class T, class SeqOf>
class SequencedHandle {
 public:
  // Makes this handle empty; the object is neither returned nor told.
  void Release() {
    seq_ = 0;
    object_.reset();
    identity_ = nullptr;
  }

  bool Equals(const SequencedHandle& o) const { return identity_ == o.identity_ && seq_ == o.seq_; }
  bool operator==(const SequencedHandle& o) const { return Equals(o); }

  std::size_t GetHashCode() const {
    return std::hash<const void*>()(identity_) * 31u + std::hash<std::uint32_t>()(seq_);
  }

  std::uint32_t seq() const { return seq_; }

 protected:
  SequencedHandle() = default;
  // An object that is absent or not lent gives the empty handle.
  explicit SequencedHandle(const std::shared_ptr<T>& object) {
    if (!object) return;
    const std::uint32_t seq = SeqOf()(*object);
    if (seq == 0) return;
    seq_ = seq;
    object_ = object;
    identity_ = object.get();
  }

  std::shared_ptr<T> Lock() const { return object_.lock(); }
  // The object exists and still carries the kept sequence; what SeqOf throws passes on.
  bool Current() const {
    std::shared_ptr<T> object = object_.lock();
    return object && SeqOf()(*object) == seq_;
  }
  // Takes the object's current sequence (0 when the object is gone).
  void Restamp() {
    std::shared_ptr<T> object = object_.lock();
    seq_ = object ? SeqOf()(*object) : 0;
  }

 private:
  std::uint32_t seq_ = 0;
  std::weak_ptr<T> object_;
  // The object's address, for identity and hashing only; never dereferenced.
  const void* identity_ = nullptr;
};
