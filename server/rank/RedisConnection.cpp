/*
 * Wraps a hiredis context: the constructor connects or throws, and Pipeline queues all its
 * commands, then collects one reply for each. Replies are copied into RedisReply values at once,
 * so no hiredis memory outlives the call. Failures of the connection and error replies both
 * surface as StoreError.
 */
#include "rank/RedisConnection.h"

#include <hiredis/hiredis.h>

#include "rank/RankStore.h"

namespace rank_service {
namespace {

timeval ToTimeval(std::chrono::milliseconds timeout) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // 2500 ms becomes 2 s and 500000 µs; the microseconds must stay below one million.
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return tv;
}

// Copies deeply, calling itself for nested arrays, because Pipeline frees the hiredis reply right
// afterwards.
RedisReply Copy(const redisReply& reply) {
    RedisReply out;
    switch (reply.type) {
        case REDIS_REPLY_STRING:
            out.type = RedisReply::Type::Text;
            break;
        case REDIS_REPLY_STATUS:
            out.type = RedisReply::Type::Status;
            break;
        case REDIS_REPLY_ERROR:
            out.type = RedisReply::Type::Error;
            break;
        case REDIS_REPLY_INTEGER:
            out.type = RedisReply::Type::Integer;
            out.integer = reply.integer;
            return out;
        case REDIS_REPLY_ARRAY:
            out.type = RedisReply::Type::Array;
            out.elements.reserve(reply.elements);
            for (size_t i = 0; i < reply.elements; ++i)
                out.elements.push_back(Copy(*reply.element[i]));
            return out;
        // A nil reply, like a type not listed here, keeps the default Nil.
        default:
            return out;
    }
    // The length is passed along, so a text with zero bytes inside is kept whole.
    if (reply.str) out.text.assign(reply.str, reply.len);
    return out;
}

}  // namespace

RedisConnection::RedisConnection(const std::string& host, int port,
                                 std::chrono::milliseconds timeout) {
    context_ = redisConnectWithTimeout(host.c_str(), port, ToTimeval(timeout));
    if (!context_ || context_->err) {
        const std::string error = context_ ? context_->errstr : "out of memory";
        // The destructor does not run when a constructor throws, so the context is freed here,
        // after its error text has been copied.
        if (context_) redisFree(context_);
        context_ = nullptr;
        throw StoreError("redis: cannot connect to " + host + ":" + std::to_string(port) + ": " +
                         error);
    }
    // The connect timeout covers only connecting; this one bounds each later read and write.
    redisSetTimeout(context_, ToTimeval(timeout));
    redisEnableKeepAlive(context_);
}

RedisConnection::~RedisConnection() {
    if (context_) redisFree(context_);
}

std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<RedisCommand>& commands) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const RedisCommand& command : commands) {
        argv.clear();
        lengths.clear();
        for (const std::string& arg : command) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        // This only appends to hiredis's output buffer, which takes a copy, so both vectors can be
        // reused for the next command. Sending starts with the first redisGetReply.
        if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(),
                                   lengths.data()) != REDIS_OK) {
            throw StoreError(std::string("redis: ") + context_->errstr);
        }
    }
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    std::string error;
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
            throw StoreError(std::string("redis: ") + context_->errstr);
        }
        replies.push_back(Copy(*static_cast<redisReply*>(raw)));
        freeReplyObject(raw);
        // Every reply is read first, so that none is left for the next use of the connection.
        if (replies.back().type == RedisReply::Type::Error && error.empty()) {
            error = commands[i].front() + ": " + replies.back().text;
        }
    }
    if (!error.empty()) throw StoreError("redis: " + error);
    return replies;
}

RedisReply RedisConnection::Command(const RedisCommand& command) {
    // Pipeline returns one reply per command or throws, so front() exists.
    return std::move(Pipeline({command}).front());
}

}  // namespace rank_service
