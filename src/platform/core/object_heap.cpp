#include "platform/core/object_heap.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The thread sanitizer keeps the heaps: it sees every access to their memory and the lock
// that hands a freed place to the next object, which is what it checks.
#if defined(__SANITIZE_ADDRESS__)
#define WL_OBJECT_HEAP_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WL_OBJECT_HEAP_OFF 1
#endif
#endif

namespace wl::ObjectHeap {
namespace {

constexpr std::size_t kLine = 64;
// Larger objects are few (managers, the camera) and go to the general heap.
constexpr std::size_t kMaxSize = 1024;
constexpr std::size_t kClasses = kMaxSize / kLine;
// Each size takes memory in runs, so that a size with a handful of objects costs little while
// the thousands of one size still lie side by side.
constexpr std::size_t kRun = 64 * 1024;
// Runs are cut from blocks of one huge page, aligned to it.
constexpr std::size_t kBlock = 2 * 1024 * 1024;

std::size_t ClassOf(std::size_t size) { return (size + kLine - 1) / kLine - 1; }

bool OnHeap(std::size_t size, std::size_t align) {
#if defined(WL_OBJECT_HEAP_OFF)
  (void)size;
  (void)align;
  return false;
#else
  return size > 0 && size <= kMaxSize && align <= kLine;
#endif
}

std::size_t GeneralAlign(std::size_t align) { return align > kLine ? align : kLine; }

struct FreePlace {
  FreePlace* next;
};

struct SizeClass {
  FreePlace* free = nullptr;
  char* next = nullptr;  // unused rest of the class's current run
  char* end = nullptr;
};

char* NewBlock() {
#if defined(__linux__)
  // Twice the size, so that an aligned block lies inside; the rest goes back at once.
  void* raw = mmap(nullptr, 2 * kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  auto start = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t aligned = (start + kBlock - 1) & ~(static_cast<std::uintptr_t>(kBlock) - 1);
  if (aligned > start) munmap(raw, aligned - start);
  std::uintptr_t tail = aligned + kBlock;
  std::uintptr_t rawEnd = start + 2 * kBlock;
  if (rawEnd > tail) munmap(reinterpret_cast<void*>(tail), rawEnd - tail);
  auto* block = reinterpret_cast<char*>(aligned);
#if defined(MADV_HUGEPAGE)
  madvise(block, kBlock, MADV_HUGEPAGE);  // only advice: small pages work as well, if slower
#endif
  return block;
#else
  void* block = std::aligned_alloc(kBlock, kBlock);
  if (!block) throw std::bad_alloc();
  return static_cast<char*>(block);
#endif
}

class Heap;

// The first line of every block names the heap it belongs to, so that a place freed on another
// thread goes back where it came from.
struct BlockHeader {
  Heap* owner;
  BlockHeader* next;  // the heap's other blocks
};
static_assert(sizeof(BlockHeader) <= kLine);

BlockHeader* HeaderOf(void* p) {
  return reinterpret_cast<BlockHeader*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kBlock} - 1));
}

void ReleaseBlock(char* block) {
#if defined(__linux__)
  munmap(block, kBlock);
#else
  std::free(block);
#endif
}

std::atomic<std::size_t> g_blocksHeld{0};

// One thread's heap. Its thread allocates; any thread may free (an object may be destroyed
// elsewhere than it was made). Once its thread has ended and its last object is gone, it gives
// its blocks back and deletes itself.
class Heap {
 public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  void* Allocate(std::size_t size) {
    const std::lock_guard lock(mutex_);
    ++live_;
    std::size_t c = ClassOf(size);
    SizeClass& sc = classes_[c];
    if (sc.free) {
      FreePlace* place = sc.free;
      sc.free = place->next;
      return place;
    }
    std::size_t placeSize = (c + 1) * kLine;
    if (static_cast<std::size_t>(sc.end - sc.next) < placeSize) NewRun(sc);
    void* p = sc.next;
    sc.next += placeSize;
    return p;
  }

  void Free(void* p, std::size_t size) {
    bool last = false;
    {
      const std::lock_guard lock(mutex_);
      SizeClass& sc = classes_[ClassOf(size)];
      auto* place = static_cast<FreePlace*>(p);
      place->next = sc.free;
      sc.free = place;
      last = --live_ == 0 && threadEnded_;
    }
    if (last) delete this;
  }

  // Its thread is ending: nothing more will be made here.
  void ThreadEnded() {
    bool last = false;
    {
      const std::lock_guard lock(mutex_);
      threadEnded_ = true;
      last = live_ == 0;
    }
    if (last) delete this;
  }

 private:
  ~Heap() {
    for (BlockHeader* b = blocks_; b != nullptr;) {
      BlockHeader* next = b->next;
      ReleaseBlock(reinterpret_cast<char*>(b));
      g_blocksHeld.fetch_sub(1, std::memory_order_relaxed);
      b = next;
    }
  }

  // Runs follow the block's header; the last one of a block is a line short.
  void NewRun(SizeClass& sc) {
    if (blockNext_ == blockEnd_) {
      char* block = NewBlock();
      g_blocksHeld.fetch_add(1, std::memory_order_relaxed);
      blocks_ = new (block) BlockHeader{this, blocks_};
      blockNext_ = block + kLine;
      blockEnd_ = block + kBlock;
    }
    sc.next = blockNext_;
    sc.end = blockEnd_ - blockNext_ > static_cast<std::ptrdiff_t>(kRun) ? blockNext_ + kRun : blockEnd_;
    blockNext_ = sc.end;
  }

  std::mutex mutex_;
  SizeClass classes_[kClasses];
  char* blockNext_ = nullptr;
  char* blockEnd_ = nullptr;
  BlockHeader* blocks_ = nullptr;
  std::size_t live_ = 0;
  bool threadEnded_ = false;
};

// The calling thread's heap, made on its first object and let go when the thread ends.
class ThreadHeap {
 public:
  constexpr ThreadHeap() = default;
  ThreadHeap(const ThreadHeap&) = delete;
  ThreadHeap& operator=(const ThreadHeap&) = delete;
  ~ThreadHeap() {
    if (heap_ != nullptr) heap_->ThreadEnded();
    heap_ = nullptr;
  }

  Heap& Get() {
    if (heap_ == nullptr) heap_ = new Heap;
    return *heap_;
  }

 private:
  Heap* heap_ = nullptr;
};

constinit thread_local ThreadHeap t_heap;

}  // namespace

void* Allocate(std::size_t size, std::size_t align) {
  if (!OnHeap(size, align)) return ::operator new (size, std::align_val_t{GeneralAlign(align)});
  return t_heap.Get().Allocate(size);
}

void Free(void* p, std::size_t size, std::size_t align) noexcept {
  if (!p) return;
  if (!OnHeap(size, align)) {
    ::operator delete (p, std::align_val_t{GeneralAlign(align)});
    return;
  }
  HeaderOf(p)->owner->Free(p, size);
}

std::size_t BlocksHeld() { return g_blocksHeld.load(std::memory_order_relaxed); }

bool Pooling() {
#if defined(WL_OBJECT_HEAP_OFF)
  return false;
#else
  return true;
#endif
}

}  // namespace wl::ObjectHeap
