#pragma once
// IGCTools: heap sizes in whole MiB for the developer panels.
//   GCKorbit    asks the C library's allocator, bound by name on first use
//   GCProfiler  asks the engine's heap measure

namespace Framework {

class IGCTools {
 public:
  virtual ~IGCTools() = default;
  virtual long long used_size() = 0;
  virtual long long heap_size() = 0;

  // Whole MiB, cut towards zero.
  static long long BytesToMiB(long long bytes) { return bytes / 1048576; }
};

class GCKorbit : public IGCTools {
 public:
  // The library whose allocator statistics are read.
  static constexpr char DLL_IMPORT_SYMBOL[] = "libc.so.6";

  // A failed binding throws std::runtime_error.
  long long used_size() override;
  long long heap_size() override;
};

class GCProfiler : public IGCTools {
 public:
  long long used_size() override;
  long long heap_size() override;
};

}  // namespace Framework
