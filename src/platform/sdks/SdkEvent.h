#pragma once
// An event of an outside SDK: handlers may be added and removed from any thread, and the SDK
// raises it on a thread of its own. Handlers run outside the lock, so one may unsubscribe itself.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }

    void Unsubscribe(int token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    void Raise(Args... args) const {
        std::vector<std::pair<int, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& entry : copy) entry.second(args...);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace platform
