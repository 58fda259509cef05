/*
 * Opens libcurl at run time and collects the addresses of its functions in a table that callers
 * use instead of linking to it. Get() runs Load() once, and the outcome, a complete table or
 * nothing, holds for the rest of the process.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

// The name libcurl's packages give the library of this ABI.
constexpr const char* kLibrary = "libcurl.so.4";

// The type of the pointer passed in decides the cast; the table's members take theirs from curl's
// header, so each name must be paired with the member declared from the same function.
template <class Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlLibrary> Load() {
    // RTLD_NOW resolves the library's own function references here, so an unusable one fails at
    // this point and not during a transfer.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    CurlLibrary curl;
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing name and leaves the later pointers null, which is why
    // an incomplete table is never returned.
    const bool found = Find(library, "curl_global_init", globalInit) &&
                       Find(library, "curl_easy_init", curl.easyInit) &&
                       Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                       Find(library, "curl_easy_setopt", curl.easySetopt) &&
                       Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                       Find(library, "curl_easy_strerror", curl.easyStrerror) &&
                       Find(library, "curl_multi_init", curl.multiInit) &&
                       Find(library, "curl_multi_cleanup", curl.multiCleanup) &&
                       Find(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                       Find(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                       Find(library, "curl_multi_perform", curl.multiPerform) &&
                       Find(library, "curl_multi_poll", curl.multiPoll) &&
                       Find(library, "curl_multi_info_read", curl.multiInfoRead) &&
                       Find(library, "curl_multi_strerror", curl.multiStrerror) &&
                       Find(library, "curl_share_init", curl.shareInit) &&
                       Find(library, "curl_share_setopt", curl.shareSetopt) &&
                       Find(library, "curl_share_cleanup", curl.shareCleanup) &&
                       Find(library, "curl_slist_append", curl.slistAppend) &&
                       Find(library, "curl_slist_free_all", curl.slistFreeAll);
    if (!found) {  // older than the functions used here
        dlclose(library);
        return std::nullopt;
    }
    // One that cannot set itself up is not used, but stays loaded: it may have begun to.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Initialising a local static happens once even if threads race for it. A failure is
    // remembered too: there is no second attempt.
    static const std::optional<CurlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace platform
