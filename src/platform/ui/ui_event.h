#pragma once
// A list of callbacks that a control calls when something happens to it:
//   button->onClick.AddListener([this] { OnPlayButton(); });
// Listeners may add or remove listeners (or destroy the control's object) while being called:
// Invoke calls the listeners that were registered when it began.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wl {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    ListenerId id = nextId_++;
    listeners_->push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(*listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_->clear(); }
  int listenerCount() const { return static_cast<int>(listeners_->size()); }

  void Invoke(Args... args) const {
    // The list itself may go away with the control during a call, so hold both copies.
    auto keepList = listeners_;
    std::vector<Entry> snapshot = *keepList;
    for (const Entry& e : snapshot) {
      if (*e.call) (*e.call)(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> call;
  };
  std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
  ListenerId nextId_ = 1;
};

}  // namespace wl
