// The preferences file as a whole: what survives between processes and kills, and what the game
// does when the file is damaged or cannot be used.

#include "engine/prefs/prefs_database.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/prefs/move_aside.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();

struct IntCase {
  const char* key;
  std::int32_t value;
};
struct StringCase {
  const char* key;
  std::string value;
};

// Both ends of the range are included, and none of the values equals the fallback 7 used when
// reading back.
const IntCase ints[] = {{"zero", 0}, {"negative", -42}, {"lowest", min}, {"highest", max}};
// The length 3 is passed explicitly for the last entry, since building the string from the literal
// alone would stop at the nul and keep just "a".
const StringCase strings[] = {{"empty", ""}, {"name", "Wren"}, {"utf8", "caf\xc3\xa9 \xe2\x9b\xb5"},
                               {"nul inside", std::string("a\0b", 3)}};

using PrefsDatabaseTest = PrefsTest;

// The child writes and destroys its database before it exits, so the parent can get the values
// from nowhere but the file.
TEST_F(PrefsDatabaseTest, SavedValuesReachTheNextProcess) {
  const int status = runInChild([&] {
    PrefsDatabase db(dataFolder(), log());
    for (const auto& c : ints) {
      db.plain().setInt(c.key, c.value);
      db.scrambled().setInt(c.key, c.value);
    }
    for (const auto& c : strings) db.plain().setString(c.key, c.value);
    // One save through the plain store has to cover the scrambled writes as well, as the reads
    // below show. Checking persistent() rules out a database that merely works in memory.
    return db.persistent() && db.plain().save();
  });
  ASSERT_TRUE(exitedCleanly(status));

  PrefsDatabase db(dataFolder(), log());
  for (const auto& c : ints) {
    SCOPED_TRACE(c.key);
    // With the fallback 7, a lost key shows up as 7. A fallback of 0 would let a lost "zero" pass
    // as stored.
    EXPECT_EQ(db.plain().getInt(c.key, 7), c.value);
    EXPECT_EQ(db.scrambled().getInt(c.key, 7), c.value);
  }
  for (const auto& c : strings) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(db.plain().getString(c.key, "fallback"), c.value);
  }
  EXPECT_EQ(db.scrambled().getInt("never written", 7), 7);
  EXPECT_TRUE(logLines().empty());
}

