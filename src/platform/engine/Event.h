#pragma once
// A multicast callback. Subscribers run in subscription order; a subscriber may subscribe or
// unsubscribe others (or itself) while the event runs: removed ones are skipped, added ones wait
// for the next invocation.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using EventToken = int;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = nextToken_++;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(EventToken token) {
        for (auto& entry : handlers_) {
            if (entry.token == token) entry.removed = true;
        }
        if (depth_ == 0) Compact();
    }
    bool IsSubscribed(EventToken token) const {
        for (const auto& entry : handlers_) {
            if (entry.token == token && !entry.removed) return true;
        }
        return false;
    }
    void Clear() {
        for (auto& entry : handlers_) entry.removed = true;
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& entry : handlers_) n += entry.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].removed) continue;
            Handler handler = handlers_[i].handler;  // a copy: the handler may unsubscribe itself
            handler(args...);
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool removed = false;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> handlers_;
    EventToken nextToken_ = 1;
    int depth_ = 0;
};

}  // namespace platform
