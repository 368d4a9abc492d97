/*
 * Runs a forked worker against a real preferences file, kills it with SIGKILL and checks what is
 * left on disk. The worker sends a message through a pipe before and after every operation, so the
 * parent can replay on its own Listing what returned and knows which operation was cut off.
 * ReadStore rebuilds a Listing from the file, which must equal the replayed one, with or without
 * that last operation. The stored Listing then starts the next round, so the rounds build on one
 * store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "platform/engine/preferences/preferences_store.h"
#include "platform/engine/texture/png_codec.h"
#include "src/landing/projects/record/base64.h"
#include "src/landing/projects/project_service.h"
#include "tests/landing/projects/project_store_fixture.h"

// A process that adds, updates and deletes projects is killed at random moments; after each kill the store
// must hold exactly the drawings of the operations that returned, plus possibly the one under way, whole.
namespace Tabula::Landing {
namespace {

constexpr int StoreSize = 20;
constexpr int Rounds = 200;

using Clock = std::chrono::steady_clock;  // one clock for both processes

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// A drawing is told apart by the colour of its board: red and green carry its id, blue its version.
struct Drawing {
  int id;
  int version;
  bool operator==(const Drawing&) const = default;
};
using Listing = std::vector<Drawing>;

// Only the low 16 bits of the id and the low 8 of the version survive here. Id 300 gives red 44
// and green 1, from which ReadStore gets back 44 | 1 << 8 = 300.
Engine::Color32 ColorOf(Drawing drawing) {
  return Engine::Color32(static_cast<std::uint8_t>(drawing.id), static_cast<std::uint8_t>(drawing.id >> 8),
                         static_cast<std::uint8_t>(drawing.version), 255);
}
std::string NameOf(Drawing drawing) { return Testing::Numbered("d", drawing.id); }
std::shared_ptr<Engine::Texture2D> BoardOf(Drawing drawing) { return Testing::Board(6, 4, ColorOf(drawing)); }

enum class Operation { Add, Update, Delete };
// Indexed by the value of an Operation, so the order must be that of the enum.
constexpr const char* OperationNames[] = {"an add", "an update", "a delete"};

// Sent by the worker before it starts an operation (done false) and after it returned (done true).
struct Message {
  bool done;
  Operation operation;
  int index;
  Drawing drawing;  // added, or the new version of the updated one
  std::int64_t sentAt;
};

// The listing is taken by value, so a caller can keep its own and compare it with the result. A
// delete moves later drawings down by one index, as the store is expected to do with its records.
Listing Applied(Listing listing, const Message& message) {
  switch (message.operation) {
    case Operation::Add:
      listing.push_back(message.drawing);
      break;
    case Operation::Update:
      listing[message.index] = message.drawing;
      break;
    case Operation::Delete:
      listing.erase(listing.begin() + message.index);
      break;
  }
  return listing;
}

// Keeps the store within a few projects of StoreSize.
Message Choose(const Listing& listing, int& nextId, std::mt19937& random) {
  const int count = static_cast<int>(listing.size());
  auto operation = static_cast<Operation>(std::uniform_int_distribution<int>(0, 2)(random));
  // At 15 drawings or fewer the choice is always an add and at 25 or more a delete, so the count
  // below is never zero and index has a range to be drawn from.
  if (count <= StoreSize - 5) operation = Operation::Add;
  if (count >= StoreSize + 5) operation = Operation::Delete;
  if (operation == Operation::Add) return {false, operation, count, {nextId++, 0}, 0};
  const int index = std::uniform_int_distribution<int>(0, count - 1)(random);
  return {false, operation, index, {listing[index].id, (listing[index].version + 1) % 256}, 0};
}

void Perform(Services::ProjectService& service, const Message& message) {
  switch (message.operation) {
    case Operation::Add:
      service.Add(NameOf(message.drawing), BoardOf(message.drawing));
      break;
    case Operation::Update: {
      auto project = service.Get(message.index);
      project->SetBoardTexture(BoardOf(message.drawing));
      service.Update(*project);
      break;
    }
    case Operation::Delete:
      service.Delete(*service.Get(message.index));
      break;
  }
}

void Send(int pipe, Message message) {
  message.sentAt = Now();
  // _exit skips the exit handlers and buffers copied from the parent by fork, and an exit with any
  // code fails the parent's WIFSIGNALED check.
  if (write(pipe, &message, sizeof message) != sizeof message) _exit(2);
}

[[noreturn]] void WorkUntilKilled(const std::filesystem::path& dir, Listing listing, int nextId, unsigned seed,
                                  int pipe) {
  try {
    Engine::Log::SetStandardErrorEnabled(false);
    Engine::Preferences::Open(dir);
    Services::ProjectService service(std::make_shared<Infrastructure::PrefsProjectRepository>());
    std::mt19937 random(seed);
    for (;;) {
      Message message = Choose(listing, nextId, random);
      // Sent before the work starts, or a kill could leave a change in the store that the parent
      // never heard of. A kill after Perform returns but before the second Send counts as one
      // under way, which the parent allows for.
      Send(pipe, message);
      Perform(service, message);
      listing = Applied(std::move(listing), message);
      message.done = true;
      Send(pipe, message);
    }
  } catch (...) {
    _exit(1);
  }
}

// The colour of a stored image that is uniform and of the given size. Rounds reread mostly the same
// records, so each text is decoded once.
class ImageChecker {
 public:
  std::optional<Engine::Color32> UniformColorOf(const std::string& text, int width, int height) {
    // The text alone is the key, so a given text must be asked about with one size: 6 x 4 for
    // boards, 400 x 210 for thumbnails.
    auto known = checked.find(text);
    if (known == checked.end()) known = checked.emplace(text, Decode(text, width, height)).first;
    return known->second;
  }

 private:
  static std::optional<Engine::Color32> Decode(const std::string& text, int width, int height) {
    const Engine::PngImage image = Engine::PngCodec::Decode(Core::Base64::Decode(text));
    if (image.width != width || image.height != height || image.format != Engine::TextureFormat::RGB24) return {};
    const std::uint8_t* first = image.pixels.data();
    for (std::size_t i = 0; i < image.pixels.size(); i += 3)
      if (!std::equal(first, first + 3, image.pixels.data() + i)) return {};
    return Engine::Color32(first[0], first[1], first[2], 255);
  }

  std::map<std::string, std::optional<Engine::Color32>> checked;
};

// Checks the store's invariants and reads the drawings it holds, in index order.
Listing ReadStore(const std::filesystem::path& file, ImageChecker& images) {
  const Engine::PreferencesStore store(file);
  const int count = store.GetInt("projects/count");
  std::set<int> recordIndices;
  for (const auto& entry : store.Entries()) {
    const std::string_view key = entry.key;
    if (!key.starts_with("projects/project_")) continue;
    // 17 is the length of the prefix. With no digits after it the index stays -1, which the set
    // comparison below reports.
    const std::string_view digits = key.substr(17);
    int index = -1;
    EXPECT_EQ(std::from_chars(digits.data(), digits.data() + digits.size(), index).ptr, digits.data() + digits.size());
    recordIndices.insert(index);
  }
  std::set<int> expectedIndices;
  for (int i = 0; i < count; ++i) expectedIndices.insert(i);
  // Compares both ways: a record missing below the count and one left behind at or above it both
  // fail, such as a record 3 when the count is 3.
  EXPECT_EQ(recordIndices, expectedIndices) << "the count is " << count;

  Listing listing;
  std::set<int> ids;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(Testing::ProjectKey(i));
    const auto record = nlohmann::json::parse(store.GetString(Testing::ProjectKey(i)), nullptr, false);
    if (record.is_discarded()) {
      ADD_FAILURE() << "the record does not parse";
      continue;
    }
    EXPECT_EQ(record.value("projectIndex", -1), i);
    const auto board = images.UniformColorOf(record.value("boardStr", ""), 6, 4);
    const auto thumbnail = images.UniformColorOf(record.value("thumbnailStr", ""), 400, 210);
    if (!board || !thumbnail) {
      ADD_FAILURE() << "an image is not one drawing's";
      continue;
    }
    const Drawing drawing{board->r | board->g << 8, board->b};
    EXPECT_EQ(record.value("projectName", ""), NameOf(drawing)) << "name and board are of different drawings";
    EXPECT_EQ(*thumbnail, *board) << "board and thumbnail are of different versions";
    EXPECT_TRUE(ids.insert(drawing.id).second) << "drawing " << drawing.id << " appears twice";
    listing.push_back(drawing);
  }
  return listing;
}

// Kills come at a random moment of the worker's first operation, or a little after it, whatever the speed of
// the build: the window is half again the mean time that operations of that kind have taken so far.
class KillTimer {
 public:
  // Each kind starts with the mean add time as one sample, so count is never zero when DelayInto
  // divides by it.
  explicit KillTimer(std::int64_t addNanoseconds) {
    for (Mean& mean : means) mean = {addNanoseconds, 1};
  }
  void Took(Operation operation, std::int64_t nanoseconds) {
    Mean& mean = means[static_cast<int>(operation)];
    mean.total += nanoseconds;
    ++mean.count;
  }
  std::chrono::nanoseconds DelayInto(Operation operation, std::mt19937& random) const {
    const Mean& mean = means[static_cast<int>(operation)];
    // A total of 3000000 over 2 operations is a mean of 1500000 and a window of 2250000, so about
    // two thirds of the delays end inside an operation of mean length.
    const std::int64_t window = mean.total * 3 / (2 * mean.count);
    return std::chrono::nanoseconds(std::uniform_int_distribution<std::int64_t>(0, window)(random));
  }

 private:
  struct Mean {
    std::int64_t total;
    std::int64_t count;
  };
  std::array<Mean, 3> means;
};

TEST(ProjectsKillTest, AKilledWriterLeavesEveryDrawingWholeAndCountedOnce) {
  ScratchDir dir;
  const auto file = dir / Engine::Preferences::FileName;
  Listing listing;
  int nextId = 0;
  std::int64_t addsTook = 0;
  {
    Engine::LogCapture quiet;
    Engine::Preferences::Open(dir.Path());
    Services::ProjectService service(std::make_shared<Infrastructure::PrefsProjectRepository>());
    for (; nextId < StoreSize; ++nextId) {
      listing.push_back({nextId, 0});
      const std::int64_t start = Now();
      service.Add(NameOf(listing.back()), BoardOf(listing.back()));
      addsTook += Now() - start;
    }
    Engine::Preferences::Close();
  }

  const auto seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  ImageChecker images;
  KillTimer timer(addsTook / StoreSize);
  int killedDuring[3] = {};
  int completed = 0;
  // Stops at the first failure, because a later round would start from a store already known to be
  // damaged.
  for (int round = 0; round < Rounds && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const unsigned childSeed = random();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WorkUntilKilled(dir.Path(), listing, nextId, childSeed, fds[1]);
    }
    // While the parent held a write end of its own, the draining loop below would never see the
    // end of the pipe and would block.
    close(fds[1]);
    std::vector<Message> messages(1);
    // Blocks until the worker has opened the store and is about to start, so its start-up time is
    // not part of the delay.
    if (read(fds[0], messages.data(), sizeof(Message)) == sizeof(Message))
      std::this_thread::sleep_for(timer.DelayInto(messages[0].operation, random));
    else
      messages.clear();
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the worker stopped by itself with status " << status;
    for (Message message; read(fds[0], &message, sizeof message) == sizeof message;) messages.push_back(message);
    close(fds[0]);

    std::optional<Message> underWay;
    for (const Message& message : messages) {
      // An add cut off may have reached the store, so its id is used up as well: after a killed
      // add of 20 the next is 21.
      nextId = std::max(nextId, message.drawing.id + 1);
      if (!message.done) {
        underWay = message;
        continue;
      }
      listing = Applied(std::move(listing), message);
      timer.Took(message.operation, message.sentAt - underWay->sentAt);
      underWay.reset();
      ++completed;
    }

    const Listing stored = ReadStore(file, images);
    if (underWay) {
      ++killedDuring[static_cast<int>(underWay->operation)];
      EXPECT_TRUE(stored == listing || stored == Applied(listing, *underWay))
          << "the store is neither before nor after the operation under way";
    } else {
      EXPECT_TRUE(stored == listing);
    }
    // Only the store can tell whether the operation under way took effect, so the next worker
    // starts from what was read.
    listing = stored;
  }
  EXPECT_GT(completed, 0) << "no operation ever returned before the kill";
  // Without kills in all three kinds of operation the rounds above would have proved too little.
  for (int operation = 0; operation < 3; ++operation)
    EXPECT_GT(killedDuring[operation], 0) << "no kill came during " << OperationNames[operation];
}

}  // namespace
}  // namespace Tabula::Landing
