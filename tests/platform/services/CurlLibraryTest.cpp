#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/services/HttpTransferThread.h"

namespace {

bool CurlLoaded() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) dlclose(library);
    return library != nullptr;
}

// In a process of its own (the death-test child runs this test alone), so that no other test has
// loaded the library before.
TEST(CurlLibrary, LoadedByTheFirstTransferNotByTheProgramOrAnIdleTransferThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int wrong = CurlLoaded() ? 1 : 0;
            {
                platform::HttpTransferThread idle;
                // Its loop has run once it has ended.
                if (!idle.Stop(std::chrono::seconds(10))) wrong |= 2;
            }
            if (CurlLoaded()) wrong |= 4;
            if (platform::CurlLibrary::Get() == nullptr || !CurlLoaded()) wrong |= 8;
            std::exit(wrong);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
