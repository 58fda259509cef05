/*
 * Answers fixed facts about the application from literals and the build, keeps one replaceable
 * identifier in a function-local static, and derives the language from the environment.
 */
#include "platform/services/ApplicationInfo.h"

#include <cstdlib>
#include <utility>

#ifndef LATTIX_VERSION
#define LATTIX_VERSION "0.0.0"
#endif

namespace platform {
namespace {

std::string& identifierStorage() {
    static std::string identifier(ApplicationInfo::kDefaultIdentifier);
    return identifier;
}

}  // namespace

std::string_view ApplicationInfo::productName() {
    return "Lattix";
}

const std::string& ApplicationInfo::identifier() {
    return identifierStorage();
}

// References handed out earlier by identifier() show the new value, because the same string is
// assigned to.
void ApplicationInfo::SetIdentifier(std::string identifier) {
    identifierStorage() = std::move(identifier);
}

std::string_view ApplicationInfo::version() {
    return LATTIX_VERSION;
}

std::string_view ApplicationInfo::platformName() {
    return "Linux";
}

bool ApplicationInfo::isDesktop() {
    return platformName() == "Linux";
}

SystemLanguage ApplicationInfo::systemLanguage() {
    // The precedence the C library applies to message catalogues.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: with LC_ALL="" , LC_MESSAGES missing and
        // LANG="de_DE.UTF-8", LANG decides.
        if (value != nullptr && *value != '\0') return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

}  // namespace platform
