// The EEA-status endpoint's reply.
#include "FuzzInput.h"
#include "sdk/consent/EeaReply.h"

// Any reply will do: the result is dropped, only crashes count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quillon::Sdk::EeaReply::Parse(lattix_fuzz::Text(data, size));
    return 0;
}
