/*
 * Pins down when a scene calls its components back and what its lookups return. Recorders write
 * each callback into one shared log, and the tests compare that log after building objects,
 * running frames or switching objects on and off. Creation and activation call back at once, while
 * Start, the updates and the freeing of destroyed objects happen inside Frame. The later tests
 * check that lookups keep creation order as objects come and go, and how frame time is cut into
 * fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace wl {
namespace {

// Records every callback it gets, prefixed by its label.
class Recorder : public Behaviour {
 public:
  // While this is null, callbacks leave no trace.
  std::vector<std::string>* log = nullptr;
  std::string label;
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* what) {
    if (log) log->push_back(label + what);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Makes an object with one Recorder, under parent if given. Callers that look for single
  // callbacks end the label with a slash, which gives entries such as "v/OnDestroy".
  Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
    Recorder* r = nullptr;
    scene.Build([&] {
      GameObject* go = scene.CreateGameObject(label, parent ? parent->transform() : nullptr);
      r = go->AddComponent<Recorder>();
      r->log = &log;
      r->label = label;
    });
    return r;
  }
  std::vector<std::string> log;  // outlives the scene, whose teardown still reports
  Scene scene;
};

TEST_F(LifecycleTest, InstantiateWakesAtOnceAndStartsBeforeFirstUpdate) {
  Template tmpl = [&](Scene& s) {
    GameObject* go = s.CreateGameObject("made");
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;  // set before waking, as a template's fields are
    return go;
  };
  GameObject* go = scene.Instantiate(tmpl, {1, 0, 2}, Quaternion::identity());
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  EXPECT_EQ(go->transform()->position(), Vector3(1, 0, 2));
  log.clear();
  scene.Frame(0.02f);
  // A frame of 0.02 s holds exactly one fixed step, so FixedUpdate appears once; Start comes
  // before it and not merely before Update.
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveTemplateWakesOnFirstActivation) {
  Template tmpl = [&](Scene& s) {
    GameObject* go = s.CreateGameObject("made");
    go->AddComponent<Recorder>()->log = &log;
    // Switched off inside the template, before Instantiate wakes the object, so both callbacks
    // wait for the first SetActive(true).
    go->SetActive(false);
    return go;
  };
  GameObject* go = scene.Instantiate(tmpl, {}, Quaternion::identity());
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, FrameOrderIsFixedContactsUpdateRoutinesLateDrawEnd) {
  struct Order : Behaviour {
    std::vector<std::string>* log;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override {
      log->push_back("Update");
      if (Time::frameCount() == 1) {
        // The log goes in as a parameter because the coroutine keeps its parameters; a capture
        // would die with this temporary lambda at the end of the statement, before the routine
        // resumes.
        StartCoroutine([](std::vector<std::string>* l) -> Routine {
          co_await NextFrame();
          l->push_back("NextFrame");
          co_await EndOfFrame();
          l->push_back("EndOfFrame");
        }(log));
      }
    }
    void LateUpdate() override { log->push_back("LateUpdate"); }
  };
  scene.Build([&] { scene.CreateGameObject("o")->AddComponent<Order>()->log = &log; });
  scene.onDraw = [&] { log.push_back("draw"); };
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  // The routine starts in the first frame's Update and adds nothing until the second, where it
  // resumes after Update but before LateUpdate, and once more after the draw.
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate", "draw", "FixedUpdate", "Update",
                                           "NextFrame", "LateUpdate", "draw", "EndOfFrame"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeAndStopsItsRoutines) {
  Recorder* parent = Make("p/");
  Recorder* child = Make("c/", parent->gameObject());
  int ticks = 0;
  child->StartCoroutine([](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_await NextFrame();
    }
  }(&ticks));
  scene.Frame(0.02f);
  // One tick when the routine starts, which runs it up to its first wait, and one when the frame
  // resumes it.
  EXPECT_EQ(ticks, 2);
  log.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p/OnDisable", "c/OnDisable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // Only the parent was switched off: the child's own flag stays set, which is why it comes back
  // with the parent.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  scene.Frame(0.02f);
  parent->gameObject()->SetActive(true);
  scene.Frame(0.02f);
  EXPECT_EQ(ticks, 2);  // stopped for good, not paused
  // Reactivation does not awake or start again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "c/Awake"), 0);
  // The log was cleared after the first frame, so these counts cover only the time since then.
  EXPECT_EQ(std::count(log.begin(), log.end(), "c/Start"), 0);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButKeepsAwake) {
  Recorder* r = Make("r/");
  r->SetEnabled(false);
  scene.Frame(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r/Update"), 0);
  // Start is held back along with Update, and comes once, in the first frame after enabling.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r/Start"), 0);
  r->SetEnabled(true);
  scene.Frame(0.02f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r/Start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r/Update"), 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  Recorder* victim = Make("v/");
  GameObject* go = victim->gameObject();
  struct Killer : Behaviour {
    GameObject* target;
    bool sawAliveInLate = false;
    void Update() override { Destroy(target); }
    // Runs later in the same frame as the Destroy, so the target must still be whole here.
    void LateUpdate() override { sawAliveInLate = target->GetComponent<Recorder>() != nullptr; }
  };
  Killer* k = nullptr;
  scene.Build([&] {
    k = scene.CreateGameObject("k")->AddComponent<Killer>();
    k->target = go;
  });
  size_t before = scene.objectCount();
  // Only one frame is run: the target is freed at its end, and Killer would use the pointer again
  // in a second one.
  scene.Frame(0.02f);
  EXPECT_TRUE(k->sawAliveInLate);
  EXPECT_EQ(scene.objectCount(), before - 1);
  EXPECT_EQ(log.back(), "v/OnDestroy");
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
}

TEST_F(LifecycleTest, FindObjectsOfTypeInCreationOrderSkipsInactive) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Recorder* c = Make("c");
  b->gameObject()->SetActive(false);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, c}));
  // Passing true brings in inactive objects, still at their place in creation order.
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
}

// A lookup keeps what it found and reads only the objects made since: what changes about the
// objects it already read (a component added later, activation, a destroy asked for) must show
// in the next answer as a fresh look over every object would give it.
TEST_F(LifecycleTest, RepeatedLookupsSeeWhatChangedAmongObjectsAlreadyRead) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  ASSERT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, b}));
  // Asks for a second type early, so that its kept answer also has to catch up by the last check.
  ASSERT_EQ(scene.FindObjectsOfType<Behaviour>().size(), 2u);

  Recorder* c = Make("c");
  Recorder* a2 = nullptr;
  scene.Build([&] { a2 = a->gameObject()->AddComponent<Recorder>(); });  // joins an object read before
  // Order goes by object first: a2 was added last but stands beside a, ahead of b and c.
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, a2, b, c}));

  b->gameObject()->SetActive(false);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, a2, c}));
  b->gameObject()->SetActive(true);
  Destroy(a->gameObject());  // gone from lookups at once, freed at the end of the frame
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{b, c}));
  scene.Frame(0.02f);
  Recorder* d = Make("d");
  // Even with inactive objects asked for, a and a2 stay gone, and d joins at the end.
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{b, c, d}));
  EXPECT_EQ(scene.FindObjectsOfType<Behaviour>(), (std::vector<Behaviour*>{b, c, d}));
}

// Objects freed in a flush leave their slots empty until the list closes up: whatever is
// destroyed and made meanwhile, lookups keep creation order and the count stays true.
TEST_F(LifecycleTest, ManyDestroysOverManyFramesKeepCreationOrderAndTheCount) {
  std::vector<Recorder*> alive;
  for (int i = 0; i < 60; ++i) alive.push_back(Make("r" + std::to_string(i) + "/"));
  // Whatever the scene holds besides these recorders, so that the count can be checked exactly
  // each frame.
  const size_t others = scene.objectCount() - alive.size();
  for (int frame = 0; frame < 12; ++frame) {
    std::vector<Recorder*> kept;
    for (size_t i = 0; i < alive.size(); ++i) {
      // Takes every third object and shifts the pattern each frame, so gaps open all over the
      // list. Frame 0 removes 20 of the 60, leaving 40 and 4 new ones; frame 1 removes 14 of those
      // 44.
      if ((i + static_cast<size_t>(frame)) % 3 == 0) {
        Destroy(alive[i]->gameObject());
      } else {
        kept.push_back(alive[i]);
      }
    }
    // Made after the destroys are asked for but before the frame carries them out, so new and
    // dying objects share the list.
    for (int k = 0; k < 4; ++k) kept.push_back(Make("n" + std::to_string(frame) + "_" + std::to_string(k) + "/"));
    scene.Frame(0.02f);
    alive = kept;
    ASSERT_EQ(scene.FindObjectsOfType<Recorder>(), alive) << "frame " << frame;
    ASSERT_EQ(scene.objectCount(), others + alive.size());
    ASSERT_EQ(scene.Find(alive.back()->gameObject()->name), alive.back()->gameObject());
  }
  // Index 0 fits the pattern in frame 0, so this one went first.
  EXPECT_EQ(scene.Find("r0/"), nullptr);
}

TEST(FixedStepTest, StepsFollowAccumulatedTimeAndLongFramesAreCapped) {
  Scene scene;
  struct Counter : Behaviour {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside FixedUpdate this is the length of the fixed step, not the 1/60 s of the frame.
      dt = Time::deltaTime();
    }
  };
  Counter* c = nullptr;
  scene.Build([&] { c = scene.CreateGameObject("c")->AddComponent<Counter>(); });
  for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(c->steps, 50);  // one second at 0.02 s
  EXPECT_FLOAT_EQ(c->dt, 0.02f);
  c->steps = 0;
  scene.Frame(5.0f);  // a stall simulates at most a third of a second
  // A third of a second holds 16 whole steps of 0.02 s (16.67 cut down), where the full 5 s would
  // have held 250.
  EXPECT_EQ(c->steps, 16);
}

}  // namespace
}  // namespace wl
