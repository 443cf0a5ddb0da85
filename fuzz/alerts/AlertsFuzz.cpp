// Any body parses or is refused with a reason; a parsed alert always has
// an identity, and its text expands under the default templates and under
// the body's own bytes taken as a template.
#include "AlertNotification.h"
#include "AlertText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    AlertNotification notification;
    std::string error;
    if (!ParseAlertNotification(body, notification, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const AlertTemplates defaults;
    for (const Alert& alert : notification.alerts) {
        if (alert.fingerprint.empty())
            std::abort();
        AlertText(alert, defaults);
        ExpandAlertTemplate(alert, body.substr(0, 256));
    }
    return 0;
}
