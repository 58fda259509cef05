#include "common/framework/ISaveable.h"

namespace Quillon::Common {

ISaveable::ISaveable() : presence_(std::make_shared<const char>('\0')) {}

ISaveable::~ISaveable() = default;

// A copy is another owner with a presence of its own.
ISaveable::ISaveable(const ISaveable&) : ISaveable() {}

// Assignment keeps this owner's presence and copies nothing, so assigning to itself is harmless.
ISaveable& ISaveable::operator=(const ISaveable&) {  // NOLINT(bugprone-unhandled-self-assignment)
    return *this;
}

}  // namespace Quillon::Common