// The child ends without running a destructor, so whatever the parent finds was put on disk by
// save() itself. Keys are both overwritten and newly added after the save, to show that neither
// kind of late write leaks out.
TEST_F(PrefsDatabaseTest, KillRightAfterSaveKeepsSavedWritesAndLosesLaterOnes) {
  const int status = runInChild([&] {
    PrefsDatabase db(dataFolder(), log());
    db.plain().setInt("level", 12);
    db.plain().setString("skin", "teal");
    db.scrambled().setInt("coins", 3400);
    // Returning false here makes the child exit with 1, which the signal check in the parent then
    // reports as a failure.
    if (!db.plain().save()) return false;

    db.plain().setInt("level", 13);
    db.plain().setInt("unsaved", 1);
    db.scrambled().setInt("coins", 9999);
    db.scrambled().setInt("unsaved", 1);
    // SIGKILL cannot be caught or ignored, so no cleanup code gets a chance to write the later
    // values.
    std::raise(SIGKILL);
    return false;
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  PrefsDatabase db(dataFolder(), log());
  EXPECT_EQ(db.plain().getInt("level", -1), 12);
  EXPECT_EQ(db.plain().getString("skin", "none"), "teal");
  EXPECT_EQ(db.scrambled().getInt("coins", -1), 3400);
  EXPECT_FALSE(db.plain().hasKey("unsaved"));
  EXPECT_EQ(db.scrambled().getInt("unsaved", -1), -1);
}

// Three openings of one file: the first stores two keys, the second deletes, the third looks at
// the result. "gems" is left alone to show that a delete removes just its own key.
TEST_F(PrefsDatabaseTest, DeleteThenSaveRemovesTheKeyForTheNextProcess) {
  ASSERT_TRUE(exitedCleanly(runInChild([&] {
    PrefsDatabase db(dataFolder(), log());
    db.scrambled().setInt("coins", 50);
    db.scrambled().setInt("gems", 5);
    return db.plain().save();
  })));
  ASSERT_TRUE(exitedCleanly(runInChild([&] {
    PrefsDatabase db(dataFolder(), log());
    ScrambledPrefs& s = db.scrambled();
    // "coins" is already in the file while "fresh" exists just as an unsaved write, so the two
    // deletes cover both places a value can be in.
    s.deleteKey("coins");
    s.setInt("fresh", 1);
    s.deleteKey("fresh");  // written and deleted before any save
    // Reads must see the pending deletes before they are saved.
    const bool seenBeforeSave = s.getInt("coins", -1) == -1 && s.getInt("fresh", -1) == -1;
    return seenBeforeSave && db.plain().save();
  })));

  PrefsDatabase db(dataFolder(), log());
  EXPECT_EQ(db.scrambled().getInt("coins", -1), -1);
  EXPECT_EQ(db.scrambled().getInt("fresh", -1), -1);
  EXPECT_EQ(db.scrambled().getInt("gems", -1), 5);
}

// A save that fails must leave the pending writes readable and ready for another attempt. The
// final reopening proves that the second save wrote values set before the first one failed.
TEST_F(PrefsDatabaseTest, FailedSaveKeepsWritesForTheNextSave) {
  {
    // The database is opened before the lock is taken, so that the save meets the lock and the
    // opening does not. The enclosing block closes both connections before the file is opened
    // again.
    PrefsDatabase db(dataFolder(), log());
    RawDb other(prefsFile());
    // Another program holding the write lock makes the save fail the way a full disk would.
    other.exec("BEGIN EXCLUSIVE");

    db.plain().setInt("level", 4);
    db.scrambled().setInt("coins", 77);
    EXPECT_FALSE(db.plain().save());
    EXPECT_EQ(logged("saving to").size(), 1u);
    EXPECT_EQ(db.plain().getInt("level", -1), 4);
    EXPECT_EQ(db.scrambled().getInt("coins", -1), 77);

    // Ending the transaction releases the lock. Nothing is set again in between, so the next save
    // has just the kept writes to work with.
    other.exec("ROLLBACK");
    EXPECT_TRUE(db.plain().save());
  }
  PrefsDatabase db(dataFolder(), log());
  EXPECT_EQ(db.plain().getInt("level", -1), 4);
  EXPECT_EQ(db.scrambled().getInt("coins", -1), 77);
}

// --- a damaged file is moved aside ---------------------------------------------------------------

struct DamageCase {
  const char* name;
  // Leaves a damaged prefs.sqlite in the folder (the folder exists when called).
  void (*damage)(const fs::path& file);
};

// The moved-aside main files in a folder (companion -wal/-shm/-journal files left out).
std::vector<fs::path> movedFiles(const fs::path& folder) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // A companion moved along with the main file has the same prefix and differs by its suffix, so
    // counting it would make one move look like several.
    if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
        !name.ends_with("-journal"))
      moved.push_back(entry.path());
  }
  return moved;
}

