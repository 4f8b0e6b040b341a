/*
 * Checks how a scene starts, resumes, stops and frees the coroutines and delayed calls that a
 * Behaviour owns. The fixture builds one scene with one host and steps it by hand in frames of
 * 1/60 s, so a wait in seconds becomes a known number of frames. Routines report through pointers
 * to locals of the test, which reads them between frames. Starting a routine runs it up to its
 * first wait inside the call itself; later steps happen while frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace wl {
namespace {

class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    scene.Build([&] { host = scene.CreateGameObject("host")->AddComponent<Host>(); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
  }
  Scene scene;
  Host* host = nullptr;
};

// Tests set the target to -1 first, which is no frame number, so -1 afterwards means the wait was
// never passed. The target must outlive the routine.
Routine WaitThenMark(float seconds, int64_t* frameSeen) {
  co_await WaitSeconds(seconds);
  *frameSeen = Time::frameCount();
}

TEST_F(RoutineTest, RunsAtOnceUpToFirstWait) {
  bool ran = false;
  // The lambda captures nothing and takes its pointer as a parameter: parameters are copied into
  // the coroutine frame, while captures would stay in the temporary lambda, which is gone when
  // this statement ends.
  host->StartCoroutine([](bool* r) -> Routine {
    *r = true;
    co_await NextFrame();
  }(&ran));
  EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, WaitSecondsResumesInFirstFrameAtOrPastTheTime) {
  int64_t seen = -1;
  host->StartCoroutine(WaitThenMark(0.5f, &seen));  // started at time 0
  // 29 frames come to about 0.483 s, just short of the wait.
  Frames(29);
  EXPECT_EQ(seen, -1);
  Frames(1);  // frame 30: time 0.5
  EXPECT_EQ(seen, 30);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  int64_t a = -1, b = -1;
  host->StartCoroutine("a", WaitThenMark(0.1f, &a));
  host->StartCoroutine("b", WaitThenMark(0.1f, &b));
  host->StopCoroutine("a");
  // Ten frames are about 0.167 s, well past both waits, so -1 means stopped and not merely late.
  Frames(10);
  EXPECT_EQ(a, -1);
  EXPECT_NE(b, -1);
}

TEST_F(RoutineTest, StopAllAndStopByIdAndStoppingItself) {
  int64_t a = -1, b = -1;
  RoutineId ida = host->StartCoroutine(WaitThenMark(0.1f, &a));
  EXPECT_TRUE(host->IsCoroutineRunning(ida));
  host->StopCoroutine(ida);
  EXPECT_FALSE(host->IsCoroutineRunning(ida));
  host->StartCoroutine(WaitThenMark(0.1f, &b));
  host->StopAllCoroutines();
  Frames(10);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);

  int after = 0;
  host->StartCoroutine("self", [](Host* h, int* n) -> Routine {
    co_await NextFrame();
    h->StopCoroutine("self");  // a routine may stop itself; it must not run on
    ++*n;
    co_await NextFrame();
    ++*n;
  }(host, &after));
  Frames(3);
  EXPECT_EQ(after, 1);  // it finishes its current step, then never resumes
}

TEST_F(RoutineTest, SubRoutineRunsToItsEndBeforeTheCallerContinues) {
  std::vector<int> order;
  auto child = [](std::vector<int>* o) -> Routine {
    o->push_back(1);
    co_await NextFrame();
    o->push_back(2);
  };
  // The child lambda is passed by value, so the caller's frame holds its own copy while it waits.
  host->StartCoroutine([](std::vector<int>* o, decltype(child) c) -> Routine {
    o->push_back(0);
    co_await c(o);
    o->push_back(3);
  }(&order, child));
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  // One frame ends the child's wait and also carries the caller on: no extra frame passes between
  // 2 and 3.
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, WaitUntilAndFixedStep) {
  bool flag = false;
  bool done = false;
  host->StartCoroutine([](bool* f, bool* d) -> Routine {
    co_await WaitUntil([f] { return *f; });
    *d = true;
  }(&flag, &done));
  Frames(3);
  EXPECT_FALSE(done);
  flag = true;
  Frames(1);
  EXPECT_TRUE(done);

  int64_t stepSeen = -1;
  host->StartCoroutine([](int64_t* s) -> Routine {
    co_await NextFixedStep();
    *s = Time::fixedStepCount();
  }(&stepSeen));
  // The routine records the first fixed step after its start, so the result is one more than this
  // count even if the two frames run several steps.
  int64_t before = scene.time().fixedStepCount;
  Frames(2);
  EXPECT_EQ(stepSeen, before + 1);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  int64_t seen = -1;
  // A refused start returns id 0 and leaves nothing registered.
  EXPECT_EQ(host->StartCoroutine(WaitThenMark(0.0f, &seen)), 0u);
  EXPECT_EQ(scene.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerDestroysItsFrames) {
  // Lives inside the coroutine frame, so its count drops only when that frame is destroyed. The
  // routine below loops forever and can't end by itself.
  struct Guard {
    int* alive;
    explicit Guard(int* a) : alive(a) { ++*alive; }
    ~Guard() { --*alive; }
  };
  int alive = 0;
  host->StartCoroutine([](int* a) -> Routine {
    Guard g(a);
    for (;;) co_await NextFrame();
  }(&alive));
  EXPECT_EQ(alive, 1);
  Destroy(host->gameObject());
  EXPECT_EQ(alive, 1);  // destroys wait for the end of a frame
  Frames(1);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scene.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallFiresOnceAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  host->Invoke("EnableHomeButton", 0.5f, [&] { ++fired; });
  host->Invoke("Other", 0.5f, [&] { ++cancelled; });
  EXPECT_TRUE(host->IsInvoking("EnableHomeButton"));
  host->CancelInvoke("Other");
  Frames(29);
  EXPECT_EQ(fired, 0);
  // 89 frames in all are about 1.48 s, nearly three times the delay, so a call that repeated would
  // have fired more than once.
  Frames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(host->IsInvoking("EnableHomeButton"));
}

// Each owner's pending routines and calls are counted so that stopping an owner with none
// costs nothing: routines that finish at once, finish later, stop themselves or are stopped
// must leave the count right, or a later stop would miss a live routine.
TEST_F(RoutineTest, StoppingAnOwnerStillReachesItsLiveRoutinesAfterOthersCameAndWent) {
  Host* other = nullptr;
  scene.Build([&] { other = scene.CreateGameObject("other")->AddComponent<Host>(); });
  auto once = []() -> Routine { co_return; };
  auto frames = [](int n) -> Routine {
    for (int i = 0; i < n; ++i) co_await NextFrame();
  };
  // A routine that ends inside the start call has nothing left to stop, and it too returns 0.
  EXPECT_EQ(host->StartCoroutine(once()), 0u);
  host->StartCoroutine("short", frames(1));
  const RoutineId stopped = host->StartCoroutine(frames(100));
  host->StopCoroutine(stopped);
  other->StartCoroutine("long", frames(100));
  Frames(3);  // "short" is over
  // The delay is shorter than one frame, so the call is over before the live routine and the
  // pending call begin.
  host->Invoke("fired", 0.01f, [] {});
  Frames(2);
  const RoutineId live = host->StartCoroutine("live", frames(100));
  host->Invoke("pending", 10.0f, [] {});
  EXPECT_TRUE(host->IsCoroutineRunning(live));
  EXPECT_TRUE(host->IsInvoking("pending"));
  host->StopAllCoroutines();
  EXPECT_FALSE(host->IsCoroutineRunning(live));
  EXPECT_TRUE(host->IsInvoking("pending")) << "stopping routines leaves the delayed calls";
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking("pending"));
  EXPECT_TRUE(other->IsCoroutineRunning("long"));
  other->StopCoroutine("long");
  EXPECT_FALSE(other->IsCoroutineRunning("long"));
  EXPECT_EQ(scene.routines().routineCount(), 0u);
}

// Stopping an owner's routines reaches only its own, each once, in the order they started,
// whatever other owners started in between and whatever finished meanwhile.
TEST_F(RoutineTest, StoppingAnOwnerEndsItsRoutinesInStartOrderAndCountsStayPerOwner) {
  Host* other = nullptr;
  scene.Build([&] { other = scene.CreateGameObject("other")->AddComponent<Host>(); });
  std::vector<std::string> ended;
  // Logs its name when the coroutine frame lets go of it, whether the routine ran to its end or
  // was stopped, so the log gives the order of endings.
  struct Leaves {
    std::vector<std::string>* log;
    std::string name;
    ~Leaves() { log->push_back(name); }
  };
  auto hold = [](std::vector<std::string>* log, std::string name, int frames) -> Routine {
    Leaves leaves{log, std::move(name)};
    for (int i = 0; i < frames; ++i) co_await NextFrame();
  };
  host->StartCoroutine("walk", hold(&ended, "h1", 100));
  other->StartCoroutine("walk", hold(&ended, "o1", 100));
  // Ends after one frame, between neighbours of the same owner and name, so the later stop has to
  // work across the gap it leaves.
  const RoutineId quick = host->StartCoroutine("walk", hold(&ended, "h2", 1));
  host->StartCoroutine("turn", hold(&ended, "h3", 100));
  other->StartCoroutine("walk", hold(&ended, "o2", 100));
  host->StartCoroutine("walk", hold(&ended, "h4", 100));
  // h1, h2 and h4 count; h3 has another name, and o1 and o2 have another owner.
  EXPECT_EQ(host->scene()->routines().CountRunning(host, "walk"), 3);
  Frames(3);
  ASSERT_EQ(ended, std::vector<std::string>{"h2"});
  EXPECT_FALSE(host->IsCoroutineRunning(quick));
  host->StopCoroutine(quick);  // long over: nothing else stops
  EXPECT_EQ(host->scene()->routines().CountRunning(host, "walk"), 2);
  EXPECT_EQ(host->scene()->routines().CountRunning(other, "walk"), 2);

  host->StopAllCoroutines();
  EXPECT_EQ(ended, (std::vector<std::string>{"h2", "h1", "h3", "h4"}));
  EXPECT_EQ(host->scene()->routines().CountRunning(host, "walk"), 0);
  EXPECT_TRUE(other->IsCoroutineRunning("walk"));
  // One stop by name ends both of the other owner's routines. None may be left when the test
  // returns, because a frame destroyed later with the scene would write to a log that is already
  // gone.
  other->StopCoroutine("walk");
  EXPECT_EQ(ended, (std::vector<std::string>{"h2", "h1", "h3", "h4", "o1", "o2"}));
  EXPECT_EQ(scene.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallSurvivesDeactivation) {
  int fired = 0;
  host->Invoke("later", 0.1f, [&] { ++fired; });
  // Unlike a new routine, which an inactive object refuses, a call already pending keeps its time
  // and fires.
  host->gameObject()->SetActive(false);
  Frames(10);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace wl
