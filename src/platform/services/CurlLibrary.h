#pragma once
// libcurl, loaded when the first transfer starts instead of with the program: libcurl and the TLS,
// name and compression libraries it pulls in take about ten milliseconds to load and set up,
// which start-up would otherwise spend before anything is shown. It is loaded once, by the
// transfer thread, never the main thread, and kept until the process ends.
#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
    // The library, set up (curl_global_init), or nullptr when it cannot be loaded; the first call
    // loads it and later ones give the same answer.
    static const CurlLibrary* Get();

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_strerror) multiStrerror = nullptr;
    decltype(&curl_share_init) shareInit = nullptr;
    decltype(&curl_share_setopt) shareSetopt = nullptr;
    decltype(&curl_share_cleanup) shareCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

}  // namespace platform