// Fills a folder with a sound file and closes it on return, so callers can edit the bytes
// directly. The 200 values of 100 characters come to 20,000 bytes, which spreads the table over
// several 4096-byte pages. Other tests rely on "key1" and on "coins" being 12. The ASSERT leaves
// just this helper, not the calling test.
void writeValidFile(const fs::path& folder) {
  Log log;  // a sound file has nothing to say
  PrefsDatabase db(folder, log);
  for (int i = 0; i < 200; ++i) db.plain().setString("key" + std::to_string(i), std::string(100, 'x'));
  db.scrambled().setInt("coins", 12);
  ASSERT_TRUE(db.plain().save());
}

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase damageCases[] = {
    {"RandomBytes",
     [](const fs::path& file) {
       // The fixed seed gives the same bytes on each run, so a failure can be repeated.
       std::mt19937 random(7);
       Bytes bytes(10000);
       for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
       writeBytes(file, bytes);
     }},
    {"TruncatedValidFile",
     [](const fs::path& file) {
       writeValidFile(file.parent_path());
       Bytes bytes = readBytes(file);
       // The front half, with SQLite's file header, stays intact, while pages that the file still
       // refers to are gone.
       bytes.resize(bytes.size() / 2);
       writeBytes(file, bytes);
     }},
    {"KeyIndexScrambled",
     [](const fs::path& file) {
       // Reading every row still works here; only the integrity check sees the broken index.
       writeValidFile(file.parent_path());
       std::int64_t rootPage = 0;
       {
         RawDb raw(file);
         // SQLite gives this name to the index it creates by itself for the table's first UNIQUE
         // or PRIMARY KEY constraint. The query yields 0 if there is no such index.
         rootPage = raw.queryInteger("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_plain_1'");
       }
       // Page 1 holds the file header and the schema table, so an index root has to come later.
       // This also stops the case when the query found nothing, before the subtraction below could
       // wrap around.
       ASSERT_GT(rootPage, 1);
       Bytes bytes = readBytes(file);
       std::mt19937 random(11);
       const std::size_t pageSize = 4096;
       // SQLite numbers pages from 1, so page N starts at byte (N - 1) * 4096. For root page 3 the
       // loop overwrites bytes 8192 to 12287. The constant has to match the file's real page size,
       // or the bytes of some other page are hit.
       for (std::size_t i = 0; i < pageSize; ++i)
         bytes.at((static_cast<std::size_t>(rootPage) - 1) * pageSize + i) = static_cast<std::uint8_t>(random());
       writeBytes(file, bytes);
     }},
    {"SomeOtherSqliteFile",
     [](const fs::path& file) {
       // The file is perfectly valid SQLite, so this case depends on the database noticing that
       // the tables are not its own.
       RawDb(file).exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('wren', 3);");
     }},
    {"SecretRemoved",
     [](const fs::path& file) {
       writeValidFile(file.parent_path());
       // The tables stay in place and just the rows of meta go, among them the 'secret' row.
       RawDb(file).exec("DELETE FROM meta");
     }},
};

class DamagedFileTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

// Each kind of damage must lead to the same result: one log line, the old bytes kept under a new
// name, and an empty file that accepts saves. The second opening confirms that the replacement is
// itself sound.
TEST_P(DamagedFileTest, IsMovedAsideAndReplacedByAnEmptyWorkingFile) {
  fs::create_directories(dataFolder());
  GetParam().damage(prefsFile());
  // Taken before the database opens, as the reference for checking that the moved file is the
  // damaged one byte for byte.
  const Bytes damaged = readBytes(prefsFile());
  clearLog();

  {
    PrefsDatabase db(dataFolder(), log());
    ASSERT_EQ(logLines().size(), 1u);
    const std::string& line = logLines()[0];
    EXPECT_NE(line.find("damaged"), std::string::npos) << line;
    // The trailing space matters: the new name also starts with the original path but goes on with
    // ".corrupt-", so without the space that name alone would satisfy the check.
    EXPECT_NE(line.find(prefsFile().string() + " "), std::string::npos) << line;

    const std::vector<fs::path> moved = movedFiles(dataFolder());
    // An ASSERT, because the next lines index into the vector.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
    EXPECT_EQ(readBytes(moved[0]), damaged);

    EXPECT_TRUE(db.persistent());
    // "key1" and "coins" are written by writeValidFile, so for the cases built on it these reads
    // show that no old content was carried over.
    EXPECT_FALSE(db.plain().hasKey("key1"));
    EXPECT_EQ(db.scrambled().getInt("coins", -1), -1);
    db.plain().setInt("after", 1);
    db.scrambled().setInt("coins", 2);
    EXPECT_TRUE(db.plain().save());
  }
  // Drops the line about the move, so that the last check sees just what the second opening logs.
  clearLog();
  PrefsDatabase db(dataFolder(), log());
  EXPECT_EQ(db.plain().getInt("after", -1), 1);
  EXPECT_EQ(db.scrambled().getInt("coins", -1), 2);
  EXPECT_TRUE(logLines().empty());
}

