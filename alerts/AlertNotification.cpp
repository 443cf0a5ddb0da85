/*
 * Turns the JSON of an alert webhook into an AlertNotification, and makes and recognises the text
 * keys by which pages are told apart. Parsing checks the envelope first and then each alert in
 * order, and stops at the first fault, so after false the notification may hold the alerts read
 * before it. The key functions build on the fingerprint and startsAt that parsing filled in.
 */
#include "AlertNotification.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A JSON object of strings into map; a member that is no string is left out.
void ReadStrings(const json& object, std::map<std::string, std::string>& map)
{
    if (!object.is_object())
        return;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string())
            map[key] = value.get<std::string>();
    }
}

// The map iterates in name order, so equal labels give equal text in whatever order the JSON
// listed them: b=2 and a=1 become "labels", "a=1" and "b=2", joined by newlines.
std::string FingerprintOfLabels(const std::map<std::string, std::string>& labels)
{
    std::string key = "labels";
    for (const auto& [name, value] : labels) {
        key += '\n';
        key += name;
        key += '=';
        key += value;
    }
    return key;
}

bool Fail(std::string& error, std::string reason)
{
    error = std::move(reason);
    return false;
}

} // namespace

bool ParseAlertNotification(std::string_view body, AlertNotification& notification, std::string& error)
{
    // An object used for an earlier call must not carry its alerts into this one.
    notification = AlertNotification{};
    // The last argument turns exceptions off: malformed input comes back as a discarded value,
    // tested next.
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded())
        return Fail(error, "the body is not JSON");
    if (!doc.is_object())
        return Fail(error, "the body is not a JSON object");
    const auto version = doc.find("version");
    // Only the string "4" passes; the number 4 is refused.
    if (version == doc.end() || !version->is_string() || version->get<std::string>() != "4")
        return Fail(error, "the notification is not of Alertmanager's webhook version 4");
    if (auto it = doc.find("receiver"); it != doc.end() && it->is_string())
        notification.receiver = it->get<std::string>();
    if (auto it = doc.find("groupKey"); it != doc.end() && it->is_string())
        notification.groupKey = it->get<std::string>();
    const auto alerts = doc.find("alerts");
    if (alerts == doc.end() || !alerts->is_array())
        return Fail(error, "the notification has no list of alerts");
    // An oversized list is refused whole before any alert is read, never cut short.
    if (alerts->size() > ALERTS_MAX)
        return Fail(error, "the notification holds more than " + std::to_string(ALERTS_MAX) + " alerts");
    for (std::size_t i = 0; i < alerts->size(); ++i) {
        const json& item = (*alerts)[i];
        const std::string where = "alert " + std::to_string(i + 1);
        if (!item.is_object())
            return Fail(error, where + " is not an object");
        Alert alert;
        const auto status = item.find("status");
        if (status == item.end() || !status->is_string())
            return Fail(error, where + " has no status");
        if (*status == "resolved")
            alert.resolved = true;
        else if (*status != "firing")
            return Fail(error, where + " has the status " + status->dump() + ", neither firing nor resolved");
        if (auto it = item.find("labels"); it != item.end())
            ReadStrings(*it, alert.labels);
        if (auto it = item.find("annotations"); it != item.end())
            ReadStrings(*it, alert.annotations);
        if (auto it = item.find("startsAt"); it != item.end() && it->is_string())
            alert.startsAt = it->get<std::string>();
        // An empty fingerprint counts as missing. The labels must be read by now, since they are
        // the substitute.
        if (auto it = item.find("fingerprint"); it != item.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            alert.fingerprint = it->get<std::string>();
        else if (!alert.labels.empty())
            alert.fingerprint = FingerprintOfLabels(alert.labels);
        else
            return Fail(error, where + " has neither a fingerprint nor labels");
        notification.alerts.push_back(std::move(alert));
    }
    return true;
}

namespace {
const std::string kFiring = " firing";
} // namespace

std::string AlertKeyPrefix(const Alert& alert)
{
    // The closing space keeps the prefix for fingerprint "ab" from also matching the keys of
    // "abc".
    return "alert " + alert.fingerprint + " ";
}

std::string AlertPageKey(const Alert& alert)
{
    return AlertKeyPrefix(alert) + alert.startsAt + (alert.resolved ? " resolved" : kFiring);
}

bool IsFiringKey(const std::string& key)
{
    // The size test comes first: for a shorter key the subtraction would wrap round and compare
    // would throw.
    return key.size() >= kFiring.size() && key.compare(key.size() - kFiring.size(), kFiring.size(), kFiring) == 0;
}
