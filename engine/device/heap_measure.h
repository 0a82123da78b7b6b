#pragma once
// Bytes of the process heap, as the allocator counts them (a managed-heap figure for the
// developer panels).

namespace engine {

class HeapMeasure {
 public:
  static long long AllocatedBytes();  // in use
  static long long HeapSizeBytes();   // held from the system, in use or not
};

}  // namespace engine
