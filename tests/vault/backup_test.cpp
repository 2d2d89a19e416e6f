#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/error.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "books/books_file.hpp"
#include "books/settings.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

constexpr char kShortPassword[] = "Use a password of at least 6 letters or numbers";

// The image a locked backup holds, as bytes to compare.
std::vector<uint8_t> opened_backup(const std::string& password, std::span<const uint8_t> file) {
  const SqliteImage image = read_locked_backup(password, file);
  return {image.bytes().begin(), image.bytes().end()};
}

class Backup : public testing::VaultTest {
 protected:
  void SetUp() override {
    VaultTest::SetUp();
    ok("save_business_profile", {{"profile", {{"name", "Backed Up"}}}});
  }
  // The business name inside a database image.
  static std::string name_in(const std::vector<uint8_t>& image) {
    auto books = open_books_from_image(image);
    return get_meta(*books, "biz_name").value_or("");
  }
  static std::string name_in_file(const std::filesystem::path& path) {
    return name_in(read_whole_file(path));
  }
  std::vector<std::string> cache_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache_folder(app_->env))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(Backup, PlainAndLockedCopiesGoToDownloadsWithTheMinuteStamp) {
  testing::ClockAt clock("2024-05-31 09:30:05");
  const auto downloads = home_.downloads();
  const Json plain = ok("backup", {{"dest", nullptr}, {"password", nullptr}});
  EXPECT_EQ(plain, path_text(downloads / "Tindo-backup-20240531-0930.db"));
  EXPECT_EQ(name_in_file(plain.get<std::string>()), "Backed Up");

  const Json locked = ok("backup", {{"password", "sesame-42"}});
  EXPECT_EQ(locked, path_text(downloads / "Tindo-backup-20240531-0930.tindo"));
  const auto file = read_whole_file(locked.get<std::string>());
  ASSERT_GE(file.size(), 56u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "TINDOBK1");
  EXPECT_EQ(hex_encode(std::vector<uint8_t>(file.begin() + 8, file.begin() + 12)), "000493e0");
  EXPECT_EQ(name_in(opened_backup("sesame-42", file)), "Backed Up");
  EXPECT_TRUE(cache_files().empty());
}

