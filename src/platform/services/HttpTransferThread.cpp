/*
 * Runs HTTP jobs on one background thread and hands the replies back through a mutex-guarded
 * channel. Submit and Cancel put work into the channel and write to an eventfd; the loop wakes,
 * takes the work, starts transfers up to the limit, lets curl move data, and turns ended transfers
 * into replies that wait for TakeFinished. The curl handles belong to the loop alone and need no
 * lock. Stopping raises a flag in the channel, and the thread reports its end there after its curl
 * state is gone. Both sides own the channel jointly, so a thread that outlives its owner still has
 * valid memory.
 */
#include "platform/services/HttpTransferThread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/services/CurlLibrary.h"
#include "platform/services/PictureDecoder.h"

#ifndef LATTIX_VERSION
#define LATTIX_VERSION "0.0.0"
#endif

namespace platform {

struct HttpTransferThread::Channel {
    // Non-blocking, so the read in Sleep returns at once when the wait ended without a wake-up.
    Channel() : wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Channel() {
        if (wakeFd >= 0) close(wakeFd);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // A write never blocks: the counter only grows until the transfer thread reads it.
    void Wake() const {
        // An eventfd takes 8-byte writes and adds them up: three wakes before a read leave 3, and
        // one read clears them all.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
    }

    // Guards the three lists and both flags below; wakeFd is const and used without it.
    std::mutex mutex;
    std::condition_variable endedChanged;
    std::vector<HttpJob> submitted;
    std::vector<uint64_t> cancelled;
    std::vector<HttpFinished> finished;
    bool stopping = false;
    bool ended = false;
    const int wakeFd;
};

namespace {

// The CA store is read once and kept this long by the multi handle.
constexpr long kCaCacheSeconds = 24 * 60 * 60;
// The longest the thread sleeps with nothing to do before looking at its inbox anyway.
constexpr int kIdleWaitMs = 1000;

// Covers the first address and redirect targets alike, so an http reply cannot lead the transfer
// on to another scheme such as ftp. Failure here makes Configure fail, and the job is not started.
bool RestrictProtocols(const CurlLibrary& curl, CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500
    return curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    const long mask = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    return curl.easySetopt(easy, CURLOPT_PROTOCOLS, mask) == CURLE_OK &&
           curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS, mask) == CURLE_OK;
#endif
}

// A lookup that hangs is abandoned when its transfer ends, instead of being waited for.
bool SetQuickExit(const CurlLibrary& curl, CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075700
    return curl.easySetopt(easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
#else
    // These headers lack the option. Configure has already checked the handle for null, so this
    // reports success and setup goes on without it.
    static_cast<void>(curl);
    return easy != nullptr;
#endif
}

// The CA store is read once and kept by the multi handle for every later connection. libcurl
// keeps it only when the trust comes from the CA bundle alone, so the hashed folder (the same
// certificates, one file each) is not consulted as well.
bool ShareCaStore(const CurlLibrary& curl, CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075700
    return curl.easySetopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK &&
           curl.easySetopt(easy, CURLOPT_CA_CACHE_TIMEOUT, kCaCacheSeconds) == CURLE_OK;
#else
    static_cast<void>(curl);
    return easy != nullptr;
#endif
}

// One started job with the buffers curl writes into. Curl holds raw pointers to this object, its
// error buffer and the upload body, so it must not move while the handle lives; hence no copies,
// and ownership through unique_ptr.
struct Transfer {
    Transfer(const CurlLibrary& library, HttpJob j) : curl(library), job(std::move(j)) {}
    // The handle must have left the multi handle before this runs. It is freed before the header
    // list because curl uses that list without copying it.
    ~Transfer() {
        if (easy != nullptr) curl.easyCleanup(easy);
        curl.slistFreeAll(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Receives the body after decompression, so the cap counts unpacked bytes. With a cap of 1000
    // and 900 bytes stored, a chunk of 200 is refused whole; the overflow flag then lets Finish
    // tell this from a network error.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (transfer.body.size() + bytes > transfer.job.maxBodyBytes) {
            transfer.overflow = true;
            return 0;  // anything short of bytes makes curl stop the transfer
        }
        // Grown by doubling, but never past the cap: the cap bounds memory, not only length.
        const size_t needed = transfer.body.size() + bytes;
        // With a cap of 1000, a capacity of 600 and 700 bytes needed, doubling asks for 1200 and
        // the cap trims it to 1000. That still fits, since the check above keeps the needed size
        // within the cap.
        if (needed > transfer.body.capacity()) {
            transfer.body.reserve(std::min(std::max(needed, transfer.body.capacity() * 2),
                                           transfer.job.maxBodyBytes));
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Each response of a redirect chain starts with its own status line; the last one counts.
        std::string_view line(data, bytes);
        // The data is not null-terminated, hence the view with an explicit length. "HTTP/2 404
        // \r\n" is kept as "HTTP/2 404" and can become the error text in Finish.
        if (line.substr(0, 5) == "HTTP/") {
            while (!line.empty() &&
                   (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
                line.remove_suffix(1);
            }
            transfer.statusLine = std::string(line);
        }
        return bytes;
    }

    const CurlLibrary& curl;
    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overflow = false;
    std::string statusLine;
    char curlError[CURL_ERROR_SIZE] = {};
};

// Lives entirely on the transfer thread. Only the channel's contents are shared; everything else
// here is touched without a lock.
class TransferLoop {
  public:
    explicit TransferLoop(std::shared_ptr<HttpTransferThread::Channel> channel)
        : channel_(std::move(channel)) {}

    // The order matters: transfers leave the multi handle, then their easy handles are freed, then
    // the multi handle, and last the share, which cannot be released while an easy handle still
    // uses it. If libcurl never loaded, running_ is empty and both handles are null, so curl_ is
    // not touched.
    ~TransferLoop() {
        for (auto& [id, transfer] : running_) curl_->multiRemoveHandle(multi_, transfer->easy);
        running_.clear();
        if (multi_ != nullptr) curl_->multiCleanup(multi_);
        if (share_ != nullptr) curl_->shareCleanup(share_);
    }
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    // The first Admit starts new jobs before curl runs; the second refills slots that Collect has
    // just freed, so queued jobs need not wait out a sleep.
    void Run() {
        while (TakeWork()) {
            Admit();
            int stillRunning = 0;
            if (multi_ != nullptr) curl_->multiPerform(multi_, &stillRunning);
            Collect();
            Admit();
            Sleep();
        }
    }

  private:
    // Applies cancellations, then queues new jobs; false once the thread is to stop.
    bool TakeWork() {
        // Swapping keeps the lock short; the curl calls in Drop happen after it is released. When
        // stopping, jobs still in the lists get no reply.
        std::vector<HttpJob> submitted;
        std::vector<uint64_t> cancelled;
        {
            std::lock_guard lock(channel_->mutex);
            if (channel_->stopping) return false;
            submitted.swap(channel_->submitted);
            cancelled.swap(channel_->cancelled);
        }
        for (uint64_t id : cancelled) Drop(id);
        for (HttpJob& job : submitted) waiting_.push_back(std::move(job));
        return true;
    }

    // An unknown id is harmless: the job may have finished already, or Cancel may have removed it
    // before this thread saw it.
    void Drop(uint64_t id) {
        if (auto found = running_.find(id); found != running_.end()) {
            curl_->multiRemoveHandle(multi_, found->second->easy);
            running_.erase(found);
            return;
        }
        std::erase_if(waiting_, [id](const HttpJob& job) { return job.id == id; });
    }

    // With six jobs and a limit of four, four run and two stay queued. A job that fails to start
    // takes no slot, so the loop goes straight on to the next.
    void Admit() {
        while (running_.size() < HttpTransferThread::kMaxRunning && !waiting_.empty()) {
            HttpJob job = std::move(waiting_.front());
            waiting_.pop_front();
            Start(std::move(job));
        }
    }

    // Loads libcurl for the first job: a program that makes no request never loads it.
    bool Ready() {
        // Loading is tried once. After a failure each later job is answered with an error at once
        // instead of trying again.
        if (multi_ != nullptr || triedLoading_) return multi_ != nullptr;
        triedLoading_ = true;
        curl_ = CurlLibrary::Get();
        if (curl_ == nullptr) return false;
        multi_ = curl_->multiInit();
        share_ = curl_->shareInit();
        // The share is optional: without it transfers still run. It needs no lock callbacks
        // because its handles are all used on this thread.
        if (share_ != nullptr) {
            curl_->shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
            curl_->shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        }
        return multi_ != nullptr;
    }

    void Start(HttpJob job) {
        // Copied first, because the job is moved away before the error paths below need its id.
        const uint64_t id = job.id;
        if (!Ready()) {
            Publish(id, HttpReply::Failure(HttpError::Connection,
                                           "HTTP request could not be set up: no libcurl"));
            return;
        }
        auto transfer = std::make_unique<Transfer>(*curl_, std::move(job));
        if (!Configure(*transfer)) {
            Publish(id,
                    HttpReply::Failure(HttpError::Connection, "HTTP request could not be set up"));
            return;
        }
        const CURLMcode added = curl_->multiAddHandle(multi_, transfer->easy);
        if (added != CURLM_OK) {
            Publish(id, HttpReply::Failure(HttpError::Connection, curl_->multiStrerror(added)));
            return;
        }
        // Keyed by id, so ids must not repeat among live jobs. Moving the unique_ptr leaves the
        // Transfer at the address curl was given.
        running_.emplace(id, std::move(transfer));
    }

    bool Configure(Transfer& transfer) const {
        const CurlLibrary& curl = *curl_;
        CURL* easy = curl.easyInit();
        if (easy == nullptr) return false;
        // Stored at once so that the Transfer's destructor frees the handle if a later step fails.
        transfer.easy = easy;
        const HttpJob& job = transfer.job;
        bool ok = true;
        // After the first failure the remaining options are skipped. Curl reads its arguments by
        // type, so numeric options must arrive as long or curl_off_t, not int.
        auto set = [&](CURLoption option, auto value) {
            ok = ok && curl.easySetopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, job.url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
        set(CURLOPT_ERRORBUFFER, transfer.curlError);
        set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
        set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
        // The explicit size lets a body contain zero bytes. Curl does not copy the body, so it
        // must stay in the job until the transfer ends.
        if (job.upload) {
            transfer.headers =
                curl.slistAppend(nullptr, ("Content-Type: " + job.upload->contentType).c_str());
            ok = ok && transfer.headers != nullptr;
            set(CURLOPT_HTTPHEADER, transfer.headers);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.upload->body.size()));
            set(CURLOPT_POSTFIELDS, job.upload->body.data());
        } else {
            set(CURLOPT_HTTPGET, 1L);
        }
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, HttpTransferThread::kMaxRedirects);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(job.requestTimeout.count()));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodyBytes));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_USERAGENT, "Lattix/" LATTIX_VERSION);
        if (share_ != nullptr) set(CURLOPT_SHARE, share_);
        return ok && RestrictProtocols(curl, easy) && SetQuickExit(curl, easy) &&
               ShareCaStore(curl, easy);
    }

    void Collect() {
        if (multi_ == nullptr) return;
        int queued = 0;
        while (CURLMsg* message = curl_->multiInfoRead(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with the handle's removal: copy what is needed first.
            CURL* easy = message->easy_handle;
            // Finish needs the live handle and buffers, so it comes before the erase that destroys
            // them. Decoding and preparation run inside it, and other transfers make no progress
            // meanwhile.
            const CURLcode result = message->data.result;
            Transfer* transfer = nullptr;
            curl_->easyGetinfo(easy, CURLINFO_PRIVATE, &transfer);
            if (transfer == nullptr) continue;
            const uint64_t id = transfer->job.id;
            curl_->multiRemoveHandle(multi_, easy);
            HttpReply reply = Finish(*transfer, result);
            running_.erase(id);
            Publish(id, std::move(reply));
        }
    }

    // The status is filled in even for failures: a time-out in the middle of a 200 response yields
    // status 200 with a Connection error, so success must be judged by the error.
    static HttpReply Finish(Transfer& transfer, CURLcode result) {
        long code = 0;
        transfer.curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
        HttpReply reply;
        reply.status = static_cast<int>(code);
        // Checked before the general result, because the refusal in OnBody ends as a curl write
        // error and would otherwise be reported as a Connection error.
        if (transfer.overflow || result == CURLE_FILESIZE_EXCEEDED) {
            reply.error = HttpError::DataProcessing;
            reply.errorText = "Response body exceeds the limit of " +
                              std::to_string(transfer.job.maxBodyBytes) + " bytes";
            return reply;
        }
        if (result != CURLE_OK) {
            reply.error = HttpError::Connection;
            reply.errorText = transfer.curlError[0] != '\0' ? std::string(transfer.curlError)
                                                            : transfer.curl.easyStrerror(result);
            return reply;
        }
        // Curl counts a 404 as a completed transfer, so its body is kept here. A preparation takes
        // precedence over picture decoding if a job has both.
        reply.body = std::move(transfer.body);
        if (reply.status >= 400) {
            reply.error = HttpError::Protocol;
            reply.errorText = transfer.statusLine.empty()
                                  ? "HTTP status " + std::to_string(reply.status)
                                  : transfer.statusLine;
        } else if (transfer.job.preparation.prepare) {
            Prepare(transfer.job.preparation, reply);
        } else if (transfer.job.kind == HttpRequest::Kind::Picture) {
            if (!PictureDecoder::Decode(reply.body, reply.image, reply.errorText,
                                        transfer.job.maxPictureSide)) {
                reply.error = HttpError::DataProcessing;
            }
            reply.body.clear();
            // Clearing alone keeps the capacity, and the reply lives as long as any request holds
            // it.
            reply.body.shrink_to_fit();
        }
        return reply;
    }

    static void Prepare(const HttpRequest::Preparation& preparation, HttpReply& reply) {
        // An exception leaving the thread function would end the program. The view passed in
        // points into reply.body, which is moved later, so the prepared value must not keep
        // references to it.
        try {
            reply.prepared = preparation.prepare(reply.body);
        } catch (const std::exception& e) {
            reply.error = HttpError::DataProcessing;
            reply.errorText =
                "The reply could not be read as " + preparation.name + ": " + e.what();
        }
    }

    // Nothing notifies the main thread; the reply waits until TakeFinished is called.
    void Publish(uint64_t id, HttpReply reply) {
        auto shared = std::make_shared<const HttpReply>(std::move(reply));
        std::lock_guard lock(channel_->mutex);
        channel_->finished.push_back({id, std::move(shared)});
    }

    // Until curl has work, the main thread writes, or the idle time is up.
    void Sleep() {
        // The multi handle is missing until the first job, and for good if loading failed; then
        // only the eventfd is watched.
        if (multi_ != nullptr) {
            curl_waitfd wake{channel_->wakeFd, CURL_WAIT_POLLIN, 0};
            curl_->multiPoll(multi_, &wake, 1, kIdleWaitMs, nullptr);
        } else {
            pollfd wake{channel_->wakeFd, POLLIN, 0};
            poll(&wake, 1, kIdleWaitMs);
        }
        // Resets the counter; otherwise the descriptor would stay readable and the loop would
        // spin. A wake arriving after this read ends the next sleep at once, so it is not lost.
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = read(channel_->wakeFd, &count, sizeof count);
    }

    std::shared_ptr<HttpTransferThread::Channel> channel_;
    const CurlLibrary* curl_ = nullptr;
    bool triedLoading_ = false;
    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    std::deque<HttpJob> waiting_;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> running_;
};

}  // namespace

