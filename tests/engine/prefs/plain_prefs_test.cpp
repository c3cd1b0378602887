// The readable store: what a key of the other type reads as, and values edited by hand.

#include "engine/prefs/plain_prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs_database.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace dw::test {
namespace {

using PlainPrefsTest = PrefsTest;

// The function pointer means the lambdas in the table cannot capture anything. holdsInt describes
// the last write, so the check below reads through the opposite getter.
struct MismatchCase {
  const char* what;
  void (*write)(PlainPrefs&);  // writes key "k"
  bool holdsInt;
};

const MismatchCase mismatchCases[] = {
    {"int read as string", [](PlainPrefs& p) { p.setInt("k", 5); }, true},
    {"string read as int", [](PlainPrefs& p) { p.setString("k", "five"); }, false},
    // Would turn into an integer if the column had numeric affinity.
    {"digit string read as int", [](PlainPrefs& p) { p.setString("k", "123"); }, false},
    {"string replaced by int", [](PlainPrefs& p) { p.setString("k", "x"); p.setInt("k", 9); }, true},
    {"int replaced by string", [](PlainPrefs& p) { p.setInt("k", 9); p.setString("k", "x"); }, false},
};

// Each case is checked twice, first against writes not yet saved and then against the reopened
// file, because both must give the same answer. The key exists throughout; just its type differs
// from the one asked for.
TEST_F(PlainPrefsTest, ReadingAKeyAsTheOtherTypeGivesTheFallback) {
  for (const MismatchCase& c : mismatchCases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    // The cases share key "k", so the folder is deleted to keep one case's value out of the next.
    std::filesystem::remove_all(dataFolder(), ignored);
    auto check = [&](PlainPrefs& p, const char* when) {
      SCOPED_TRACE(when);
      EXPECT_TRUE(p.hasKey("k"));
      if (c.holdsInt) {
        EXPECT_EQ(p.getString("k", "fallback"), "fallback");
        EXPECT_EQ(p.getString("k"), "");
      } else {
        EXPECT_EQ(p.getInt("k", -7), -7);
        EXPECT_EQ(p.getInt("k"), 0);
      }
    };
    {
      PrefsDatabase db(dataFolder(), log());
      c.write(db.plain());
      check(db.plain(), "pending");
      ASSERT_TRUE(db.plain().save());
    }
    PrefsDatabase db(dataFolder(), log());
    check(db.plain(), "after reopening");
  }
}

// Values a person could leave with sqlite3 that the game never writes.
const char* const handEditedValues[] = {"2147483648", "-2147483649", "1.5", "x'0102'"};

// The opening database sorts the rows by value: the integers here lie one past either end of the
// 32-bit range, and the others are a fraction and a blob.
TEST_F(PlainPrefsTest, HandEditedValueOfAnUnknownKindReadsAsAbsentWithOneLogLine) {
  for (const char* literal : handEditedValues) {
    SCOPED_TRACE(literal);
    {
      PrefsDatabase db(dataFolder(), log());
      db.plain().setInt("good", 3);
      ASSERT_TRUE(db.plain().save());
    }
    // The literal goes in unquoted so that SQLite stores it as a number or blob rather than as
    // text. OR REPLACE is needed because the folder, and so the row, survives from the previous
    // round.
    RawDb(prefsFile()).exec(std::string("INSERT OR REPLACE INTO plain VALUES('edited', ") + literal + ")");
    clearLog();

    PrefsDatabase db(dataFolder(), log());
    // These counts come before the first read, so the line must have been logged while opening.
    // Together they say that one line names the key and nothing else was logged.
    EXPECT_EQ(logged("'edited'").size(), 1u);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_FALSE(db.plain().hasKey("edited"));
    EXPECT_EQ(db.plain().getInt("edited", -1), -1);
    EXPECT_EQ(db.plain().getString("edited", "fallback"), "fallback");
    EXPECT_EQ(db.plain().getInt("good", -1), 3);
  }
}

}  // namespace
}  // namespace dw::test
