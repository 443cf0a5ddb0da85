// What every front end of the gateway (the SNPP server, an HTTP handler)
// does with a page before the queue, in one place and in one vocabulary:
// the recipients are resolved against the phone book, the text converted
// to the Shift-JIS that the pager takes and checked by the encoder for
// each recipient's carrier, and the pages submitted to the queue, many
// requests in one transaction (a group commit). Nothing here knows a
// protocol: a front end turns each result into its own reply.
#pragma once

#include "Recipients.h"

#include <cstdint>
#include <string>
#include <vector>

enum class IntakeStatus {
    Accepted,         // resolved, converted, checked, or on disk
    UnknownRecipient, // no such name, group or entry
    InvalidText,      // no UTF-8, a character with no half-width form, or empty
    TextTooLong,      // longer than the message the window holds
    CarrierRefused,   // the encoder refused the text for a carrier (its length, a character)
    Unavailable,      // the settings or the queue cannot be used now (unreadable, disk full, locked)
};

struct IntakeResult {
    IntakeStatus status = IntakeStatus::Accepted;
    std::string reason;            // UTF-8, when not accepted
    std::vector<std::int64_t> ids; // after a submit: the queued pages, one per recipient

    bool Accepted() const { return status == IntakeStatus::Accepted; }
    static IntakeResult Refused(IntakeStatus status, std::string reason) { return {status, std::move(reason), {}}; }
};

// The pages of one request: one message to each recipient.
struct PageRequest {
    std::vector<Recipient> recipients;
    std::string message; // Shift-JIS, as CheckText accepted it
    std::int64_t notBeforeMs = 0;
    std::string submitter; // who handed it in, for the queue and the log
    std::string key;       // the front end's key for its pages, or empty
};

class PageIntake {
public:
    virtual ~PageIntake() = default;

    // The recipients that pagerId names: a phone-book name (UTF-8), a
    // group, or an entry number (1 for the first).
    virtual IntakeResult Resolve(const std::string& pagerId, std::vector<Recipient>& recipients) = 0;
    // A client's UTF-8 text as the half-width Shift-JIS the encoder takes.
    virtual IntakeResult ConvertText(const std::string& utf8, std::string& sjis) = 0;
    // The encoder's check of the text for each recipient's carrier.
    virtual IntakeResult CheckText(const std::string& sjis, const std::vector<Recipient>& recipients) = 0;
    // Commits the pages of every request in one transaction: a result for
    // each, accepted (with the ids) only once its pages are on disk. Called
    // from one thread at a time, which need not be the caller of the
    // others.
    virtual std::vector<IntakeResult> SubmitAll(const std::vector<const PageRequest*>& requests) = 0;
};
