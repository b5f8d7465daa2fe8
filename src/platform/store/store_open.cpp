// Opening a save store: what is at the path, whether it can be written, the lock that keeps a
// second program out, and keeping a damaged file aside. A good save is never swapped for an
// empty store: whatever cannot be opened for a reason other than damage is left as it is.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/core/quoted.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs_database.h"
#include "platform/store/set_aside.h"

namespace platform {

namespace {

// Reads the whole file; rows that do not fit are skipped with one warning.
bool load_values(PrefsDatabase& db, const std::string& name, PrefsDatabase::ValueMap& values,
                 PrefsOpenError& error) {
    std::vector<std::string> skipped;
    if (!db.load(values, skipped, error)) {
        error.reason = "reading it failed: " + error.reason;
        // A failed read may have filled part of the map. open() passes the same map again when it
        // starts a fresh file, so leftovers here would end up in the new store.
        values.clear();
        return false;
    }
    if (!skipped.empty()) {
        std::string list;
        // Names at most five keys to keep the warning short: with 7 skipped rows the count says 7
        // and the list shows five keys followed by an ellipsis.
        for (size_t i = 0; i < skipped.size() && i < 5; ++i)
            list += (i ? ", " : "") + in_quotes(skipped[i]);
        if (skipped.size() > 5) list += ", ...";
        Log::warning("save store " + name + ": ignored " + std::to_string(skipped.size()) +
                     " row(s) whose type is not int/float/text or whose value does not fit it (" +
                     list + ")");
    }
    return true;
}

// Null means that either opening or reading failed, with the reason in `error`. A database that
// opened but could not be read is dropped here, so the caller no longer holds it when it renames
// the file.
std::unique_ptr<PrefsDatabase> open_and_load(const std::filesystem::path& file, bool writable,
                                             PrefsDatabase::ValueMap& values,
                                             PrefsOpenError& error) {
    auto db =
        writable ? PrefsDatabase::open(file, error) : PrefsDatabase::open_read_only(file, error);
    if (db && !load_values(*db, file.string(), values, error)) db.reset();
    return db;
}

// Why the store at `file` cannot be written, or "" when it can (as far as access rights and
// read-only file systems tell before trying).
std::string unwritable_because(const std::filesystem::path& file, bool exists) {
    // A bare file name has no parent path, and an empty path would fail the access check, so the
    // current folder stands in for it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Creating files in a folder needs both write and search rights. This is asked even when the
    // save exists, because the lock file and SQLite's journal are made beside it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " is not writable: " + std::strerror(errno);
    if (exists && ::access(file.c_str(), R_OK | W_OK) != 0)
        return "the file is not writable: " + std::string(std::strerror(errno));
    return "";
}

// The lock is a file of its own rather than the save itself. set_aside does not move this suffix,
// so the lock stays in place while a damaged save is renamed and a fresh one is made.
std::filesystem::path lock_file_of(const std::filesystem::path& file) {
    auto lock = file;
    lock += "-lock";
    return lock;
}

}  // namespace

// Builds a store with no database behind it: it serves `values` from memory and carries `why` as
// the explanation for not saving.
std::unique_ptr<KeyValueStore> KeyValueStore::unwritable(const std::filesystem::path& path,
                                                         ValueMap values, const std::string& why) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(nullptr, path, false));
    store->values_ = std::move(values);
    store->unwritable_because_ = why;
    store->saving_problem_ = "Progress is not being saved: " + why;
    store->commit_failing_ = true;  // said once, when it opened
    return store;
}

