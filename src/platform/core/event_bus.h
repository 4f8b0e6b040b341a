#pragma once
// A typed event bus: whoever makes something happen publishes a value of an event type, and
// whoever cares subscribes to that type. The publisher never knows who listens, so a lower
// layer can tell an upper one what happened without including it.
//
// Contract:
// - Handlers of one type run in the order they subscribed, each synchronously inside Publish,
//   so an effect lands exactly where the publish stands in the caller's sequence.
// - A handler may subscribe, unsubscribe and publish (nested) while a publish runs. One that
//   subscribes during a publish is first called by the next publish of that type; one that is
//   unsubscribed during a publish, before its turn, is not called by it.
// - A Subscription is the token: it unsubscribes when reset or destroyed, and may outlive its
//   bus (it then does nothing).
// - One bus belongs to one thread: it is not locked.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wl {

class EventBus {
  struct Registry;

 public:
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes; nothing when already unsubscribed or the bus is gone.
    void Reset();
    bool active() const { return token_ != 0 && !registry_.expired(); }

   private:
    friend class EventBus;
    Subscription(std::weak_ptr<Registry> registry, size_t type, uint64_t token)
        : registry_(std::move(registry)), type_(type), token_(token) {}
    std::weak_ptr<Registry> registry_;
    size_t type_ = 0;
    uint64_t token_ = 0;
  };

  EventBus() : registry_(std::make_shared<Registry>()) {}
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  template <class Event>
  [[nodiscard]] Subscription Subscribe(std::function<void(const Event&)> handler) {
    const size_t type = TypeIndex<Event>();
    auto call = std::make_shared<const Handler>(
        [h = std::move(handler)](const void* event) { h(*static_cast<const Event*>(event)); });
    return {registry_, type, registry_->Add(type, std::move(call))};
  }

  template <class Event>
  void Publish(const Event& event) {
    // Held for the publish: a handler may end the bus's owner.
    const std::shared_ptr<Registry> registry = registry_;
    registry->Publish(TypeIndex<Event>(), &event);
  }

  // Handlers of the type subscribed now.
  template <class Event>
  size_t SubscriberCount() const {
    return registry_->Count(TypeIndex<Event>());
  }
  // Handlers of every type subscribed now, to see that subscriptions do not pile up.
  size_t SubscriberCount() const;

 private:
  using Handler = std::function<void(const void*)>;

  struct Entry {
    uint64_t token;
    std::shared_ptr<const Handler> call;  // null once unsubscribed during a publish
  };

  struct Registry {
    std::vector<std::vector<Entry>> byType;  // indexed by TypeIndex
    uint64_t nextToken = 1;
    int publishing = 0;     // nesting depth of Publish
    bool hasHoles = false;  // entries unsubscribed while publishing, dropped when it ends

    uint64_t Add(size_t type, std::shared_ptr<const Handler> call);
    void Remove(size_t type, uint64_t token);
    void Publish(size_t type, const void* event);
    size_t Count(size_t type) const;
  };

  // A small number per event type, the same on every thread.
  static size_t NextTypeIndex();
  template <class Event>
  static size_t TypeIndex() {
    static const size_t index = NextTypeIndex();
    return index;
  }

  std::shared_ptr<Registry> registry_;
};

}  // namespace wl
