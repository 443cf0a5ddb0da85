// Alertmanager's webhook notifications as it sends them, and the pager
// texts made of them.
#include "AlertNotification.h"
#include "AlertText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A notification as Alertmanager 0.25 posts it: one firing alert with an
// annotation for the pager, one resolved alert without one.
const char* const kNotification = R"({
  "receiver": "pager-yamada",
  "status": "firing",
  "alerts": [
    {"status": "firing",
     "labels": {"alertname": "InstanceDown", "instance": "web01", "severity": "page"},
     "annotations": {"pager": "web01 DOWN", "summary": "web01 is down"},
     "startsAt": "2027-01-03T01:02:03.456Z", "endsAt": "0001-01-01T00:00:00Z",
     "generatorURL": "http://prometheus/graph", "fingerprint": "1a2b3c4d5e6f7a8b"},
    {"status": "resolved",
     "labels": {"alertname": "DiskFull", "instance": "db01"},
     "annotations": {},
     "startsAt": "2027-01-03T00:00:00Z", "endsAt": "2027-01-03T01:00:00Z",
     "generatorURL": "", "fingerprint": "ffff0000ffff0000"}
  ],
  "groupLabels": {"alertname": "InstanceDown"},
  "commonLabels": {}, "commonAnnotations": {},
  "externalURL": "http://alertmanager:9093",
  "version": "4",
  "groupKey": "{}:{alertname=\"InstanceDown\"}",
  "truncatedAlerts": 0
})";

TEST(AlertNotification, TakesAlertmanagersPayload)
{
    // Follows one notification from JSON to pager text, with a firing and a resolved alert in the
    // same body so that neither status can leak into the other.
    AlertNotification n;
    std::string error;
    ASSERT_TRUE(ParseAlertNotification(kNotification, n, error)) << error;
    EXPECT_EQ(n.receiver, "pager-yamada");
    // An ASSERT rather than an EXPECT, because the lines below index both alerts and must not run
    // on a shorter list.
    ASSERT_EQ(n.alerts.size(), 2u);
    EXPECT_FALSE(n.alerts[0].resolved);
    EXPECT_EQ(n.alerts[0].fingerprint, "1a2b3c4d5e6f7a8b");
    EXPECT_EQ(n.alerts[0].labels.at("instance"), "web01");
    EXPECT_TRUE(n.alerts[1].resolved);

    // Untouched templates show the built-in behaviour: the first alert has a "pager" annotation,
    // which becomes the whole text; the second has no annotations, so its text falls back to "OK "
    // and the alertname label.
    const AlertTemplates defaults;
    EXPECT_EQ(AlertText(n.alerts[0], defaults), "web01 DOWN");
    EXPECT_EQ(AlertText(n.alerts[1], defaults), "OK DiskFull");
}

TEST(AlertNotification, MakesAnIdentityWhenTheFingerprintIsMissing)
{
    // The two bodies carry the same labels in opposite order and with different statuses. The
    // made-up fingerprint must depend on neither, or a resolution could not be matched to its
    // firing.
    const char* const a = R"({"version":"4","alerts":[{"status":"firing","labels":{"b":"2","a":"1"}}]})";
    const char* const b = R"({"version":"4","alerts":[{"status":"resolved","labels":{"a":"1","b":"2"}}]})";
    AlertNotification na, nb;
    std::string error;
    ASSERT_TRUE(ParseAlertNotification(a, na, error)) << error;
    ASSERT_TRUE(ParseAlertNotification(b, nb, error)) << error;
    // Checked first, since two empty fingerprints would also compare equal below.
    EXPECT_FALSE(na.alerts[0].fingerprint.empty());
    EXPECT_EQ(na.alerts[0].fingerprint, nb.alerts[0].fingerprint);
}

