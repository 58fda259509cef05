#pragma once
// One connection to a Redis server through hiredis: commands as argument lists (never formatted
// into a command text), sent in one write as a pipeline and answered in order.
#include <chrono>
#include <string>
#include <vector>

struct redisContext;

namespace rank_service {

struct RedisReply {
    enum class Type { Nil, Text, Integer, Array, Status, Error };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;  // a bulk string, a status or an error
    std::vector<RedisReply> elements;
};

using RedisCommand = std::vector<std::string>;

class RedisConnection {
  public:
    // Throws StoreError when the server cannot be reached within the timeout.
    RedisConnection(const std::string& host, int port, std::chrono::milliseconds timeout);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // The replies in the commands' order. Throws StoreError when the connection fails or any
    // reply is an error (the connection is then in an unknown state: discard it).
    std::vector<RedisReply> Pipeline(const std::vector<RedisCommand>& commands);
    RedisReply Command(const RedisCommand& command);

  private:
    redisContext* context_ = nullptr;
};

}  // namespace rank_service
