#pragma once
// Connections to a store, one per thread at a time: a thread takes an idle one (or opens a new
// one) and gives it back when done. A connection that failed is dropped instead of given back.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace rank_service {

template <class Connection>
class ConnectionPool {
  public:
    using Open = std::function<std::unique_ptr<Connection>()>;

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() {
            if (connection_) pool_.GiveBack(std::move(connection_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Connection* operator->() const { return connection_.get(); }
        Connection& operator*() const { return *connection_; }
        // The connection is in an unknown state: close it rather than reuse it.
        void Discard() { connection_.reset(); }

      private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

    explicit ConnectionPool(Open open) : open_(std::move(open)) {}

    // Throws what opening a connection throws.
    Lease Acquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<Connection> connection = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(connection));
            }
        }
        return Lease(*this, open_());
    }

    // Runs `work` on a connection; one that threw is dropped.
    template <class Work>
    auto Use(Work&& work) {
        Lease lease = Acquire();
        try {
            return work(*lease);
        } catch (...) {
            lease.Discard();
            throw;
        }
    }

  private:
    void GiveBack(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    Open open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace rank_service
