// The user folder rules of every platform from controlled environments, and the folder names
// from outside that must not be used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perf/user_folders.h"
#include "tests/perf/perf_test_support.h"

namespace {

// Checks which folders each platform's rule puts into a `UserFolderList`, in what order, and which
// inputs it leaves out. Most tests fill a fake environment, run one platform's Add function on an
// empty list, and turn the result into strings with this helper so whole lists can be compared.
// The XDG tests also write `user-dirs.dirs` files into a temporary folder. The last test instead
// goes through the real process environment and the list shared by the whole process.
std::vector<std::string> Folders(const perf::UserFolderList& list) {
  // Copies just the first `count` entries, so the result outlives the list and unused slots never
  // enter a comparison.
  return std::vector<std::string>(list.folders, list.folders + list.count);
}

TEST(WindowsFolders, OrderAndSuffixes) {
  const std::string longPath = "C:\\" + std::string(1100, 'x');
  // Expected order is shell folder, `OneDrive`, `USERPROFILE`, `PUBLIC`. The shell folder gets
  // only `RuvoFX\` appended, the others `Documents\RuvoFX\`, which is why the first case yields
  // the same path twice. A parent component is exactly `..` between separators of either kind, so
  // `..bob` stays a valid name.
  const struct {
    const char* what;
    const char* documents;
    std::map<std::string, std::string> environment;
    std::vector<std::string> expected;
  } cases[] = {
      {"every candidate, no duplicates removed",
       "C:\\Users\\bob\\Documents",
       {{"OneDrive", "C:\\Users\\bob\\OneDrive"}, {"USERPROFILE", "C:\\Users\\bob"}, {"PUBLIC", "C:\\Users\\Public"}},
       {"C:\\Users\\bob\\Documents\\RuvoFX\\", "C:\\Users\\bob\\OneDrive\\Documents\\RuvoFX\\",
        "C:\\Users\\bob\\Documents\\RuvoFX\\", "C:\\Users\\Public\\Documents\\RuvoFX\\"}},
      {"no shell folder", nullptr, {{"USERPROFILE", "D:\\home"}}, {"D:\\home\\Documents\\RuvoFX\\"}},
      {"an empty shell folder is left out", "", {{"PUBLIC", "C:\\Users\\Public"}},
       {"C:\\Users\\Public\\Documents\\RuvoFX\\"}},
      {"a network share", nullptr, {{"USERPROFILE", "\\\\server\\home\\bob"}},
       {"\\\\server\\home\\bob\\Documents\\RuvoFX\\"}},
      {"ANSI bytes are kept for the conversion at use", nullptr, {{"USERPROFILE", "C:\\Users\\Zo\xEB"}},
       {"C:\\Users\\Zo\xEB\\Documents\\RuvoFX\\"}},
      {"nothing at all", nullptr, {}, {}},
      {"relative", nullptr, {{"USERPROFILE", "Users\\bob"}, {"PUBLIC", "C:Public"}}, {}},
      {"a parent component", nullptr,
       {{"OneDrive", "C:\\Users\\..\\Windows"}, {"USERPROFILE", "C:/Users/bob/.."}, {"PUBLIC", "C:\\Users\\..bob"}},
       {"C:\\Users\\..bob\\Documents\\RuvoFX\\"}},
      {"a stream name", nullptr, {{"USERPROFILE", "C:\\Users\\bob:stream"}}, {}},
      {"too long to hold perf.log", nullptr, {{"USERPROFILE", longPath}}, {}},
  };
  for (const auto& c : cases) {
    perftest::Environment environment;
    environment.values = c.environment;
    // A new list for every case, because the Add functions append to what is already there.
    perf::UserFolderList list;
    perf::AddWindowsFolders(c.documents, environment, list);
    EXPECT_EQ(Folders(list), c.expected) << c.what;
  }
}

class XdgFolders : public ::testing::Test {
 protected:
  // Runs the XDG rule on just these variables, so the developer's own `HOME` cannot leak in.
  std::vector<std::string> folders(std::map<std::string, std::string> values) {
    perftest::Environment environment;
    environment.values = std::move(values);
    perf::UserFolderList list;
    perf::AddXdgFolders(environment, list);
    return Folders(list);
  }
  std::string home() const { return temp_.path() + "/home"; }
  // `folder` must lie below the temporary folder: `make` takes a relative path, so the prefix and
  // its slash are cut off. With `/tmp/t` as the root, `/tmp/t/home/.config` becomes
  // `home/.config`. An existing file is replaced.
  void userDirs(const std::string& folder, const std::string& text) {
    temp_.make(folder.substr(temp_.path().size() + 1));
    perftest::WriteFile(folder + "/user-dirs.dirs", text);
  }
  perftest::TemporaryFolder temp_;
};

TEST_F(XdgFolders, DocumentsFolderRule) {
  const std::string config = temp_.path() + "/config";
  userDirs(config,
           "# written by xdg-user-dirs-update\n"
           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  // The two files name different folders, so the result shows which one was read. On disk this
  // value holds backslash-escaped quotes, and the expected path has plain ones.
  userDirs(home() + "/.config", "XDG_DOCUMENTS_DIR=\"/srv/docs/\\\"quoted\\\"\"\n");
  // Cases that expect `Documents` set `HOME` to the temporary root, where no `.config` file was
  // written.
  const struct {
    const char* what;
    std::map<std::string, std::string> environment;
    std::string expected;  // empty: no folder
  } cases[] = {
      {"from the environment", {{"HOME", home()}, {"XDG_DOCUMENTS_DIR", "/data/docs"}}, "/data/docs/RuvoFX/"},
      {"bytes that are not UTF-8 are a name like any other",
       {{"HOME", home()}, {"XDG_DOCUMENTS_DIR", "/data/\xff\xfe"}},
       "/data/\xff\xfe/RuvoFX/"},
      {"from XDG_CONFIG_HOME's file, $HOME expanded",
       {{"HOME", home()}, {"XDG_CONFIG_HOME", config}},
       home() + "/Dokumente/RuvoFX/"},
      {"from ~/.config's file, an absolute path with escapes", {{"HOME", home()}}, "/srv/docs/\"quoted\"/RuvoFX/"},
      {"a relative XDG_CONFIG_HOME is ignored",
       {{"HOME", home()}, {"XDG_CONFIG_HOME", "config"}},
       "/srv/docs/\"quoted\"/RuvoFX/"},
      {"no file: $HOME/Documents", {{"HOME", temp_.path()}}, temp_.path() + "/Documents/RuvoFX/"},
      {"a relative environment value falls through",
       {{"HOME", temp_.path()}, {"XDG_DOCUMENTS_DIR", "docs"}},
       temp_.path() + "/Documents/RuvoFX/"},
      {"a parent component falls through",
       {{"HOME", temp_.path()}, {"XDG_DOCUMENTS_DIR", "/home/bob/../../etc"}},
       temp_.path() + "/Documents/RuvoFX/"},
      {"no HOME and nothing else", {}, ""},
      {"an unsafe HOME", {{"HOME", "/home/../etc"}}, ""},
      {"a relative HOME", {{"HOME", "home"}}, ""},
  };
  for (const auto& c : cases) {
    // An empty expectation must become an empty vector; a vector holding one empty string would
    // have size 1 and never match.
    const std::vector<std::string> expected =
        c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
    EXPECT_EQ(folders(c.environment), expected) << c.what;
  }
}

TEST_F(XdgFolders, UnusableFileEntriesFallBackToDocuments) {
  const std::string fallback = home() + "/Documents/RuvoFX/";
  // The overlong first line must be skipped without hiding the good one after it. The too-long
  // value has 1021 characters, 1029 once `/RuvoFX/` is added.
  const struct {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"relative value", "XDG_DOCUMENTS_DIR=\"docs\"\n", fallback},
      {"unterminated quote", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", fallback},
      {"commented out", "# XDG_DOCUMENTS_DIR=\"/elsewhere\"\n", fallback},
      {"parent component", "XDG_DOCUMENTS_DIR=\"$HOME/../other\"\n", fallback},
      {"$HOMEWORK is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", fallback},
      {"a line longer than any path, then a good one",
       "XDG_DOCUMENTS_DIR=\"/" + std::string(5000, 'x') + "\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
       home() + "/Docs/RuvoFX/"},
      {"a value too long for the list", "XDG_DOCUMENTS_DIR=\"/" + std::string(1020, 'x') + "\"\n", fallback},
      {"$HOME alone", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", home() + "/RuvoFX/"},
  };
  for (const auto& c : cases) {
    // Overwrites the previous case's file, so only this text is in effect.
    userDirs(home() + "/.config", c.text);
    EXPECT_EQ(folders({{"HOME", home()}}), std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST(MacFolders, DocumentsUnderHome) {
  perftest::Environment environment;
  perf::UserFolderList list;
  perf::AddMacFolders(environment, list);
  EXPECT_EQ(list.count, 0);
  environment.values = {{"HOME", "/Users/bob"}};
  // Reuses the list, which works because the call without `HOME` added nothing.
  perf::AddMacFolders(environment, list);
  EXPECT_EQ(Folders(list), std::vector<std::string>{"/Users/bob/Documents/RuvoFX/"});
}

TEST(UserFolderList, HoldsAtMostFourFolders) {
  perf::UserFolderList list;
  // Equal folders are not merged, so six identical appends are enough to reach the limit.
  for (int i = 0; i < 6; ++i) list.Append("/a", "/", '/');
  EXPECT_EQ(list.count, perf::UserFolderList::kMaxFolders);
}

// The process's list: this platform's rule on the process environment, built once.
TEST(ProcessUserFolders, FollowTheEnvironmentOnFirstUse) {
  perftest::TemporaryFolder temp;
  // Must run before anything in this process calls `UserFolders()`, since the first call fixes the
  // list.
  setenv("XDG_DOCUMENTS_DIR", temp.path().c_str(), 1);
  const perf::UserFolderList& list = perf::UserFolders();
  // Stops the test here if the list is empty, as the next line reads entry 0.
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(std::string(list.folders[0]), temp.path() + "/RuvoFX/");
  setenv("XDG_DOCUMENTS_DIR", "/elsewhere", 1);
  EXPECT_EQ(std::string(perf::UserFolders().folders[0]), temp.path() + "/RuvoFX/") << "built once";
}

}  // namespace
