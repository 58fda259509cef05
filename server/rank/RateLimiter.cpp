/*
 * Token buckets, one per key, refilled by arithmetic when a request arrives, with no timer. Allow
 * holds the mutex for the whole decision; Refilled and ForgetIdle take no lock themselves and rely
 * on that.
 */
#include "rank/RateLimiter.h"

#include <algorithm>

namespace rank_service {

double RateLimiter::Refilled(const Bucket& bucket, int64_t nowMs) const {
    const double seconds = static_cast<double>(std::max<int64_t>(0, nowMs - bucket.atMs)) / 1000.0;
    // At 1 per second with burst 10, a bucket left at 4 holds 6.5 after 2500 ms.
    return std::min(limit_.burst, bucket.tokens + seconds * limit_.perSecond);
}

void RateLimiter::ForgetIdle(int64_t nowMs) {
    std::erase_if(buckets_,
                  [&](const auto& entry) { return Refilled(entry.second, nowMs) >= limit_.burst; });
}

bool RateLimiter::Allow(const std::string& key, int64_t nowMs, double cost) {
    if (limit_.perSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= limit_.maxKeys && nowMs >= nextSweepMs_) {
            ForgetIdle(nowMs);
            nextSweepMs_ = nowMs + 1000;
        }
        if (buckets_.size() >= limit_.maxKeys || limit_.burst < cost) return false;
        buckets_.emplace(key, Bucket{limit_.burst - cost, nowMs});
        return true;
    }
    const double tokens = Refilled(it->second, nowMs);
    // The time never moves back, so an older nowMs cannot make the same seconds count twice.
    it->second.atMs = std::max(it->second.atMs, nowMs);
    if (tokens < cost) {
        it->second.tokens = tokens;
        return false;
    }
    it->second.tokens = tokens - cost;
    return true;
}

size_t RateLimiter::trackedKeys() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

}  // namespace rank_service
