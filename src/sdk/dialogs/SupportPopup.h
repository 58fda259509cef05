#pragma once
// A subject and a message, sent as a mail through the system's mail handler with a block of
// device details appended. The layout binds send to Send(); both fields are cleared whenever the
// dialog opens.
#include <string>

#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace Quillon::Sdk {

class SupportPopup : public Common::Popup {
  public:
    static constexpr const char* kNewLine = "\r\n";

    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::InputField> subject;
    platform::Ref<platform::UI::InputField> content;
    platform::Ref<platform::UI::Button> sendButton;
    platform::Ref<platform::UI::Button> cancelButton;

    // Sends when the subject or the message holds text.
    void Send();
    // Needs a downloaded configuration whose support address is a mail address (MailAddress);
    // otherwise no mail is composed.
    void SendSupportEmail(const std::string& subjectText, const std::string& contentText);

    // The mail address for that recipient (a valid one, percent-encoded), subject and message.
    static std::string ComposeMailUrl(const std::string& recipient, const std::string& subjectText,
                                      const std::string& contentText);
    // The message followed by the device details.
    static std::string MailBody(const std::string& contentText);
    static std::string GetNewLine(int count, const std::string& newLine);
    // Percent-encoding as a web form does (UTF-8), with spaces as "%20" rather than "+".
    static std::string EscapeURL(const std::string& url);

    void OnEnable() override;
};

}  // namespace Quillon::Sdk
