// What a Prometheus Alertmanager webhook notification (payload version 4)
// asks to page: its alerts, each with its status, fingerprint, labels and
// annotations. Only the fields a page needs are kept.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The largest number of alerts taken from one notification; Alertmanager
// sends at most max_alerts of a group, and a larger count is refused.
inline constexpr std::size_t ALERTS_MAX = 10000;

struct Alert {
    bool resolved = false;
    // The alert's identity: Alertmanager's fingerprint, or, when a sender
    // leaves it out, one made from the sorted labels.
    std::string fingerprint;
    // When this firing began, as Alertmanager gives it: a firing and its
    // resolution share it, the next firing of the same alert has another.
    std::string startsAt;
    std::map<std::string, std::string> labels;      // UTF-8
    std::map<std::string, std::string> annotations; // UTF-8
};

struct AlertNotification {
    std::string receiver;
    std::string groupKey;
    std::vector<Alert> alerts;
};

// Parses body, the JSON of a notification. False with a one-line reason
// when it is not JSON, not version 4, or lacks what a page needs.
bool ParseAlertNotification(std::string_view body, AlertNotification& notification, std::string& error);

// What the keys of every page of alert begin with, whatever its firing.
std::string AlertKeyPrefix(const Alert& alert);
// The key that one page of alert is known by: the same for every
// notification that repeats this firing (or this resolution) of the alert,
// however Alertmanager groups it.
std::string AlertPageKey(const Alert& alert);
// True when key is that of a firing page.
bool IsFiringKey(const std::string& key);