TEST(AlertNotification, KeysTellFiringsAndResolutionsApart)
{
    // As Alertmanager sent them: the firing, its resolution, and the next
    // firing of the same alert.
    const char* const bodies[] = {
        R"({"version":"4","alerts":[{"status":"firing","fingerprint":"f72c4fed96f12461","startsAt":"2027-01-03T03:58:21.867366296Z"}]})",
        R"({"version":"4","alerts":[{"status":"resolved","fingerprint":"f72c4fed96f12461","startsAt":"2027-01-03T03:58:21.867366296Z"}]})",
        R"({"version":"4","alerts":[{"status":"firing","fingerprint":"f72c4fed96f12461","startsAt":"2027-01-03T04:10:00.000000001Z"}]})",
    };
    Alert alerts[3];
    for (int i = 0; i < 3; ++i) {
        AlertNotification n;
        std::string error;
        ASSERT_TRUE(ParseAlertNotification(bodies[i], n, error)) << error;
        // at() throws on an empty list, which fails the test instead of reading past the end.
        alerts[i] = n.alerts.at(0);
    }
    // These two share fingerprint and start time, so only the status can make their keys differ.
    EXPECT_NE(AlertPageKey(alerts[0]), AlertPageKey(alerts[1]));
    // Here fingerprint and status are the same and only startsAt differs: a new firing must not
    // look like a repeat of the old one.
    EXPECT_NE(AlertPageKey(alerts[2]), AlertPageKey(alerts[0]));
    EXPECT_TRUE(IsFiringKey(AlertPageKey(alerts[0])));
    EXPECT_FALSE(IsFiringKey(AlertPageKey(alerts[1])));
    // rfind with position 0 can match only at the very start, so a result of 0 means that the key
    // begins with the prefix. The prefix comes from the first alert alone, yet must fit all three
    // keys, which ties the later firing and the resolution to the same alert.
    for (const Alert& alert : alerts)
        EXPECT_EQ(AlertPageKey(alert).rfind(AlertKeyPrefix(alerts[0]), 0), 0u) << AlertPageKey(alert);
}

TEST(AlertNotification, RefusesWhatCannotBePaged)
{
    struct Row {
        const char* body;
        const char* reason;
    };
    // The rows go from the outside of the body inwards: the JSON itself, the top-level object, the
    // version, the alert list, then a single alert. Each body is acceptable up to the part its
    // reason names, so an earlier check cannot hide the one meant. Alerts are counted from 1 in
    // the reasons, so the first element is "alert 1".
    const Row rows[] = {
        {"", "not JSON"},
        {"{\"version\":\"4\",", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"alerts":[]})", "version 4"},
        {R"({"version":"3","alerts":[]})", "version 4"},
        {R"({"version":"4"})", "no list of alerts"},
        {R"({"version":"4","alerts":{}})", "no list of alerts"},
        {R"({"version":"4","alerts":[1]})", "alert 1 is not an object"},
        {R"({"version":"4","alerts":[{"labels":{"a":"1"}}]})", "alert 1 has no status"},
        {R"({"version":"4","alerts":[{"status":"pending","labels":{"a":"1"}}]})", "neither firing nor resolved"},
        {R"({"version":"4","alerts":[{"status":"firing"}]})", "neither a fingerprint nor labels"},
    };
    for (const Row& row : rows) {
        AlertNotification n;
        std::string error;
        EXPECT_FALSE(ParseAlertNotification(row.body, n, error)) << row.body;
        // Only a fragment of the reason is compared, which leaves the wording around it free to
        // change.
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.body << " gave: " << error;
    }
}

TEST(AlertText, ExpandsTemplates)
{
    Alert alert;
    // The name "pager" is both a label and an annotation, with different values, so the expanded
    // text tells which of them was used.
    alert.labels = {{"alertname", "HighLoad"}, {"instance", "web02"}, {"pager", "label"}};
    alert.annotations = {{"pager", "annotation"}, {"empty", ""}};
    struct Row {
        const char* tmpl;
        const char* text;
    };
    // The later rows cover the plain text around the names. Doubled braces stand for literal ones,
    // a brace that is never closed stays as it is, and spaces are trimmed at the ends and reduced
    // to one inside: "  web02   HighLoad " becomes "web02 HighLoad". A name without any value
    // leaves an empty text, not an error.
    const Row rows[] = {
        {"{instance} LOAD", "web02 LOAD"},
        {"{pager}", "annotation"},          // the annotation before the label
        {"{missing|instance}", "web02"},   // the first name that gives a text
        {"{empty|alertname}", "HighLoad"}, // an empty annotation gives way to the label
        {"{missing}", ""},
        {"{{x}} {instance}", "{x} web02"},
        {"  {instance}   {alertname} ", "web02 HighLoad"},
        {"open {brace", "open {brace"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExpandAlertTemplate(alert, row.tmpl), row.text) << row.tmpl;
}

} // namespace