// The case names become part of the test names, which is why they are made of letters alone:
// GoogleTest does not accept spaces or punctuation there.
INSTANTIATE_TEST_SUITE_P(Prefs, DamagedFileTest, ::testing::ValuesIn(damageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a sound file with a part that is not its own is kept -------------------------------------------

struct ForeignPartCase {
  const char* name;
  // Changes a sound file written by writeValidFile.
  void (*change)(const fs::path& file);
  const char* said;        // in the one line logged
  // 12 is the value from writeValidFile, still readable; -1 is the fallback passed by the test,
  // for a value that can no longer be read.
  std::int32_t coins;      // what the scrambled "coins" reads afterwards
};

void PrintTo(const ForeignPartCase& c, std::ostream* out) { *out << c.name; }

const ForeignPartCase foreignPartCases[] = {
    {"ForeignWalBeside",
     [](const fs::path& file) {
       // The committed log of an unrelated database, copied in while that database still has it open.
       const fs::path other = file.parent_path().parent_path() / "other.sqlite";
       RawDb raw(other);
       // Turning off automatic checkpoints keeps the rows in the log. The connection also has to
       // stay open until the copy is made, since SQLite normally folds in and deletes the log when
       // the last connection closes.
       raw.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
       raw.exec("CREATE TABLE scores(player TEXT, points INTEGER);");
       for (int i = 0; i < 50; ++i) raw.exec("INSERT INTO scores VALUES('wren', " + std::to_string(i) + ");");
       fs::copy_file(other.string() + "-wal", file.string() + "-wal");
     },
     "moved the log", 12},
    {"SecretChanged",
     [](const fs::path& file) { RawDb(file).exec("UPDATE meta SET value = randomblob(32) WHERE name = 'secret'"); },
     "none of the 1 scrambled values", -1},
};

class ForeignPartTest : public PrefsTest, public ::testing::WithParamInterface<ForeignPartCase> {};

// Unlike a damaged file, a file with one foreign part stays where it is. The plain values survive
// in both cases, while what "coins" reads depends on whether the secret still fits. One line tells
// of the problem, and after a new save it is not told again.
TEST_P(ForeignPartTest, KeepsTheFileAndSaysSoOnce) {
  fs::create_directories(dataFolder());
  writeValidFile(dataFolder());
  GetParam().change(prefsFile());
  clearLog();

  {
    PrefsDatabase db(dataFolder(), log());
    // The message is built when the check fails, possibly because nothing was logged, so the empty
    // case is handled before indexing.
    ASSERT_EQ(logLines().size(), 1u) << (logLines().empty() ? "" : logLines()[0]);
    EXPECT_NE(logLines()[0].find(GetParam().said), std::string::npos) << logLines()[0];
    EXPECT_TRUE(movedFiles(dataFolder()).empty());
    EXPECT_TRUE(db.persistent());
    EXPECT_EQ(db.plain().getString("key1", "lost"), std::string(100, 'x'));
    EXPECT_EQ(db.scrambled().getInt("coins", -1), GetParam().coins);
    EXPECT_EQ(logLines().size(), 1u) << "reading says nothing more";
    // Writing "coins" anew has to work even where the old value was unreadable; the reopening
    // below expects 30 in both cases.
    db.scrambled().setInt("coins", 30);
    EXPECT_TRUE(db.plain().save());
  }
  clearLog();
  PrefsDatabase db(dataFolder(), log());
  EXPECT_EQ(db.scrambled().getInt("coins", -1), 30);
  EXPECT_EQ(db.plain().getString("key1", "lost"), std::string(100, 'x'));
  EXPECT_TRUE(logLines().empty()) << logLines()[0];
}

INSTANTIATE_TEST_SUITE_P(Prefs, ForeignPartTest, ::testing::ValuesIn(foreignPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls moveAside directly with small text files, since it works on names and does not need a real
// database. The first move is checked again after the second, to show that it was left untouched.
TEST_F(PrefsDatabaseTest, MovingAsideTakesCompanionsAlongAndNeverOverwritesAnEarlierMove) {
  fs::create_directories(dataFolder());
  auto put = [&](const std::string& suffix, const std::string& text) {
    writeBytes(prefsFile().string() + suffix, Bytes(text.begin(), text.end()));
  };
  auto text = [](const fs::path& file) {
    const Bytes bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
  };

  put("", "first");
  put("-wal", "first log");  // left next to a fresh file, this log would be replayed into it
  std::error_code error;
  const fs::path first = prefs_detail::moveAside(prefsFile(), error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_FALSE(fs::exists(prefsFile()));
  EXPECT_FALSE(fs::exists(prefsFile().string() + "-wal"));
  EXPECT_EQ(text(first), "first");
  EXPECT_EQ(text(first.string() + "-wal"), "first log");

  // Same second, most of the time: the case where a time stamp alone would collide.
  put("", "second");
  // No new log was put beside the second file, so a move without companions must succeed too.
  const fs::path second = prefs_detail::moveAside(prefsFile(), error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_NE(second, first);
  EXPECT_EQ(text(second), "second");
  EXPECT_EQ(text(first), "first");
  EXPECT_EQ(text(first.string() + "-wal"), "first log");
}

// --- no usable file at all -------------------------------------------------------------------------

struct UnusableCase {
  const char* name;
  // Returns the data folder to open, after arranging for it to be unusable.
  fs::path (*arrange)(const fs::path& root);
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

// One case blocks the folder by putting a regular file where its parent should be; the other lets
// the folder exist but puts a directory in the place of the file.
const UnusableCase unusableCases[] = {
    {"FolderCannotBeCreated",
     [](const fs::path& root) {
       writeBytes(root / "plain-file", Bytes{1});
       return root / "plain-file" / "data";
     }},
    {"FileIsAFolder",
     [](const fs::path& root) {
       fs::create_directories(root / "data" / "prefs.sqlite");
       return root / "data";
     }},
};

class UnusableStorageTest : public PrefsTest, public ::testing::WithParamInterface<UnusableCase> {};

// Without a usable file the stores must still behave as stores for as long as the object lives.
// Opening reports the problem in one line, and save() keeps returning false rather than pretending
// that something was written.
TEST_P(UnusableStorageTest, StoresWorkInMemoryAndSavesFail) {
  const fs::path folder = GetParam().arrange(root());
  PrefsDatabase db(folder, log());
  EXPECT_EQ(logLines().size(), 1u);
  EXPECT_FALSE(db.persistent());

  db.plain().setString("name", "Wren");
  db.scrambled().setInt("coins", 5);
  EXPECT_EQ(db.plain().getString("name"), "Wren");
  EXPECT_EQ(db.scrambled().getInt("coins", -1), 5);

  // The line from opening is dropped first, so the count below belongs to the two saves.
  clearLog();
  EXPECT_FALSE(db.plain().save());
  EXPECT_FALSE(db.plain().save());
  EXPECT_EQ(logged("cannot save").size(), 1u) << "a run of failed saves is told once";
  EXPECT_EQ(db.plain().getString("name"), "Wren");
}

INSTANTIATE_TEST_SUITE_P(Prefs, UnusableStorageTest, ::testing::ValuesIn(unusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a folder that cannot be written --------------------------------------------------------------

// Run in a forked child, which may drop root's rights for good: root ignores a folder's permissions.
struct UnwritableCase {
  const char* name;
  // Makes the data folder, holding a sound file, unwritable for this process; false when it cannot.
  bool (*lock)(const fs::path& folder);
  // Makes it writable again.
  bool (*unlock)(const fs::path& folder);
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

constexpr uid_t nobody = 65534;

// The folder and its file become nobody's and the child becomes nobody, when it runs as root.
bool becomeOwnerOf(const fs::path& folder) {
  // Without root's rights the permission bits already apply to this process, so nothing has to
  // change.
  if (geteuid() != 0) return true;
  std::error_code ec;
  // mkdtemp creates the test's root folder with access for its owner alone. Once the child is no
  // longer root it could not pass through it, so the mode becomes 0711: others may enter but not
  // list.
  fs::permissions(folder.parent_path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec,
                  fs::perm_options::replace, ec);
  for (const auto& entry : fs::directory_iterator(folder))
    if (chown(entry.path().c_str(), nobody, nobody) != 0) return false;
  // The order is forced: changing groups needs root's rights, which setuid gives away for good, so
  // it comes last. The && chain stops at the first failure, and the caller then gives up on the
  // case.
  return chown(folder.c_str(), nobody, nobody) == 0 && setgroups(0, nullptr) == 0 && setgid(nobody) == 0 &&
         setuid(nobody) == 0;
}

// Touches just the owner's write bit and leaves the others as they were. Without it no file can be
// created in the folder, which includes the companions SQLite wants beside the database.
bool setFolderWritable(const fs::path& folder, bool writable) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove, ec);
  return !ec;
}

// The file size limit holds for root too: past it a write fails as on a full disk (the signal it would
// raise is ignored so the write returns its error).
bool setRoomLeft(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  // Just the soft limit changes. A process may raise that again up to its hard limit, which is
  // what lets unlock restore the room later.
  limit.rlim_cur = bytes;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

const UnwritableCase unwritableCases[] = {
    {"ReadOnlyFolder",
     [](const fs::path& folder) { return becomeOwnerOf(folder) && setFolderWritable(folder, false); },
     [](const fs::path& folder) { return setFolderWritable(folder, true); }},
    {"ReadOnlyFolderAndFile",
     [](const fs::path& folder) {
       std::error_code ec;
       // Done before the ownership changes hands. The child ends up owning the file and can
       // therefore set the bit again in unlock.
       fs::permissions(folder / "prefs.sqlite", fs::perms::owner_write, fs::perm_options::remove, ec);
       return !ec && becomeOwnerOf(folder) && setFolderWritable(folder, false);
     },
     [](const fs::path& folder) {
       std::error_code ec;
       fs::permissions(folder / "prefs.sqlite", fs::perms::owner_write, fs::perm_options::add, ec);
       return !ec && setFolderWritable(folder, true);
     }},
    // Less room than the 32 KiB index beside the log needs.
    {"DiskAlmostFull", [](const fs::path&) { return setRoomLeft(16 * 1024); },
     [](const fs::path&) { return setRoomLeft(RLIM_INFINITY); }},
};

class UnwritableFolderTest : public PrefsTest, public ::testing::WithParamInterface<UnwritableCase> {};

// A sound file is written first, while that is still possible, and the rest runs in a child. There
// the values must be readable despite the lock, two failed saves must log one line, and the writes
// must go out once the lock is lifted.
TEST_P(UnwritableFolderTest, SavedValuesAreReadAndFailedSavesKeepTheWritesAndSaySoOnce) {
  writeValidFile(dataFolder());
  const int status = runInChild([&] {
    // Called in the child because giving up root or limiting file sizes changes the whole process;
    // in the parent it would affect the tests that follow.
    if (!GetParam().lock(dataFolder())) {
      ADD_FAILURE() << "cannot make the folder unwritable";
      return false;
    }
    clearLog();
    {
      PrefsDatabase db(dataFolder(), log());
      EXPECT_EQ(logLines().size(), 1u);
      EXPECT_EQ(db.plain().getString("key1", "lost"), std::string(100, 'x'));
      EXPECT_EQ(db.scrambled().getInt("coins", -1), 12);

      db.scrambled().setInt("coins", 13);
      db.plain().setInt("level", 4);
      // Forgets the line logged on opening, so that the count after both saves covers the saves
      // alone.
      clearLog();
      EXPECT_FALSE(db.plain().save());
      EXPECT_FALSE(db.plain().save());
      EXPECT_EQ(logLines().size(), 1u) << "said once";
      EXPECT_EQ(db.scrambled().getInt("coins", -1), 13);
      EXPECT_EQ(db.plain().getString("key1", "lost"), std::string(100, 'x'));

      // Room again: the kept writes go out with the next save.
      EXPECT_TRUE(GetParam().unlock(dataFolder()));
      // A fresh write joins the kept ones, so the save has to carry old and new together.
      db.plain().setInt("later", 1);
      EXPECT_TRUE(db.plain().save());
    }
    PrefsDatabase db(dataFolder(), log());
    EXPECT_EQ(db.scrambled().getInt("coins", -1), 13);
    EXPECT_EQ(db.plain().getInt("level", -1), 4);
    EXPECT_EQ(db.plain().getInt("later", -1), 1);
    EXPECT_EQ(db.plain().getString("key1", "lost"), std::string(100, 'x'));
    // Failed expectations are recorded in the child's own memory, which the parent cannot see.
    // They have to be turned into the exit status to count.
    return !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(exitedCleanly(status));
}

INSTANTIATE_TEST_SUITE_P(Prefs, UnwritableFolderTest, ::testing::ValuesIn(unwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
