/*
 * Defines the constructor and destructor out of line, both defaulted.
 */
#include "common/framework/ComponentBase.h"

namespace Quillon::Common {

ComponentBase::ComponentBase() = default;
ComponentBase::~ComponentBase() = default;

}  // namespace Quillon::Common
