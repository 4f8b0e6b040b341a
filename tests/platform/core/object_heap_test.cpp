#include "platform/core/object_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

struct Block {
  std::uintptr_t begin, end;
};

// No two live blocks may share a byte.
bool Disjoint(std::vector<Block> blocks) {
  std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.begin < b.begin; });
  for (size_t i = 1; i < blocks.size(); ++i) {
    if (blocks[i].begin < blocks[i - 1].end) return false;
  }
  return true;
}

TEST(ObjectHeapTest, EveryBlockStartsOnALineAndKeepsItsBytesWhileOthersComeAndGo) {
  // Sizes on both sides of a cache line, the largest pooled size, beyond it, and over-aligned.
  const std::vector<std::pair<size_t, size_t>> kinds = {{1, 8},     {63, 16},   {64, 64},   {65, 16},   {448, 64},
                                                        {1024, 16}, {1025, 16}, {300, 128}, {5000, 256}};
  struct Live {
    void* p;
    size_t size, align;
    unsigned char fill;
  };
  std::vector<Live> live;
  unsigned char fill = 1;
  for (int round = 0; round < 40; ++round) {
    for (auto [size, align] : kinds) {
      void* p = ObjectHeap::Allocate(size, align);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % std::max<size_t>(align, 64), 0u) << size << " bytes";
      std::memset(p, fill, size);
      live.push_back({p, size, align, fill++});
    }
    // Free every third block, so that later rounds reuse places among live neighbours.
    for (size_t i = live.size(); i-- > 0;) {
      if ((i + static_cast<size_t>(round)) % 3 != 0) continue;
      ObjectHeap::Free(live[i].p, live[i].size, live[i].align);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  std::vector<Block> blocks;
  for (const Live& l : live) {
    auto* bytes = static_cast<unsigned char*>(l.p);
    EXPECT_EQ(std::count(bytes, bytes + l.size, l.fill), static_cast<std::ptrdiff_t>(l.size)) << l.size << " bytes";
    auto b = reinterpret_cast<std::uintptr_t>(l.p);
    blocks.push_back({b, b + l.size});
  }
  EXPECT_TRUE(Disjoint(blocks));
  for (const Live& l : live) ObjectHeap::Free(l.p, l.size, l.align);
}

// Components of different sizes deleted through the base class: each must go back as its own
// size, or a later one of another size would be handed a place too small for it.
struct SmallPart : Component {
  char bytes[8];
};
struct LargePart : Component {
  char bytes[600];
};
struct alignas(64) AlignedPart : Component {
  char bytes[100];
};

TEST(ObjectHeapTest, ComponentsDeletedThroughTheBaseGoBackAsTheirOwnSize) {
  std::vector<std::unique_ptr<Component>> parts;
  for (int i = 0; i < 200; ++i) {
    if (i % 3 == 0) parts.push_back(std::make_unique<SmallPart>());
    if (i % 3 == 1) parts.push_back(std::make_unique<LargePart>());
    if (i % 3 == 2) parts.push_back(std::make_unique<AlignedPart>());
  }
  for (size_t i = 0; i < parts.size(); i += 2) parts[i].reset();
  std::vector<std::unique_ptr<Component>> again;
  for (int i = 0; i < 200; ++i) {
    if (i % 3 == 0) again.push_back(std::make_unique<LargePart>());
    if (i % 3 == 1) again.push_back(std::make_unique<AlignedPart>());
    if (i % 3 == 2) again.push_back(std::make_unique<SmallPart>());
  }
  std::vector<Block> blocks;
  auto add = [&](const Component* c) {
    if (!c) return;
    size_t size = dynamic_cast<const LargePart*>(c)     ? sizeof(LargePart)
                  : dynamic_cast<const AlignedPart*>(c) ? sizeof(AlignedPart)
                                                        : sizeof(SmallPart);
    auto b = reinterpret_cast<std::uintptr_t>(c);
    blocks.push_back({b, b + size});
    if (dynamic_cast<const AlignedPart*>(c)) { EXPECT_EQ(b % 64, 0u); }
  };
  for (const auto& c : parts) add(c.get());
  for (const auto& c : again) add(c.get());
  EXPECT_TRUE(Disjoint(blocks));
}

// Enough 64-byte places to fill more than one block of the heap.
constexpr size_t kManyPlaces = 40'000;

std::vector<void*> AllocateMany(size_t count) {
  std::vector<void*> places;
  places.reserve(count);
  for (size_t i = 0; i < count; ++i) places.push_back(ObjectHeap::Allocate(64, 16));
  return places;
}

void FreeAll(const std::vector<void*>& places) {
  for (void* p : places) ObjectHeap::Free(p, 64, 16);
}

TEST(ObjectHeapThreadTest, AThreadsHeapGivesItsMemoryBackWhenTheThreadEndsWithItsObjectsGone) {
  SKIP_WITHOUT_THREADS();
  const size_t before = ObjectHeap::BlocksHeld();
  size_t during = 0;
  std::thread([&] {
    FreeAll(AllocateMany(kManyPlaces));
    during = ObjectHeap::BlocksHeld();
  }).join();
  if (ObjectHeap::Pooling()) { EXPECT_GE(during, before + 2); }
  EXPECT_EQ(ObjectHeap::BlocksHeld(), before);
}

TEST(ObjectHeapThreadTest, ObjectsThatOutliveTheirThreadAreFreedElsewhereAndTheLastTakesTheHeapWithIt) {
  SKIP_WITHOUT_THREADS();
  const size_t before = ObjectHeap::BlocksHeld();
  std::vector<void*> places;
  std::thread([&] { places = AllocateMany(kManyPlaces); }).join();
  const size_t afterThread = ObjectHeap::BlocksHeld();
  if (ObjectHeap::Pooling()) { EXPECT_GE(afterThread, before + 2) << "live objects keep their heap"; }
  void* last = places.back();
  places.pop_back();
  FreeAll(places);
  EXPECT_EQ(ObjectHeap::BlocksHeld(), afterThread) << "one object still lives there";
  ObjectHeap::Free(last, 64, 16);
  EXPECT_EQ(ObjectHeap::BlocksHeld(), before);
}

// Four threads make and free objects at once, each also freeing objects the others made: every
// object keeps its bytes, and every heap goes when its thread and its objects are gone.
TEST(ObjectHeapThreadTest, ThreadsFreeingEachOthersObjectsNeverShareAPlace) {
  SKIP_WITHOUT_THREADS();
  constexpr int kThreads = 4;
  constexpr size_t kEach = 5'000;
  const size_t before = ObjectHeap::BlocksHeld();
  std::vector<std::vector<void*>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      std::vector<void*>& mine = made[static_cast<size_t>(t)];
      for (size_t i = 0; i < kEach; ++i) {
        void* p = ObjectHeap::Allocate(128, 16);
        std::memset(p, t + 1, 128);
        mine.push_back(p);
        // Churn: a place freed here is reused at once.
        if (i % 4 == 3) {
          ObjectHeap::Free(mine.back(), 128, 16);
          mine.pop_back();
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<Block> blocks;
  for (int t = 0; t < kThreads; ++t) {
    for (void* p : made[static_cast<size_t>(t)]) {
      auto* bytes = static_cast<unsigned char*>(p);
      EXPECT_EQ(std::count(bytes, bytes + 128, t + 1), 128);
      auto b = reinterpret_cast<std::uintptr_t>(p);
      blocks.push_back({b, b + 128});
    }
  }
  EXPECT_TRUE(Disjoint(blocks));
  // Each thread frees the objects of the next one's heap, while the others do the same.
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      for (void* p : made[static_cast<size_t>((t + 1) % kThreads)]) ObjectHeap::Free(p, 128, 16);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(ObjectHeap::BlocksHeld(), before);
}

}  // namespace
}  // namespace wl