HttpTransferThread::HttpTransferThread() : channel_(std::make_shared<Channel>()) {
    // The inner scope destroys the loop, and with it the curl handles, before ended is set.
    thread_ = std::thread([channel = channel_] {
        {
            TransferLoop loop(channel);
            loop.Run();
        }
        std::lock_guard lock(channel->mutex);
        channel->ended = true;
        channel->endedChanged.notify_all();
    });
}

HttpTransferThread::~HttpTransferThread() {
    // After a Stop() that gave up, the thread is not waited for a second time.
    Stop(stopped_ ? std::chrono::milliseconds(0) : kStopGrace);
    // Still busy: it holds its own share of the channel and ends by itself.
    if (thread_.joinable()) thread_.detach();
}

void HttpTransferThread::Submit(HttpJob job) {
    {
        std::lock_guard lock(channel_->mutex);
        channel_->submitted.push_back(std::move(job));
    }
    // Woken after the lock is released, so the thread does not run straight into a held mutex.
    channel_->Wake();
}

// Takes the job out of the inbox if it is still there, and leaves the id for the loop in case it
// was already taken. A reply published before the loop reads the id still comes out of
// TakeFinished.
void HttpTransferThread::Cancel(uint64_t id) {
    {
        std::lock_guard lock(channel_->mutex);
        std::erase_if(channel_->submitted, [id](const HttpJob& job) { return job.id == id; });
        channel_->cancelled.push_back(id);
    }
    channel_->Wake();
}

// Hands over everything published since the last call, in publishing order; empty when there is
// nothing.
std::vector<HttpFinished> HttpTransferThread::TakeFinished() {
    std::vector<HttpFinished> finished;
    std::lock_guard lock(channel_->mutex);
    finished.swap(channel_->finished);
    return finished;
}

bool HttpTransferThread::Stop(std::chrono::milliseconds grace) {
    stopped_ = true;
    {
        std::unique_lock lock(channel_->mutex);
        if (!channel_->stopping) {
            channel_->stopping = true;
            channel_->Wake();
        }
        // The wait releases the mutex, which the thread needs to see the flag and report its end.
        // The condition is tested first, so a zero grace still returns true for a thread that has
        // already ended.
        if (!channel_->endedChanged.wait_for(lock, grace, [this] { return channel_->ended; })) {
            return false;
        }
    }
    // Its loop is over: what is left is the thread's own exit (its thread-local cleanup).
    if (thread_.joinable()) thread_.join();
    return true;
}

}  // namespace platform
