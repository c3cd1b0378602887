// The scrambled store: nothing readable in the file, and edited values never read as numbers.

#include "engine/prefs/scrambled_prefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/prefs/prefs_database.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

using ScrambledPrefsTest = PrefsTest;

Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Lays out a value as x86 and most ARM systems hold it in memory: 735913288 is 0x2BDD2548 and
// becomes 48 25 DD 2B. Converting to unsigned first gives negative numbers their two's complement
// bits.
Bytes littleEndian(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

// Everything SQLite keeps for the file: the file itself and its -wal, -shm or -journal.
Bytes allFileBytes(const fs::path& folder) {
  Bytes all;
  // Saved rows may still sit in the log and not in the main file, so searching the main file alone
  // could miss them.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const Bytes bytes = readBytes(entry.path());
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return all;
}

TEST_F(ScrambledPrefsTest, FileNeverHoldsKeyNamesOrValuesInTheClear) {
  struct Secret {
    const char* key;
    std::int32_t value;
  };
  // Long, unusual names and numbers keep chance matches out of the search; the four bytes of a
  // small number such as 5 could turn up anywhere in a database file.
  const Secret secrets[] = {{"coins_banked_q7", 735913288}, {"gems_found_x3", -1234567891}};
  // The plain store's entry must be found, or the scan proves nothing.
  const std::string plainKey = "visible_plain_key", plainValue = "visible-plain-value";

  // Looks for each secret in three forms: its key name, its value as decimal text and its value as
  // four raw bytes. It runs with the database open and again after closing, since closing can move
  // data between the files.
  auto expectNothingReadable = [&](const char* when) {
    SCOPED_TRACE(when);
    const Bytes bytes = allFileBytes(dataFolder());
    ASSERT_TRUE(contains(bytes, textBytes(plainKey)));
    ASSERT_TRUE(contains(bytes, textBytes(plainValue)));
    for (const Secret& s : secrets) {
      SCOPED_TRACE(s.key);
      EXPECT_FALSE(contains(bytes, textBytes(s.key)));
      EXPECT_FALSE(contains(bytes, textBytes(std::to_string(s.value))));
      EXPECT_FALSE(contains(bytes, littleEndian(s.value)));
    }
  };

  {
    PrefsDatabase db(dataFolder(), log());
    for (const Secret& s : secrets) db.scrambled().setInt(s.key, s.value);
    db.plain().setString(plainKey, plainValue);
    ASSERT_TRUE(db.plain().save());
    expectNothingReadable("while open");
  }
  expectNothingReadable("after closing");
}

TEST_F(ScrambledPrefsTest, EachDatabaseHidesTheSameKeyUnderItsOwnRowId) {
  // With a shared secret a row could be carried from one player's file into another's.
  auto rowIdIn = [&](const fs::path& folder) {
    {
      PrefsDatabase db(folder, log());
      db.scrambled().setInt("coins", 100);
      EXPECT_TRUE(db.plain().save());
    }
    const auto rows = RawDb(folder / "prefs.sqlite").scrambledRows();
    return rows.size() == 1 ? rows[0].first : Bytes{};
  };
  const Bytes first = rowIdIn(root() / "one"), second = rowIdIn(root() / "two");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
}

// --- values edited behind the game's back ----------------------------------------------------------

constexpr std::int32_t victimStored = 735913288;
// Differs from both the victim's value and the fallback -5, so a copied row accepted by mistake
// would show up as 4100.
constexpr std::int32_t donorStored = 4100;

// The edit works on stored bytes, not on numbers. It gets the victim's value as a copy and returns
// what is to be written in its place.
struct TamperCase {
  const char* name;
  // Returns the new stored value for the victim's row; `donor` is another key's stored value.
  Bytes (*edit)(Bytes victim, const Bytes& donor);
};

// Flips the lowest bit of one byte, the smallest change possible, so the byte is certain to
// differ. at() throws if the stored value is too short for the index.
Bytes flip(Bytes value, std::size_t index) {
  value.at(index) ^= 0x01;
  return value;
}

void PrintTo(const TamperCase& c, std::ostream* out) { *out << c.name; }

const TamperCase tamperCases[] = {
    {"NonceByteFlipped", [](Bytes v, const Bytes&) { return flip(v, 0); }},
    {"ValueByteFlipped", [](Bytes v, const Bytes&) { return flip(v, 13); }},
    {"TagByteFlipped", [](Bytes v, const Bytes&) { return flip(v, v.size() - 1); }},
    {"CutShort", [](Bytes v, const Bytes&) { return Bytes(v.begin(), v.end() - 1); }},
    {"Emptied", [](Bytes, const Bytes&) { return Bytes{}; }},
    {"CopiedFromAnotherKey", [](Bytes, const Bytes& donor) { return donor; }},
};

class TamperedValueTest : public PrefsTest, public ::testing::WithParamInterface<TamperCase> {};

// An altered row must read as missing, be reported once and leave its neighbour readable. Setting
// the key again must then repair it, which the last opening confirms by reading 11 without a log
// line.
TEST_P(TamperedValueTest, ReadsAsTheFallbackWithOneLogLineAndCanBeRewritten) {
  Bytes victimRow, donorRow;
  {
    // Saved one at a time so the test can tell the two rows apart.
    PrefsDatabase db(dataFolder(), log());
    db.scrambled().setInt("victim", victimStored);
    ASSERT_TRUE(db.plain().save());
    auto rows = RawDb(prefsFile()).scrambledRows();
    ASSERT_EQ(rows.size(), 1u);
    // Row ids do not show their key names, so the victim's id is noted while its row is the only
    // one; the row that appears next must be the donor's.
    victimRow = rows[0].first;
    db.scrambled().setInt("donor", donorStored);
    ASSERT_TRUE(db.plain().save());
  }
  {
    RawDb raw(prefsFile());
    Bytes victimValue, donorValue;
    // The conditional picks which of the two variables is assigned, so the order of the rows does
    // not matter.
    for (auto& [id, value] : raw.scrambledRows()) (id == victimRow ? victimValue : donorValue) = value;
    ASSERT_FALSE(victimValue.empty());
    ASSERT_FALSE(donorValue.empty());
    raw.setScrambledValue(victimRow, GetParam().edit(victimValue, donorValue));
  }
  clearLog();

  PrefsDatabase db(dataFolder(), log());
  EXPECT_EQ(db.scrambled().getInt("victim", -5), -5);
  // The second read is there for the count below: asking again must not log again.
  EXPECT_EQ(db.scrambled().getInt("victim", -5), -5);
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines()[0].find("failed its check"), std::string::npos) << logLines()[0];
  // The log line may tell that a value was rejected but must not reveal the number that had been
  // stored.
  EXPECT_EQ(logLines()[0].find(std::to_string(victimStored)), std::string::npos) << logLines()[0];
  EXPECT_EQ(db.scrambled().getInt("donor", -5), donorStored);

  db.scrambled().setInt("victim", 11);
  ASSERT_TRUE(db.plain().save());
  // Clears the earlier complaint, so that the final check covers just the reopening and its read.
  clearLog();
  PrefsDatabase reopened(dataFolder(), log());
  EXPECT_EQ(reopened.scrambled().getInt("victim", -5), 11);
  EXPECT_TRUE(logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, TamperedValueTest, ::testing::ValuesIn(tamperCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
