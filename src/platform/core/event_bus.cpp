#include "platform/core/event_bus.h"

#include <algorithm>
#include <atomic>

namespace wl {

size_t EventBus::NextTypeIndex() {
  // Types are numbered on first use, by whichever thread gets there first.
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

EventBus::Subscription& EventBus::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    registry_ = std::move(other.registry_);
    type_ = other.type_;
    token_ = std::exchange(other.token_, 0);
  }
  return *this;
}

void EventBus::Subscription::Reset() {
  if (token_ == 0) return;
  if (const std::shared_ptr<Registry> registry = registry_.lock()) registry->Remove(type_, token_);
  registry_.reset();
  token_ = 0;
}

uint64_t EventBus::Registry::Add(size_t type, std::shared_ptr<const Handler> call) {
  if (byType.size() <= type) byType.resize(type + 1);
  const uint64_t token = nextToken++;
  byType[type].push_back({token, std::move(call)});
  return token;
}

void EventBus::Registry::Remove(size_t type, uint64_t token) {
  if (type >= byType.size()) return;
  std::vector<Entry>& entries = byType[type];
  auto it = std::find_if(entries.begin(), entries.end(), [token](const Entry& e) { return e.token == token; });
  if (it == entries.end()) return;
  if (publishing > 0) {
    // A publish may be walking this list by index: leave a hole it skips.
    it->call.reset();
    hasHoles = true;
  } else {
    entries.erase(it);
  }
}

void EventBus::Registry::Publish(size_t type, const void* event) {
  if (type >= byType.size() || byType[type].empty()) return;
  ++publishing;
  // Only those subscribed when the publish began; the list may grow (and move) meanwhile.
  const size_t count = byType[type].size();
  for (size_t i = 0; i < count; ++i) {
    // Held for the call: the handler may unsubscribe itself.
    const std::shared_ptr<const Handler> call = byType[type][i].call;
    if (call) (*call)(event);
  }
  if (--publishing == 0 && hasHoles) {
    hasHoles = false;
    for (std::vector<Entry>& entries : byType) {
      std::erase_if(entries, [](const Entry& e) { return e.call == nullptr; });
    }
  }
}

size_t EventBus::SubscriberCount() const {
  size_t count = 0;
  for (size_t type = 0; type < registry_->byType.size(); ++type) count += registry_->Count(type);
  return count;
}

size_t EventBus::Registry::Count(size_t type) const {
  if (type >= byType.size()) return 0;
  return static_cast<size_t>(
      std::count_if(byType[type].begin(), byType[type].end(), [](const Entry& e) { return e.call != nullptr; }));
}

}  // namespace wl
