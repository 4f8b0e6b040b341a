/*
 * Tests a bus that hands each published event, at once, to the handlers subscribed to its type. A
 * Subscription token holds each handler's place, and dropping or resetting the token ends it. The
 * later tests change the subscriptions, or the bus itself, from inside a running handler, where
 * the walk over the handlers must stay valid.
 */
#include "platform/core/event_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wl {
namespace {

struct Ping {
  int value = 0;
};
struct Pong {
  std::string text;
};

TEST(EventBusTest, DeliversToSubscribersOfTheTypeInSubscriptionOrder) {
  EventBus bus;
  std::vector<std::string> seen;
  EventBus::Subscription a = bus.Subscribe<Ping>([&](const Ping& p) { seen.push_back("a" + std::to_string(p.value)); });
  EventBus::Subscription other = bus.Subscribe<Pong>([&](const Pong& p) { seen.push_back("pong " + p.text); });
  EventBus::Subscription b = bus.Subscribe<Ping>([&](const Ping& p) { seen.push_back("b" + std::to_string(p.value)); });
  bus.Publish(Ping{1});
  bus.Publish(Pong{"x"});
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "pong x"}));
}

TEST(EventBusTest, ResetOrDestroyedSubscriptionUnsubscribes) {
  EventBus bus;
  int calls = 0;
  EventBus::Subscription kept = bus.Subscribe<Ping>([&](const Ping&) { ++calls; });
  {
    EventBus::Subscription scoped = bus.Subscribe<Ping>([&](const Ping&) { calls += 10; });
  }
  EventBus::Subscription moved = bus.Subscribe<Ping>([&](const Ping&) { calls += 100; });
  // Moving the token hands the subscription over without adding one: the publish below counts 1
  // from kept and 100 from target, while the 10 of scoped is missing because its token left its
  // block.
  EventBus::Subscription target = std::move(moved);
  EXPECT_FALSE(moved.active());  // NOLINT(bugprone-use-after-move): a moved-from token is empty
  bus.Publish(Ping{});
  EXPECT_EQ(calls, 101);
  target.Reset();
  kept.Reset();
  // Resetting an empty token does nothing.
  kept.Reset();
  bus.Publish(Ping{});
  EXPECT_EQ(calls, 101);
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST(EventBusTest, UnsubscribingDuringAPublishSkipsHandlersNotYetReached) {
  EventBus bus;
  std::vector<std::string> seen;
  // Declared before first, whose handler captures it by reference; it gets its subscription only
  // further down.
  EventBus::Subscription second;
  EventBus::Subscription first = bus.Subscribe<Ping>([&](const Ping&) {
    seen.push_back("first");
    // The handler still uses its captures after this, so the function must stay alive until it
    // returns.
    first.Reset();  // itself, while running
    second.Reset();
  });
  second = bus.Subscribe<Ping>([&](const Ping&) { seen.push_back("second"); });
  EventBus::Subscription third = bus.Subscribe<Ping>([&](const Ping&) { seen.push_back("third"); });
  bus.Publish(Ping{});
  bus.Publish(Ping{});
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "third"}));
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
}

TEST(EventBusTest, SubscribingDuringAPublishCountsFromTheNextPublish) {
  EventBus bus;
  std::vector<int> seen;
  // Holds the tokens, since a dropped one would unsubscribe its handler before the second publish.
  std::vector<EventBus::Subscription> added;
  EventBus::Subscription adder = bus.Subscribe<Ping>([&](const Ping& p) {
    seen.push_back(p.value);
    // Enough to move the list in memory while it is being walked.
    for (int i = 0; i < 64; ++i) added.push_back(bus.Subscribe<Ping>([&](const Ping& q) { seen.push_back(-q.value); }));
  });
  bus.Publish(Ping{1});
  EXPECT_EQ(seen, std::vector<int>{1});
  adder.Reset();
  bus.Publish(Ping{2});
  // One value from the first publish and 64 from the second; adder is reset by then and adds
  // nothing.
  EXPECT_EQ(seen.size(), 65u);
  EXPECT_EQ(seen.back(), -2);
}

TEST(EventBusTest, NestedPublishesRunToTheEndWhereTheyArePublished) {
  EventBus bus;
  std::vector<std::string> seen;
  EventBus::Subscription outer = bus.Subscribe<Ping>([&](const Ping& p) {
    seen.push_back("ping " + std::to_string(p.value));
    if (p.value < 2) bus.Publish(Ping{p.value + 1});
    bus.Publish(Pong{std::to_string(p.value)});
  });
  EventBus::Subscription after =
      bus.Subscribe<Ping>([&](const Ping& p) { seen.push_back("after " + std::to_string(p.value)); });
  EventBus::Subscription pong = bus.Subscribe<Pong>([&](const Pong& p) { seen.push_back("pong " + p.text); });
  bus.Publish(Ping{1});
  // Ping 1 publishes Ping 2 before its own Pong, so all of Ping 2, with its Pong and its "after",
  // is done before "pong 1". "after 1" comes last because the outer publish had only reached its
  // first handler.
  EXPECT_EQ(seen, (std::vector<std::string>{"ping 1", "ping 2", "pong 2", "after 2", "pong 1", "after 1"}));
}

TEST(EventBusTest, ASubscriptionMayOutliveItsBusAndAHandlerMayEndTheBus) {
  EventBus::Subscription orphan;
  {
    EventBus bus;
    orphan = bus.Subscribe<Ping>([](const Ping&) {});
    EXPECT_TRUE(orphan.active());
  }
  // The token learns that its bus is gone, so the Reset below has nothing to reach into.
  EXPECT_FALSE(orphan.active());
  orphan.Reset();

  auto owner = std::make_unique<EventBus>();
  int after = 0;
  // Destroys the bus while its own Publish is on the stack.
  EventBus::Subscription ender = owner->Subscribe<Ping>([&](const Ping&) { owner.reset(); });
  EventBus::Subscription next = owner->Subscribe<Ping>([&](const Ping&) { ++after; });
  owner->Publish(Ping{});
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1);  // the publish in flight still reaches everyone subscribed at its start
}

}  // namespace
}  // namespace wl
