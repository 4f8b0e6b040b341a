#pragma once
// Where scene objects and components live. A body piece is half a dozen small objects, and
// thousands of pieces are walked every frame; from the general heap they come scattered over
// thousands of small pages, and the walk spends its time on address translation and on cache
// lines shared with unrelated data. This heap keeps objects of one size side by side, each
// starting on a cache line, in large blocks the system may back with huge pages.
//
// A freed place is reused by the next object of the same size. Each thread has a heap of its
// own, so matches stepped on several threads neither wait on one another nor mix their objects
// on one cache line. While its thread lives a heap never hands memory back to the system:
// objects come and go, and the peak is what the game will need again. Once the thread has
// ended and the last of its objects is gone (an object may be freed on any thread), the heap
// gives all of its memory back.
//
// Built with the address sanitizer, every object comes from the general heap instead, so that
// the sanitizer still sees each one.
#include <cstddef>
#include <new>

namespace wl {

namespace ObjectHeap {

// Memory for one object of `size` bytes, aligned to `align` and to at least a cache line.
void* Allocate(std::size_t size, std::size_t align);
// Gives back what Allocate(size, align) returned.
void Free(void* p, std::size_t size, std::size_t align) noexcept;
// Whether objects come from these heaps at all (not under the address sanitizer).
bool Pooling();
// Blocks of memory all heaps hold from the system, for tests and diagnostics.
std::size_t BlocksHeld();

}  // namespace ObjectHeap

// A base that makes a class and everything derived from it live on the object heap. A class
// deleted through a base pointer needs a virtual destructor, so that the size is the whole
// object's.
class OnObjectHeap {
 public:
  static void* operator new(std::size_t size) { return ObjectHeap::Allocate(size, alignof(std::max_align_t)); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ObjectHeap::Allocate(size, static_cast<std::size_t>(align));
  }
  static void operator delete(void* p, std::size_t size) noexcept {
    ObjectHeap::Free(p, size, alignof(std::max_align_t));
  }
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ObjectHeap::Free(p, size, static_cast<std::size_t>(align));
  }
};

}  // namespace wl
