#include "platform/engine/preferences/sqlite_reader_pool.h"

namespace Engine {

SqliteReaderPool::SqliteReaderPool(std::filesystem::path file, SqliteDatabase::Mode mode,
                                   int busyTimeoutMilliseconds)
    : file_(std::move(file)), mode_(mode), busyTimeoutMilliseconds_(busyTimeoutMilliseconds) {}

// Under openMutex_, one at a time.
std::unique_ptr<SqliteReader> SqliteReaderPool::Open() {
  auto reader = std::make_unique<SqliteReader>(file_, mode_);
  reader->connection.SetBusyTimeout(busyTimeoutMilliseconds_);
  // A reader passes each page once, into the value it reads: caching pages would only hold memory.
  reader->connection.Execute("PRAGMA cache_size = -256");
  const std::lock_guard lock(mutex_);
  ++opened_;
  return reader;
}

void SqliteReaderPool::Prepare(std::size_t count) {
  const std::lock_guard opening(openMutex_);
  while (true) {
    {
      const std::lock_guard lock(mutex_);
      if (opened_ >= count) return;
    }
    Give(Open());
  }
}

std::unique_ptr<SqliteReader> SqliteReaderPool::Take() {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto reader = std::move(idle_.back());
      idle_.pop_back();
      return reader;
    }
  }
  // One at a time, for the same reason as in Prepare.
  const std::lock_guard opening(openMutex_);
  return Open();
}

void SqliteReaderPool::Give(std::unique_ptr<SqliteReader> reader) {
  if (!reader) return;
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(reader));
}

}  // namespace Engine
