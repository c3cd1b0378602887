// The device's values: the platform setting, the locale's region, the device identifier over data
// folders and machine identities, and calendar time on a fixed clock.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/runtime/engine.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"
#include "platform/device/locale_region.h"
#include "tests/platform/device_web_support.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// Matching is exact: a capital letter or a trailing space is enough to be refused. The first loop
// also ties the parser to platformName, so the two must change together.
TEST(PlatformSetting, ReadsTheThreeSpellingsAndNothingElse) {
  for (Platform p : {Platform::Android, Platform::Ios, Platform::Desktop}) EXPECT_EQ(parsePlatform(platformName(p)), p);
  for (std::string_view bad : {"", "Android", "iOS", "editor", "elsewhere", "desktop "})
    EXPECT_FALSE(parsePlatform(bad)) << bad;
}

struct RegionCase {
  const char* locale;
  const char* region;
};

class RegionFromLocale : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionFromLocale, GivesTheTerritoryOrTheUnknownRegion) {
  EXPECT_EQ(regionFromLocaleName(GetParam().locale), GetParam().region) << GetParam().locale;
}

// A territory is two letters, given back in upper case, or three digits such as 419. A script part
// like Hant is skipped, and encodings and modifiers are dropped. Everything else gives ZZ,
// including a mixed territory (U1) or a missing or malformed language (_US, 1a_US).
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionFromLocale,
    ::testing::Values(RegionCase{"en_US.UTF-8", "US"}, RegionCase{"de_DE@euro", "DE"},
                      RegionCase{"fr_CA.ISO-8859-1@x", "CA"}, RegionCase{"pt_br", "BR"}, RegionCase{"en-GB", "GB"},
                      RegionCase{"es_419.UTF-8", "419"}, RegionCase{"zh-Hant-TW", "TW"},
                      RegionCase{"ast_ES.UTF-8", "ES"}, RegionCase{"C", "ZZ"}, RegionCase{"C.UTF-8", "ZZ"},
                      RegionCase{"POSIX", "ZZ"}, RegionCase{"", "ZZ"}, RegionCase{"en", "ZZ"},
                      RegionCase{"en.UTF-8", "ZZ"}, RegionCase{"en_", "ZZ"}, RegionCase{"en_U1", "ZZ"},
                      RegionCase{"1a_US", "ZZ"}, RegionCase{"_US", "ZZ"}),
    [](const auto& info) {
      // The locale itself, its punctuation as underscores: "en" and "en_" must stay two names.
      std::string name = info.param.locale;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique and not empty. The cast matters because isalnum is undefined for negative char
      // values.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name.empty() ? std::string("Empty") : name;
    });

