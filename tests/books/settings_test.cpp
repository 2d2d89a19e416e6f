#include "books/settings.hpp"

#include <gtest/gtest.h>

#include "support/books.hpp"

namespace tindo {
namespace {

constexpr IntegerKey kNumber{{"test_number"}};
constexpr FlagKey kSwitch{{"test_switch"}};

using SettingsTest = testing::BooksTest;

TEST_F(SettingsTest, AWholeNumberReadsAndAnyOtherTextReadsAsNothing) {
  EXPECT_EQ(get_meta_integer(db(), kNumber), std::nullopt);
  struct Case {
    const char* stored;
    std::optional<int64_t> read;
  };
  const Case cases[] = {{"12", 12},
                        {"+7", 7},
                        {"-3", -3},
                        {"021", 21},
                        {"", std::nullopt},
                        {" 12", std::nullopt},
                        {"1.5", std::nullopt},
                        {"+-1", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    set_meta(db(), "test_number", c.stored);
    EXPECT_EQ(get_meta_integer(db(), kNumber), c.read);
  }
  set_meta_integer(db(), kNumber, -42);
  EXPECT_EQ(get_meta(db(), "test_number"), "-42");
}

TEST_F(SettingsTest, AFlagIsOneOrZeroAndAnythingElseTakesTheCallersDefault) {
  EXPECT_TRUE(get_meta_flag(db(), kSwitch, true));
  EXPECT_FALSE(get_meta_flag(db(), kSwitch, false));
  struct Case {
    const char* stored;
    bool when_unset_true;
    bool when_unset_false;
  };
  const Case cases[] = {{"1", true, true},
                        {"0", false, false},
                        {"yes", true, false},
                        {"", true, false},
                        {" 1", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    set_meta(db(), "test_switch", c.stored);
    EXPECT_EQ(get_meta_flag(db(), kSwitch, true), c.when_unset_true);
    EXPECT_EQ(get_meta_flag(db(), kSwitch, false), c.when_unset_false);
  }
  set_meta_flag(db(), kSwitch, false);
  EXPECT_EQ(get_meta(db(), "test_switch"), "0");
  set_meta_flag(db(), kSwitch, true);
  EXPECT_EQ(get_meta(db(), "test_switch"), "1");
}

TEST_F(SettingsTest, ErasingASettingLeavesItUnsetAndAMissingOneIsNoFault) {
  set_meta(db(), "test_switch", "1");
  erase_meta(db(), "test_switch");
  EXPECT_EQ(get_meta(db(), "test_switch"), std::nullopt);
  EXPECT_NO_THROW(erase_meta(db(), "test_switch"));
}

}  // namespace
}  // namespace tindo
