/*
 * Creates one Storage and binds both stores to it, so a save through either covers both.
 */
#include "engine/prefs/prefs_database.h"

#include "engine/prefs/prefs_storage.h"

namespace dw {

PrefsDatabase::PrefsDatabase(const std::filesystem::path& dataFolder, Log& log)
    : storage_(std::make_unique<prefs_detail::Storage>(dataFolder, log)), plain_(*storage_), scrambled_(*storage_) {}

// Defined here because unique_ptr needs the complete Storage type to delete it.
PrefsDatabase::~PrefsDatabase() = default;

Log& PrefsDatabase::log() const { return storage_->log(); }

const std::filesystem::path& PrefsDatabase::file() const { return storage_->file(); }

bool PrefsDatabase::persistent() const { return storage_->persistent(); }

}  // namespace dw