// Sets the three locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // Copies each value into a string, because a later setenv may invalidate the pointer getenv
  // returned. An empty optional records a variable that was not set, which differs from one set to
  // "".
  LocaleEnvironment() {
    for (const char* name : names)
      saved_.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
  }
  ~LocaleEnvironment() override {
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests. Variables that were unset are unset again, not made empty.
    for (auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  // A null argument unsets the variable and "" sets it to empty. The values are matched to `names`
  // by position, so both arrays must keep the same order.
  void set(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
  }
  static constexpr const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LocaleEnvironment, TheFirstSetVariableDecidesAsTheCLibraryDoes) {
  set(nullptr, nullptr, "en_US.UTF-8");
  EXPECT_EQ(localeRegionCode(), "US");
  set("", "de_AT.UTF-8", "en_US.UTF-8");  // an empty variable counts as unset
  EXPECT_EQ(localeRegionCode(), "AT");
  set("C", "de_AT.UTF-8", "en_US.UTF-8");  // LC_ALL wins even when it names no region
  EXPECT_EQ(localeRegionCode(), "ZZ");
  set(nullptr, nullptr, nullptr);
  EXPECT_EQ(localeRegionCode(), "ZZ");
}

class DeviceIdTest : public DeviceWebTest {
 protected:
  // The temporary stream closes at the end of its statement, so the content is on disk before the
  // path is returned. Calling this again with the same name overwrites the earlier file.
  fs::path machineFile(const std::string& content, const char* name = "machine-id") {
    const fs::path file = root() / name;
    std::ofstream(file) << content;
    return file;
  }
  static DeviceSettings at(const fs::path& folder, const fs::path& machine) {
    DeviceSettings s;
    s.dataDir = folder;
    s.machineIdFile = machine;
    return s;
  }
  fs::path noMachine() const { return root() / "no-machine-id"; }
  fs::path data(const char* name) const { return root() / name; }
};

TEST_F(DeviceIdTest, FromTheMachineIdentityTheSameForEveryDataFolderAndNothingIsWritten) {
  const fs::path machine = machineFile("0123456789abcdef0123456789abcdef\n");
  const std::string id = loadDeviceId(machine, data("a"), "com.driftwake.game", log());
  EXPECT_TRUE(isDeviceUuid(id)) << id;
  EXPECT_EQ(loadDeviceId(machine, data("b"), "com.driftwake.game", log()), id);
  EXPECT_EQ(id.find("0123456789"), std::string::npos) << "the machine's identity must not show through";
  EXPECT_NE(loadDeviceId(machine, data("a"), "com.other.app", log()), id) << "another app gets another identifier";
  // Rewrites the same machine file with another identity, so the content alone, not the path,
  // accounts for the new identifier.
  EXPECT_NE(loadDeviceId(machineFile("fedcba9876543210fedcba9876543210"), data("a"), "com.driftwake.game", log()), id);
  // The folders passed in serve only as a fallback: with a usable machine identity no identifier
  // file is left there.
  EXPECT_FALSE(fs::exists(data("a") / deviceIdFile));
}

TEST_F(DeviceIdTest, WithoutAMachineIdentityOneIsMadeOncePerDataFolderAndKept) {
  // Three ways to have no identity: no file, the placeholder "uninitialized" and an empty file.
  // The last two need names of their own, since all the files are written before the loop starts.
  for (const fs::path& machine : {noMachine(), machineFile("uninitialized\n", "fresh-image"), machineFile("", "empty")}) {
    // One folder per case, so that an identifier kept by an earlier case cannot be picked up by
    // the next.
    const fs::path folder = data("made") / machine.filename();
    Device first(log(), at(folder, machine));
    // Both devices are built before either is asked, and they must still agree through the file in
    // their shared folder.
    Device second(log(), at(folder, machine));
    const std::string id = first.uniqueId();
    EXPECT_TRUE(isDeviceUuid(id)) << id;
    EXPECT_EQ(second.uniqueId(), id);
    EXPECT_EQ(readText(folder / deviceIdFile), id + "\n");
    EXPECT_NE(Device(log(), at(data("elsewhere") / machine.filename(), machine)).uniqueId(), id);
  }
  // Making a first identifier is normal and must not log anything under "device:".
  EXPECT_TRUE(logged("device:").empty());
}

TEST_F(DeviceIdTest, ADamagedFileIsReplacedAndAnUnwritableFolderGivesAnIdForTheRunOnly) {
  fs::create_directories(data("damaged"));
  std::ofstream(data("damaged") / deviceIdFile) << "not an id\n";
  const std::string replaced = loadDeviceId(noMachine(), data("damaged"), "app", log());
  EXPECT_TRUE(isDeviceUuid(replaced));
  // Loading again gives the same identifier only if the replacement was written back. That is also
  // why the message below appears once for two loads.
  EXPECT_EQ(loadDeviceId(noMachine(), data("damaged"), "app", log()), replaced);
  EXPECT_EQ(logged("did not hold a device identifier").size(), 1u);

  // A regular file stands where a parent folder is needed, so the folder cannot be created. Unlike
  // removed permissions, this also holds when the tests run as root.
  std::ofstream(root() / "a-file") << "x";
  const std::string runOnly = loadDeviceId(noMachine(), root() / "a-file" / "data", "app", log());
  EXPECT_TRUE(isDeviceUuid(runOnly));
  EXPECT_EQ(logged("holds for this run only").size(), 1u);
}

// The 13th digit is forced to 4 and the top two bits of the 17th to binary 10, so there 0 becomes
// 8 and f becomes B; the other digits are kept, in upper case. Input of the wrong length or with a
// non-hex digit gives an empty string, and isDeviceUuid refuses lower case.
TEST(DeviceUuid, HasThePhoneShape) {
  EXPECT_EQ(uuidFromHex("0123456789abcdef0123456789abcdef"), "01234567-89AB-4DEF-8123-456789ABCDEF");
  EXPECT_EQ(uuidFromHex("ffffffffffffffffffffffffffffffff"), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
  EXPECT_EQ(uuidFromHex("0123"), "");
  EXPECT_EQ(uuidFromHex("0123456789abcdef0123456789abcdeg"), "");
  EXPECT_FALSE(isDeviceUuid("01234567-89ab-4def-8123-456789abcdef"));
}

// `offset` is in seconds east of UTC, so 19800 is +05:30 and -18000 is -05:00.
struct ClockCase {
  const char* name;
  std::int64_t unix;
  int offset;
  const char* utcDate;
  const char* local;
};

class CalendarTime : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CalendarTime, UtcDateAndLocalTimeFollowTheOffsetAcrossDayAndYearEnds) {
  const ClockCase c = GetParam();
  Engine engine;
  // The fixed clock does not move by itself, so all the reads below see the same instant.
  auto clock = std::make_shared<FixedWallClock>(wallTimeFromUnix(c.unix), c.offset);
  Device& device = Device::install(engine, {}, clock);
  EXPECT_EQ(device.unixSeconds(), c.unix);
  EXPECT_EQ(device.utcDateText(), c.utcDate);
  EXPECT_EQ(device.localDateTime().text(), c.local);
  // The first ten characters of the local text are its YYYY-MM-DD part.
  EXPECT_EQ(device.localDateTime().dateText(), std::string(c.local).substr(0, 10));
}

// The offsets push local time over a day or year end while the UTC date stays put. For example,
// 1709249400 is 23:30 UTC on 29 February, and 3600 seconds more make it 00:30 on 1 March. The last
// row goes below zero: 9.5 hours before the epoch is 14:30 on the last day of 1969.
INSTANTIATE_TEST_SUITE_P(
    Instants, CalendarTime,
    ::testing::Values(ClockCase{"LeapDay", 1709249400, 0, "2024-02-29", "2024-02-29T23:30:00+00:00"},
                      ClockCase{"LocalDayAhead", 1709249400, 3600, "2024-02-29", "2024-03-01T00:30:00+01:00"},
                      ClockCase{"LocalDayBehind", 1709253000, -18000, "2024-03-01", "2024-02-29T19:30:00-05:00"},
                      ClockCase{"YearsLastSecond", 1735689599, 0, "2024-12-31", "2024-12-31T23:59:59+00:00"},
                      ClockCase{"LocalYearAhead", 1735689599, 19800, "2024-12-31", "2025-01-01T05:29:59+05:30"},
                      ClockCase{"BeforeTheEpochLocally", 0, -34200, "1970-01-01", "1969-12-31T14:30:00-09:30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarTime, StampsAreUtcWithMilliseconds) {
  // Seven milliseconds must be padded to .007, since .7 would read as 700.
  EXPECT_EQ(utcStampText(wallTimeFromUnix(1709249400) + std::chrono::milliseconds(7)), "2024-02-29T23:30:00.007Z");
  // 86399 is the last second of the first day, so advancing by one second crosses midnight UTC.
  FixedWallClock clock(wallTimeFromUnix(86399));
  clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(utcDateText(clock), "1970-01-02");
}

TEST(DeviceValues, FollowTheSettings) {
  Engine engine;
  DeviceSettings settings;
  settings.platform = Platform::Ios;
  settings.appId = "com.example.rehearsal";
  Device& device = Device::install(engine, settings);
  EXPECT_EQ(&Device::of(engine), &device);
  EXPECT_EQ(device.platform(), Platform::Ios);
  EXPECT_EQ(device.appId(), "com.example.rehearsal");
  // With default settings the app id comes from the build, so the build has to supply one that is
  // not empty.
  EXPECT_EQ(Device(engine.log()).appId(), buildAppId());
  EXPECT_FALSE(buildAppId().empty());
}

}  // namespace
}  // namespace dw::test