// The order of the steps matters: the kind of file is checked first, then the lock is tried, and
// only then does SQLite touch the file. Read access and unwritable places branch off early, so the
// code that creates or renames a save runs only under the exclusive lock.
StoreOpening KeyValueStore::open(const std::filesystem::path& file, StoreAccess access) {
    const std::string name = file.string();
    auto refuse = [&](StoreRefusal refusal, const std::string& what) {
        return StoreOpening{nullptr, refusal, "save store " + name + " " + what};
    };
    auto opened = [](std::unique_ptr<KeyValueStore> store) {
        return StoreOpening{std::move(store), StoreRefusal::None, {}};
    };

    std::error_code ec;
    // Links are followed, so a link to a regular file is accepted and a dangling one counts as
    // missing. When the status cannot be read the type is none, which must be refused below and
    // not mistaken for a missing file.
    const auto type = std::filesystem::status(file, ec).type();
    const bool exists = type != std::filesystem::file_type::not_found;
    if (type == std::filesystem::file_type::none)
        return refuse(StoreRefusal::Unusable, "cannot be reached (" + ec.message() + ")");
    if (type == std::filesystem::file_type::directory)
        return refuse(StoreRefusal::Unusable, "is a folder, not a save file");
    if (exists && type != std::filesystem::file_type::regular)
        return refuse(StoreRefusal::Unusable, "is not a regular file");
    if (!exists && access == StoreAccess::Read)
        return refuse(StoreRefusal::Missing, "does not exist");

    ValueMap values;
    PrefsOpenError error;
    auto refuse_opening = [&](const PrefsOpenError& failed) {
        if (failed.in_use)
            return refuse(StoreRefusal::InUse,
                          "is in use by another program (" + failed.reason + ")");
        return refuse(StoreRefusal::Unusable,
                      (failed.damaged ? "is damaged (" : "cannot be opened (") + failed.reason +
                          "); it is left as it is");
    };

    // Held locally while opening, then moved into the returned store so that it lasts beyond this
    // call.
    FileLock lock;
    // The refusal when another program holds the lock, or when it cannot be taken and is
    // `needed`; nothing when the lock is ours (or, unneeded, cannot be had).
    auto lock_refusal = [&](bool exclusive, bool needed) -> std::optional<StoreOpening> {
        std::string why;
        const auto locked = lock.acquire(lock_file_of(file), exclusive, why);
        if (locked == FileLock::Outcome::Held)
            return refuse(StoreRefusal::InUse, "is in use by another program (" + why + ")");
        if (locked == FileLock::Outcome::Failed && needed)
            return refuse(StoreRefusal::Unusable, "cannot be locked (" + why + ")");
        return std::nullopt;
    };

    if (access == StoreAccess::Read) {
        // A reader asks for a non-exclusive lock but insists on getting it. The refusal is moved
        // out because StoreOpening owns a unique_ptr and cannot be copied.
        if (auto refused = lock_refusal(false, true)) return std::move(*refused);
        // The returned database is a temporary that is gone once this condition has been
        // evaluated; the store built next works from `values` alone.
        if (!open_and_load(file, false, values, error)) return refuse_opening(error);
        auto store = unwritable(file, std::move(values), "it is open for reading only");
        store->lock_ = std::move(lock);
        return opened(std::move(store));
    }

    // The folder has to exist before the steps below, since the access check looks at it and the
    // lock file is created in it.
    if (!exists && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            const std::string why = "cannot be created (folder " + file.parent_path().string() +
                                    ": " + ec.message() + ")";
            // Write access demands a store that saves, so it is refused. The remaining access mode
            // gets an empty store that works for this run only.
            if (access == StoreAccess::Write) return refuse(StoreRefusal::Unusable, why);
            Log::error("save store " + name + " " + why +
                       "; the game runs, but nothing of this run is saved");
            return opened(unwritable(file, {}, name + " " + why));
        }
    }

    if (std::string why = unwritable_because(file, exists); !why.empty()) {
        if (access == StoreAccess::Write)
            return refuse(StoreRefusal::Unusable, "cannot be written (" + why + ")");
        // The game still shows the progress it has; a store that never writes needs the lock
        // only to see that nobody else is writing.
        if (auto refused = lock_refusal(false, false)) return std::move(*refused);
        // A missing file skips the read and leaves `values` empty. A damaged file is refused here
        // and not set aside, because renaming it needs the write access that was just found
        // lacking.
        if (exists && !open_and_load(file, false, values, error)) return refuse_opening(error);
        Log::error("save store " + name + " cannot be written (" + why +
                   "); the game runs, but nothing of this run is saved");
        auto store = unwritable(file, std::move(values), name + " cannot be written (" + why + ")");
        store->lock_ = std::move(lock);
        return opened(std::move(store));
    }

    // From here on files may be created or renamed, so the lock must be exclusive and failing to
    // get it is final.
    if (auto refused = lock_refusal(true, true)) return std::move(*refused);

    // Empties `values` and `lock` into the new store, so it can run only once; both callers return
    // its result at once.
    auto adopt = [&](std::unique_ptr<PrefsDatabase> db) {
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(db), file, true));
        store->values_ = std::move(values);
        store->lock_ = std::move(lock);
        return opened(std::move(store));
    };
    if (auto db = open_and_load(file, true, values, error)) return adopt(std::move(db));
    // Only damage goes on to the renaming below. A file that is locked or could not be read may
    // hold a good save and stays where it is.
    if (!error.damaged) return refuse_opening(error);

    const std::string problem = "is damaged (" + error.reason + ")";
    auto kept = set_aside(file);
    if (!kept)
        return refuse(StoreRefusal::Unusable,
                      problem + " and could not be kept aside (" + kept.error() + ")");
    PrefsOpenError fresh_error;
    // The old name is free now, so this open creates a new file. `values` is empty at this point:
    // either nothing was read, or load_values cleared it.
    if (auto db = open_and_load(file, true, values, fresh_error)) {
        Log::error("save store " + name + " " + problem + "; kept it as " + kept->string() +
                   " and started a fresh one");
        return adopt(std::move(db));
    }
    // The damaged file has already been moved, so the message must give its new name for the
    // player to find it.
    return refuse(StoreRefusal::Unusable, problem + "; kept it as " + kept->string() +
                                              ", but a fresh one cannot be made (" +
                                              fresh_error.reason + ")");
}

}  // namespace platform
