/*
 * Turns a subject and a message into a mailto address and hands it to the system's URL opener.
 * Send takes the text from the two input fields, SendSupportEmail checks the configured recipient,
 * and ComposeMailUrl joins the encoded parts around the body from MailBody. SendSupportEmail can
 * also be called directly with ready text, in which case the fields play no part.
 */
#include "sdk/dialogs/SupportPopup.h"

#include <vector>

#include "platform/engine/Screen.h"
#include "platform/services/ApplicationInfo.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Log.h"
#include "platform/services/SystemLanguage.h"
#include "platform/services/UrlOpener.h"
#include "sdk/dialogs/MailAddress.h"
#include "sdk/manager/SdkManager.h"

namespace Quillon::Sdk {
namespace {

constexpr const char* kBadAddress =
    "[SupportPopup] The configured support address is not a mail address; no support mail is "
    "sent to: ";

// Our own engine carries the application's version.
constexpr const char* kEngineName = "Lattix Engine";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Works byte by byte, so a UTF-8 character of several bytes becomes several escapes: "é" (C3 A9)
// gives "%C3%A9".
std::string FormEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // In the worst case each byte grows to three characters, so the appends below never need to
    // reallocate.
    out.reserve(text.size() * 3);
    // The unsigned type matters: where char is signed, a byte of 0x80 or more would make c >> 4 a
    // negative index.
    for (const unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

void SupportPopup::OnEnable() {
    if (subject) subject->SetText("");
    if (content) content->SetText("");
}

void SupportPopup::Send() {
    const std::string subjectText = subject ? subject->text() : std::string();
    const std::string contentText = content ? content->text() : std::string();
    // An input field missing from the layout counts as empty here.
    if (subjectText.empty() && contentText.empty()) return;
    SendSupportEmail(subjectText, contentText);
}

void SupportPopup::SendSupportEmail(const std::string& subjectText,
                                    const std::string& contentText) {
    SdkManager* manager = SdkManager::Instance();
    const SdkConfig* config = manager ? manager->config() : nullptr;
    // Covers a missing manager as well as a manager without a configuration, since both leave
    // config null.
    if (config == nullptr) {
        platform::Log::Warning(
            "[SupportPopup] No sdk config yet: the support mail has no recipient");
        return;
    }
    // Checked before composing, because ComposeMailUrl encodes the recipient without validating
    // it.
    if (!MailAddress::IsValid(config->supportEmail)) {
        platform::Log::Warning(std::string(kBadAddress) + config->supportEmail);
        return;
    }
    platform::UrlOpener::Open(ComposeMailUrl(config->supportEmail, subjectText, contentText));
}

std::string SupportPopup::ComposeMailUrl(const std::string& recipient,
                                         const std::string& subjectText,
                                         const std::string& contentText) {
    return "mailto:" + MailAddress::Encode(recipient) + "?subject=" + EscapeURL(subjectText) +
           "&body=" + EscapeURL(MailBody(contentText));
}

std::string SupportPopup::MailBody(const std::string& contentText) {
    const std::vector<std::string> details = {
        "App Name: " + std::string(platform::ApplicationInfo::productName()),
        "App Identifier: " + platform::ApplicationInfo::identifier(),
        "APP Version: " + std::string(platform::ApplicationInfo::version()),
        "Language: " +
            std::string(platform::SystemLanguageName(platform::ApplicationInfo::systemLanguage())),
        std::string(kEngineName) + " Version: " + std::string(platform::ApplicationInfo::version()),
        "Platform: " + std::string(platform::ApplicationInfo::platformName()),
        "Device Model: " + platform::DeviceInfo::deviceModel(),
        "System Version: " + platform::DeviceInfo::operatingSystem(),
        "System Memory: " + std::to_string(platform::DeviceInfo::systemMemorySize()),
        "Graphics Device: " + platform::DeviceInfo::graphicsDeviceName(),
        "Graphics Memory: " + std::to_string(platform::DeviceInfo::graphicsMemorySize()),
        "Screen: " + std::to_string(platform::Screen::width()) + "X" +
            std::to_string(platform::Screen::height()),
    };
    // An empty message still gets the notice and the details; the body then starts with the three
    // line breaks.
    std::string body = contentText + GetNewLine(3, kNewLine) +
                       "*** Please don't delete the important info below! ***" +
                       GetNewLine(2, kNewLine);
    for (size_t i = 0; i < details.size(); ++i) {
        body += details[i];
        // Breaks go between the detail lines only, so the body does not end in one.
        if (i + 1 < details.size()) body += kNewLine;
    }
    return body;
}

std::string SupportPopup::GetNewLine(int count, const std::string& newLine) {
    std::string out;
    for (int i = 0; i < count; ++i) out += newLine;
    return out;
}

// A plus typed by the user is already "%2B" after FormEncode, so each "+" still found stands for a
// space: "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string SupportPopup::EscapeURL(const std::string& url) {
    std::string encoded = FormEncode(url);
    std::string out;
    out.reserve(encoded.size());
    for (const char c : encoded) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Quillon::Sdk
