#pragma once
// Requests allowed per key (a player id, an address): a bucket of `burst` requests per key that
// refills at `perSecond`; a request that costs more work may take several. Memory is bounded: at
// most `maxKeys` buckets; idle ones are forgotten first, and while every bucket is busy a new key
// is refused.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rank_service {

struct RateLimit {
    double perSecond = 0;  // 0: no limit
    double burst = 0;
    size_t maxKeys = 100'000;
};

class RateLimiter {
  public:
    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    // Takes `cost` requests from the key's bucket at `nowMs`; false (nothing taken) when it holds
    // fewer.
    bool Allow(const std::string& key, int64_t nowMs, double cost = 1);
    size_t trackedKeys() const;

  private:
    struct Bucket {
        double tokens;
        int64_t atMs;
    };
    double Refilled(const Bucket& bucket, int64_t nowMs) const;
    // Forgets buckets that have refilled completely; they hold nothing a new bucket would not.
    void ForgetIdle(int64_t nowMs);

    RateLimit limit_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t nextSweepMs_ = 0;  // a full table is swept at most once a second
};

}  // namespace rank_service
