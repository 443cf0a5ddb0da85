// The gateway's settings: the settings file loaded once, and again only
// when it has changed, never for each page. PAGE, SEND and the worker's
// send all read the same loaded settings, which no one changes; a change
// that cannot be loaded keeps the last good settings, and the log says so.
#pragma once

#include "AtomicFile.h"
#include "ProfileFile.h"
#include "Settings.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// One reading of the settings file: the record with the phone book, and the
// file itself for the sections that the record does not hold ([Groups]).
class LoadedSettings {
public:
    // Reads the file at path; nullptr with the reason (UTF-8) in error.
    // stamp is the file's as it was read.
    static std::unique_ptr<LoadedSettings> Load(const std::string& path, FileStamp& stamp, std::string& error);

    // The record, for the encoder and the dialer; its accessors are not
    // const, but no one changes it after the load, so that threads may
    // read it at the same time.
    CSettings& Record() const { return m_record; }

    // The value of key in section, as GetPrivateProfileValue reads it.
    std::optional<std::string> Value(const char* section, const char* key) const;

private:
    LoadedSettings() = default;

    mutable CSettings m_record;
    std::unique_ptr<ProfileFile> m_file;
};

class SettingsWatch {
public:
    explicit SettingsWatch(std::string path) : m_path(std::move(path)) {}
    SettingsWatch(const SettingsWatch&) = delete;
    SettingsWatch& operator=(const SettingsWatch&) = delete;

    // The settings as the file holds them: loaded again when the file's
    // stamp (device, inode, size, modification and change times) differs
    // from that of the last load; when that load came so soon after a
    // change that a further one could have kept the stamp, once more at
    // the first use after that time has passed. A change that
    // cannot be loaded keeps the last good settings, with one log line; the
    // reason is in error and nullptr comes back while no load has ever
    // succeeded. Safe from any thread.
    std::shared_ptr<const LoadedSettings> Current(std::string& error);

    const std::string& Path() const { return m_path; }

private:
    const std::string m_path;
    std::mutex m_mutex;
    bool m_loaded = false;       // a load was tried; m_stamp is that of the file it read
    long long m_recheckAtNs = 0; // a load again from this time on (0: only on a new stamp)
    FileStamp m_stamp;
    std::string m_error;    // why the last load failed, empty after a good one
    std::shared_ptr<const LoadedSettings> m_good;
};
