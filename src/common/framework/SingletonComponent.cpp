/*
 * Writes the two warnings of the singleton template from ordinary functions, so the template's
 * header does not have to include the log service.
 */
#include "common/framework/SingletonComponent.h"

#include "platform/services/Log.h"

namespace Quillon::Common::SingletonLog {

void NullInstance(const std::string& typeName) {
    platform::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                           typeName + ".");
}

void AlreadySet(const std::string& typeName) {
    platform::Log::Warning("[SingletonComponent] Instance already set for type " + typeName);
}

}  // namespace Quillon::Common::SingletonLog