TEST_F(Backup, BackupsInTheSameMinuteTakeFreeNamesAndStayPrivate) {
  testing::ClockAt clock("2024-05-31 09:30:05");
  const auto downloads = home_.downloads();
  struct Case {
    const char* password;
    const char* expected;
  };
  const Case cases[] = {
      {"", "Tindo-backup-20240531-0930.db"},
      {"", "Tindo-backup-20240531-0930-2.db"},
      {"", "Tindo-backup-20240531-0930-3.db"},
      {"sesame-42", "Tindo-backup-20240531-0930.tindo"},
      {"sesame-43", "Tindo-backup-20240531-0930-2.tindo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ok("backup", {{"password", c.password}}), path_text(downloads / c.expected));
    struct stat info {};
    ASSERT_EQ(::stat((downloads / c.expected).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  // Neither replaced the other.
  EXPECT_EQ(name_in(opened_backup("sesame-42",
                                  read_whole_file(downloads / "Tindo-backup-20240531-0930.tindo"))),
            "Backed Up");
  EXPECT_EQ(name_in_file(downloads / "Tindo-backup-20240531-0930.db"), "Backed Up");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(downloads),
                          std::filesystem::directory_iterator()),
            5);
}

TEST_F(Backup, NoPlaceInTheDataFolderIsAccepted) {
  const auto data = db_path().parent_path();
  const auto outside = home_.root() / "elsewhere";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directory_symlink(data, outside / "link");
  std::filesystem::create_hard_link(db_path(), outside / "hard.db");
  const std::string places[] = {
      db_path().string(),
      (data / "tindo.db-journal").string(),
      (data / "other.db").string(),
      (outside / "link" / "tindo.db").string(),
      (outside / ".." / "elsewhere" / "link" / "tindo.db").string(),
      (data / ".." / data.filename() / "tindo.db").string(),
      "file://" + db_path().string(),
      (outside / "hard.db").string(),
  };
  const auto before = file_bytes();
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    for (const Json& password : {Json(nullptr), Json("sesame-42")}) {
      EXPECT_EQ(error("backup", {{"dest", place}, {"password", password}}),
                "Choose a place outside Tindo's own data folder. Saving there would overwrite "
                "your books.");
    }
    EXPECT_EQ(error("export_csv", {{"dest", place}}),
              "Choose a place outside Tindo's own data folder. Saving there would overwrite "
              "your books.");
  }
  EXPECT_EQ(file_bytes(), before);
  restart();
  EXPECT_EQ(ok("bootstrap")["business"]["name"], "Backed Up");
}

TEST_F(Backup, PasswordsNeedSixCharactersNotBytes) {
  const std::pair<const char*, bool> cases[] = {
      {"12345", false},
      {"123456", true},
      {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", false},  // five ñ, ten bytes
      {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", true},
  };
  const auto dest = home_.root() / "chosen.tindo";
  for (const auto& [password, valid] : cases) {
    SCOPED_TRACE(password);
    Reply reply = call("backup", {{"dest", dest.string()}, {"password", password}});
    EXPECT_EQ(reply.ok, valid);
    if (!valid) {
      EXPECT_EQ(reply.error, kShortPassword);
    }
  }
  EXPECT_THROW(write_locked_backup("12345", std::vector<uint8_t>{1}), Error);
}

TEST_F(Backup, ChosenPlacesTakePathsAndFileUrls) {
  const auto folder = home_.root();
  const std::string plain_path = (folder / "my copy.db").string();
  EXPECT_EQ(ok("backup", {{"dest", plain_path}}), plain_path);
  EXPECT_EQ(name_in_file(plain_path), "Backed Up");

  const std::string url = "file://" + (folder / "url%20copy.tindo").string();
  EXPECT_EQ(ok("backup", {{"dest", url}, {"password", "123456"}}), url);
  EXPECT_EQ(name_in(opened_backup("123456", read_whole_file(folder / "url copy.tindo"))),
            "Backed Up");

  EXPECT_EQ(error("backup", {{"dest", "https://example.com/x.db"}}),
            "cannot use a URL to load files on desktop and iOS");
  EXPECT_TRUE(cache_files().empty());
}

TEST_F(Backup, APlainCopyToAChosenPlaceNeedsNoCacheCopy) {
  // A cache folder that cannot be made: only a backup that passes through it would fail.
  const auto blocker = home_.root() / "not-a-folder";
  write_file_replacing(blocker, "x");
  app_->env.xdg_cache_home = blocker.string();
  const auto target = home_.root() / "chosen.db";
  write_file_replacing(target, "an older file, replaced whole");
  const Reply reply = call("backup", {{"dest", target.string()}});
  app_->env.xdg_cache_home = (home_.root() / "cache").string();
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(name_in_file(target), "Backed Up");
  EXPECT_FALSE(std::filesystem::exists(home_.root() / "chosen.db.writing"));
}

TEST_F(Backup, APlantedWritingLinkBesideTheChosenPlaceIsNeverFollowed) {
  const auto victim = home_.root() / "victim.txt";
  write_file_replacing(victim, "untouched");
  const std::pair<const char*, std::optional<std::string>> kinds[] = {{"plain", std::nullopt},
                                                                      {"locked", "secret1"}};
  for (const auto& [kind, password] : kinds) {
    SCOPED_TRACE(kind);
    const auto target = home_.root() / (std::string(kind) + ".db");
    auto planted = target;
    planted += ".writing";
    std::filesystem::create_symlink(victim, planted);
    nlohmann::json args = {{"dest", target.string()}};
    if (password) args["password"] = *password;
    EXPECT_EQ(ok("backup", args), target.string());
    EXPECT_EQ(read_file(victim), "untouched");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    const auto image =
        password ? opened_backup(*password, read_whole_file(target)) : read_whole_file(target);
    EXPECT_EQ(name_in(image), "Backed Up");
  }
}

TEST_F(Backup, ProtectedBooksBackUpLikePlainOnes) {
  protect_with_pin("1234");
  ok("save_business_profile", {{"profile", {{"name", "Protected Copy"}}}});
  const std::string plain = ok("backup", {{"dest", (home_.root() / "p.db").string()}});
  const auto plain_file = read_whole_file(plain);
  EXPECT_EQ(std::string(plain_file.begin(), plain_file.begin() + 15), "SQLite format 3");
  EXPECT_EQ(name_in(plain_file), "Protected Copy");
  const std::string locked =
      ok("backup", {{"dest", (home_.root() / "p.tindo").string()}, {"password", "secret"}});
  const auto image = opened_backup("secret", read_whole_file(locked));
  EXPECT_EQ(name_in(image), "Protected Copy");
  // The copy carries the books' own PIN rows, never the key slots.
  auto books = open_books_from_image(image);
  EXPECT_TRUE(get_meta(*books, "pin_hash").has_value());
  EXPECT_TRUE(cache_files().empty());
}

TEST(LockedBackupFile, RefusesWhatItCannotOpen) {
  std::vector<uint8_t> image(300);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i);
  const auto file = write_locked_backup("password1", image);
  ASSERT_EQ(file.size(), 40 + 300 + 16u);
  EXPECT_EQ(opened_backup("password1", file), image);
  EXPECT_EQ(opened_backup("password1", write_locked_backup("password1", {})),
            std::vector<uint8_t>{});

  auto with_count = [&](uint32_t count) {
    std::vector<uint8_t> out(40, 0);
    std::copy(file.begin(), file.begin() + 8, out.begin());
    out[8] = static_cast<uint8_t>(count >> 24);
    out[9] = static_cast<uint8_t>(count >> 16);
    out[10] = static_cast<uint8_t>(count >> 8);
    out[11] = static_cast<uint8_t>(count);
    return out;
  };
  auto changed = [&](size_t at) {
    auto out = file;
    out[at] ^= 1;
    return out;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* password;
    const char* text;
  };
  const char* kNotBackup = "That file is not a locked Tindo backup";
  const char* kWrong = "That password does not open this backup";
  const Case cases[] = {
      {"wrong password", file, "password2", kWrong},
      {"39 bytes", std::vector<uint8_t>(file.begin(), file.begin() + 39), "password1", kNotBackup},
      {"count 5,000,001", with_count(5000001), "password1", kNotBackup},
      {"count 5,000,000, 40 bytes", with_count(5000000), "password1", kWrong},
      {"count 0, 40 bytes", with_count(0), "password1", kWrong},
      {"changed magic", changed(3), "password1", kNotBackup},
      {"changed salt", changed(20), "password1", kWrong},
      {"changed nonce", changed(30), "password1", kWrong},
      {"changed ciphertext", changed(100), "password1", kWrong},
      {"changed tag", changed(file.size() - 1), "password1", kWrong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      read_locked_backup(c.password, c.file);
      ADD_FAILURE() << "opened";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(LockedBackupFile, KeyIsAnIteratedSaltedSha256) {
  std::array<uint8_t, 16> salt{};
  for (size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<uint8_t>(i);
  // Computed outside the program: h = sha256(salt + password); h = sha256(h + salt) n times.
  const std::string password = "geheim-\xC3\xB1";
  const Key32 none = derive_backup_key(password, salt, 0);
  EXPECT_EQ(hex_encode(std::vector<uint8_t>(none.begin(), none.end())),
            "b87655b4394e38bc738c69aff78188a22d2f961d5a1508ae4a0feffba6f6ffa3");
  const Key32 three = derive_backup_key(password, salt, 3);
  EXPECT_EQ(hex_encode(std::vector<uint8_t>(three.begin(), three.end())),
            "eec29e7665ba522c4a3bc1b6f0b6290ef4bc609459036fd8cacb94438666c3f0");
}

}  // namespace
}  // namespace tindo
