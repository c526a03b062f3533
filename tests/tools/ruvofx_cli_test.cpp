// ruvofx as a user runs it, from tables of cases. Each case gets a fresh copy of a small folder of
// pictures, a clip and frames of an earlier render, runs one command in it, and checks the exit
// status, everything the command said (standard output and error together, matched whole, so a
// message said twice fails), and the folder afterwards: only the files the case names may be new,
// rewritten or gone; every other file must be byte for byte as it was. Interrupted renders get a
// table of their own, as they need a process to signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/fxhost/demo_source.h"
#include "tools/fxhost/image.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& word) {
  std::string text = "'";
  for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  int status = -1;
  std::string said;  // standard output and error, as they came
};

// Runs ruvofx in `dir` with `words` (sh syntax, so a value may hold blanks in quotes); {pass} and
// {fire} stand for the pass-through plugin and Ruvo Fire. `environment` goes before the command.
Outcome ruvofx(const fs::path& dir, std::string words, const std::string& environment = "") {
  for (const auto& [token, path] : {std::pair<std::string, std::string>{"{pass}", FXHOST_TEST_PLUGIN},
                                    std::pair<std::string, std::string>{"{fire}", RUVOFIRE_PLUGIN}})
    for (size_t at; (at = words.find(token)) != std::string::npos;) words.replace(at, token.size(), quoted(path));
  const fs::path said = dir.string() + ".said";
  const std::string command = "cd " + quoted(dir.string()) + " && " + environment + " " + quoted(RUVOFX_TOOL) + " " +
                              words + " >" + quoted(said.string()) + " 2>&1";
  Outcome run;
  const int wait = std::system(command.c_str());
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  run.said = readFile(said);
  fs::remove(said);
  return run;
}

// Every file under `dir` (hidden ones too) with its content.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = readFile(entry.path());
  return files;
}

void writePicture(const fs::path& path, const fxhost::Image& picture) {
  std::string error;
  ASSERT_TRUE(fxhost::writePng(path.string(), picture, &error)) << error;
}

// An opaque picture: a grey ramp, nothing transparent.
fxhost::Image opaquePicture(int width, int height) {
  fxhost::Image picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = p[1] = p[2] = static_cast<uint8_t>(40 + x * 3);
      p[3] = 255;
    }
  return picture;
}

// A folder of its own for this test process: ctest runs the tests of this file side by side.
fs::path scratch(const std::string& name) {
  return fs::temp_directory_path() / ("ruvofx_cli_" + std::to_string(getpid()) + "_" + name);
}

// The folder every case starts from, made once per process and removed when it ends; each case
// adds link.png, a hard link to pic.png, and alias.png, a symbolic one.
//   pic.png     the built-in performer on transparency, 64x36
//   spot.png    pic.png with one corner pixel opaque white
//   opaque.png  an opaque picture, 64x36
//   frames/     frame_0000.png .. frame_0002.png of an earlier render, and notes.txt
//   clip.webm   three frames of the performer, with alpha
//   presets/    presets with one fault each, and one with a value beyond its range
//   bin/        an ffmpeg and an ffprobe that fail as the real ones do, naming the file they
//               were given
class Prototype {
 public:
  Prototype() : dir_(scratch("prototype")) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "frames");
    fxhost::Image picture = fxhost::demoFrame(0.5, 64, 36);
    writePicture(dir_ / "pic.png", picture);
    for (int c = 0; c < 4; ++c) picture.pixel(0, 0)[c] = 255;
    writePicture(dir_ / "spot.png", picture);
    writePicture(dir_ / "opaque.png", opaquePicture(64, 36));
    for (int k = 0; k < 3; ++k)
      writePicture(dir_ / ("frames/frame_000" + std::to_string(k) + ".png"), fxhost::demoFrame(k / 10.0, 64, 36));
    std::ofstream(dir_ / "frames/notes.txt") << "not a frame\n";
    const Outcome clip = ruvofx(dir_, "render {pass} --quiet --input frames --out clip.webm");
    EXPECT_EQ(clip.status, 0) << clip.said;
    fs::create_directories(dir_ / "presets");
    std::ofstream(dir_ / "presets/broken.json") << "{\"Height\": 0.5\n\"Palette\": \"Toxic\"}\n";
    std::ofstream(dir_ / "presets/twice.json") << "{\n  \"Height\": 0.5,\n  \"Height\": 0.6\n}\n";
    std::ofstream(dir_ / "presets/unknown.json") << "{\n  \"Height\": 0.5,\n  \"Bogus\": 1\n}\n";
    std::ofstream(dir_ / "presets/option.json") << "{\n  \"Palette\": \"Purple\"\n}\n";
    std::ofstream(dir_ / "presets/high.json") << "{\n  \"Height\": 5\n}\n";
    fs::create_directories(dir_ / "bin");
    for (const char* program : {"ffmpeg", "ffprobe"}) {
      std::ofstream(dir_ / "bin" / program) << "#!/bin/sh\nfor word; do last=$word; done\n"
                                                "echo \"$last: Invalid argument\" >&2\nexit 1\n";
      fs::permissions(dir_ / "bin" / program, fs::perms::owner_all);
    }
  }
  ~Prototype() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

const fs::path& prototype() {
  static const Prototype made;
  return made.dir();
}

struct Case {
  const char* name;
  const char* command;  // the words after ruvofx
  int status;
  const char* said;                // ECMAScript regex for all that was said
  std::vector<std::string> made = {};  // files that may be new or rewritten, and must be there
  std::vector<std::string> gone = {};  // files that must have been removed
  const char* environment = "";
};

void runCase(const Case& c) {
  SCOPED_TRACE(c.name);
  const fs::path dir = scratch("case");
  fs::remove_all(dir);
  fs::copy(prototype(), dir, fs::copy_options::recursive);
  // Two more names for pic.png, which a copy of the folder would not keep as links.
  fs::create_hard_link(dir / "pic.png", dir / "link.png");
  fs::create_symlink("pic.png", dir / "alias.png");
  const std::map<std::string, std::string> before = snapshot(dir);

  const Outcome run = ruvofx(dir, c.command, c.environment);
  EXPECT_EQ(run.status, c.status) << c.command << "\n" << run.said;
  EXPECT_TRUE(std::regex_match(run.said, std::regex(c.said))) << c.command << "\nsaid:\n" << run.said;

  std::map<std::string, std::string> after = snapshot(dir);
  for (const std::string& name : c.made) {
    EXPECT_EQ(after.count(name), 1u) << name << " was not made";
    after.erase(name);
  }
  std::map<std::string, std::string> expected = before;
  for (const std::string& name : c.gone) {
    EXPECT_EQ(after.count(name), 0u) << name << " is still there";
    expected.erase(name);
  }
  for (const std::string& name : c.made) expected.erase(name);
  for (const auto& [name, content] : after)
    EXPECT_TRUE(expected.count(name) && expected[name] == content) << name << " was made or changed";
  for (const auto& [name, content] : expected) EXPECT_EQ(after.count(name), 1u) << name << " was removed";
  fs::remove_all(dir);
}

// Exit statuses: one meaning each, listed in --help.
TEST(RuvofxCommandLine, ExitStatusesSayWhatFailed) {
  const Case cases[] = {
      {"the statuses are listed", "--help", 0,
       R"([\s\S]*Exit status:\n  0  done\n  1  the plugin [^\n]*\n  2  the command line[^\n]*\n)"
       R"(  3  an input cannot be read[^\n]*\n  4  the output cannot be written[\s\S]*  5  compare[\s\S]*)"},
      {"a bad value", "render {pass} --out a.png --frames x", 2, "error: --frames expects [^\n]*\n"},
      {"an unknown parameter", "render {pass} --out a.png --set Bogus=1", 2,
       "error: unknown parameter \"Bogus\"[^\n]*\n"},
      {"a missing input", "render {pass} --input missing.png --out a.png", 3, "error: no such file: missing.png\n"},
      {"an input of no known kind", "render {pass} --input frames/notes.txt --out a.png", 3,
       "error: cannot read frames/notes.txt: [^\n]*\n"},
      {"a folder that cannot be made", "render {pass} --out pic.png/a.png", 4, "error: cannot create pic.png: [^\n]*\n"},
      // A mistyped path must not grow a tree of folders: only the output's own folder is made.
      {"a folder under a missing one", "render {pass} --out missing/folder/a.png", 4,
       "error: no folder missing for --out missing/folder/a.png: render makes the output's own folder, not the "
       "folders above it\n"},
      {"frames under a missing folder", "render {pass} --out missing/frames", 4,
       "error: no folder missing for --out missing/frames: [^\n]*\n"},
      {"the output's own folder is made", "render {pass} --input pic.png --out new/a.png --quiet", 0, "", {"new/a.png"}},
      {"a library that is no plugin", "info pic.png", 1, "error: cannot load plugin: [^\n]*\n"},
      {"pictures that differ", "compare pic.png opaque.png", 5,
       "max difference [0-9]+ [^\n]*\nerror: difference [0-9]+ exceeds the tolerance 0\n"},
  };
  for (const Case& c : cases) runCase(c);
}

// A render never writes over what it reads, by whatever path, and never mixes its frames with an
// earlier render's; refused, it leaves every file as it was and nothing of its own.
TEST(RuvofxCommandLine, NoUserFileIsDestroyed) {
#define OVER_INPUT(out, input) "error: --out " out " is the input " input "; writing it would destroy it, so write somewhere else\n"
#define EARLIER_FRAMES "error: frames already holds 3 frames of an earlier render; give --overwrite to replace them, or another --out\n"
  const Case cases[] = {
      {"a picture onto itself", "render {pass} --input pic.png --out pic.png", 4, OVER_INPUT("pic.png", "pic.png")},
      {"by another spelling", "render {pass} --input pic.png --out frames/../pic.png", 4,
       OVER_INPUT("frames/../pic.png", "pic.png")},
      {"through a symbolic link", "render {pass} --input pic.png --out alias.png", 4, OVER_INPUT("alias.png", "pic.png")},
      {"through a hard link", "render {pass} --input pic.png --out link.png", 4, OVER_INPUT("link.png", "pic.png")},
      {"a clip onto itself", "render {pass} --input clip.webm --out clip.webm --frames 2", 4,
       OVER_INPUT("clip.webm", "clip.webm")},
      {"onto the background", "render {pass} --over pic.png --out pic.png", 4, OVER_INPUT("pic.png", "pic.png")},
      {"a sheet onto its input", "sheet {pass} --input pic.png --out alias.png", 4, OVER_INPUT("alias.png", "pic.png")},
      {"a frame of the input folder", "render {pass} --input frames --out frames/frame_0001.png --frames 1", 4,
       OVER_INPUT("frames/frame_0001.png", "frames/frame_0001.png")},
      {"a folder into itself", "render {pass} --input frames --out frames --overwrite", 4,
       OVER_INPUT("frames", "frames")},
      {"replacing the input frame", "render {pass} --input frames/frame_0001.png --out frames --overwrite", 4,
       "error: --overwrite would remove the input frames/frame_0001.png; write somewhere else\n"},
      {"a folder of earlier frames", "render {pass} --out frames --frames 2 --size 32x18", 4, EARLIER_FRAMES},
      {"the demo into earlier frames", "demo --out frames", 4, EARLIER_FRAMES},
      {"earlier frames kept when --set is wrong", "render {pass} --out frames --overwrite --set Bogus=1", 2,
       R"(error: unknown parameter "Bogus"[^\n]*\n)"},
      {"earlier frames replaced", "render {pass} --out frames --frames 2 --size 32x18 --overwrite", 0,
       R"(wrote frames/frame_0000.png to frame_0001.png: 2 frames of 32x18 in [0-9.]+ s\n)",
       {"frames/frame_0000.png", "frames/frame_0001.png"}, {"frames/frame_0002.png"}},
      {"the demo's frames replaced", "demo --out frames --size 32x18 --overwrite", 0,
       R"(wrote frames/frame_0000.png: 1 frame of 32x18 in [0-9.]+ s\n)", {"frames/frame_0000.png"},
       {"frames/frame_0001.png", "frames/frame_0002.png"}},
  };
#undef OVER_INPUT
#undef EARLIER_FRAMES
  for (const Case& c : cases) runCase(c);
}

// Starts a long clip render into `dir` in a process group of its own, with the interruptions at
// their defaults (as in a terminal, not as in a background job), its messages going to `said`.
pid_t startLongClipRender(const fs::path& dir, const fs::path& said) {
  const std::vector<std::string> words = {RUVOFX_TOOL, "render", FXHOST_TEST_PLUGIN, "--quiet", "--size", "64x36",
                                          "--frames", "100000", "--out", (dir / "clip.webm").string()};
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, RUVOFX_TOOL, &files, &attributes, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// True once `dir` holds the clip's hidden unfinished file, ffmpeg then being at work.
bool waitForPartialClip(const fs::path& dir) {
  for (int tries = 0; tries < 600; ++tries) {
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind(".clip.webm.", 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Ctrl-C reaches the whole process group, ffmpeg with it; SIGTERM from a process manager reaches
// ruvofx alone, which must then stop ffmpeg itself. Either way nothing is left: no clip, no
// hidden unfinished file, no ffmpeg, and the tool ends by the signal it got.
TEST(RuvofxCommandLine, AnInterruptedClipRenderLeavesNothing) {
  const struct {
    const char* name;
    int signal;
    bool wholeGroup;
  } cases[] = {{"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}, {"hang-up", SIGHUP, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = scratch("interrupted"), said = scratch("interrupted.said");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const pid_t pid = startLongClipRender(dir, said);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForPartialClip(dir)) << readFile(said);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // frames going down the pipe
    kill(c.wholeGroup ? -pid : pid, c.signal);
    int wait = 0;
    ASSERT_EQ(waitpid(pid, &wait, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == c.signal) << "wait status " << wait;
    EXPECT_EQ(readFile(said), "error: interrupted\n");
    EXPECT_TRUE(fs::is_empty(dir)) << fs::directory_iterator(dir)->path();
    const bool groupLeft = kill(-pid, 0) == 0;
    EXPECT_FALSE(groupLeft) << "a process of the render is still running";
    if (groupLeft) kill(-pid, SIGKILL);
    fs::remove_all(dir);
    fs::remove(said);
  }
}

// ffmpeg names files as it was given them: "file:NAME", or the hidden temporary a clip is
// written under. The user must read their own file's name.
TEST(RuvofxCommandLine, ClipErrorsNameTheUsersFile) {
  const char* failingFfmpeg = R"(PATH="$PWD/bin:$PATH")";
  const Case cases[] = {
      {"writing", "render {pass} --input pic.png --out out.webm", 4,
       "error: cannot write out.webm: ffmpeg failed: Invalid argument\n", {}, {}, failingFfmpeg},
      {"writing into a folder", "render {pass} --input pic.png --out frames/out.mp4", 4,
       "error: cannot write frames/out.mp4: ffmpeg failed: Invalid argument\n", {}, {}, failingFfmpeg},
      {"reading", "render {pass} --input clip.webm --out out.png", 3,
       "error: cannot read clip.webm: ffprobe failed: Invalid argument\n", {}, {}, failingFfmpeg},
  };
  for (const Case& c : cases) runCase(c);
}

// compare: by default any difference fails; --within D:P replaces that with a share of pixels,
// and --tolerance still limits the largest difference when given as well.
TEST(RuvofxCommandLine, CompareWithinReplacesTheExactDefault) {
#define ONE_SPOT R"(max difference 255 \(premultiplied RGBA8\) over 1 pictures\n)"
  const Case cases[] = {
      {"exact by default", "compare pic.png spot.png", 5,
       ONE_SPOT "error: difference 255 exceeds the tolerance 0\n"},
      {"enough pixels within", "compare pic.png spot.png --within 2:99.9", 0,
       ONE_SPOT "99.957% of pixels within 2\n"},
      {"too few pixels within", "compare pic.png spot.png --within 2:100", 5,
       ONE_SPOT "99.957% of pixels within 2\nerror: only 99.957% of pixels are within 2, 100.000% required\n"},
      {"both limits", "compare pic.png spot.png --tolerance 100 --within 2:99.9", 5,
       ONE_SPOT "99.957% of pixels within 2\nerror: difference 255 exceeds the tolerance 100\n"},
  };
#undef ONE_SPOT
  for (const Case& c : cases) runCase(c);
}

// --set takes what hosts show: display names, and option texts in any case. A value beyond its
// parameter's range is said once, however many frames it holds for.
TEST(RuvofxCommandLine, SettingsTakeTheNamesUsersSee) {
#define WROTE_OUT R"(wrote out.png: 1 frame of 64x36 in [0-9.]+ s\n)"
  const Case cases[] = {
      {"display names", R"(render {fire} --input pic.png --out out.png --set "Mask Source=Luma Key" --set "Flame Scale=2")",
       0, WROTE_OUT, {"out.png"}},
      {"names in any case", R"(render {fire} --input pic.png --out out.png --set "mask source=luma key")", 0,
       WROTE_OUT, {"out.png"}},
      {"an option by the start of its text", R"(render {fire} --input pic.png --out out.png --set "Mask Source=Alpha")",
       0, WROTE_OUT, {"out.png"}},
      {"an option by its number", "render {fire} --input pic.png --out out.png --set Palette=2", 0, WROTE_OUT,
       {"out.png"}},
      {"options listed with their numbers", "render {fire} --input pic.png --out out.png --set Palette=7", 2,
       R"(error: bad option "7" for parameter Palette; give an option's text, the start of it, or its number: )"
       R"(0 Fire, 1 Blue Flame, 2 Toxic, 3 Plasma, 4 White Hot\n)"},
      {"options in any case", R"(render {fire} --input pic.png --out out.png --set "Mask Source=LUMA key")", 0,
       WROTE_OUT, {"out.png"}},
      {"a value beyond the range", "render {fire} --input pic.png --out out.png --set Height=5", 0,
       "warning: --set Height=5 is outside Height's range 0 to 1: 1 is used\n" WROTE_OUT, {"out.png"}},
      {"said once over many frames", "render {pass} --out out --size 32x18 --frames 3 --set Opacity=-1..0.5", 0,
       "warning: --set Opacity=-1..0.5 is outside Opacity's range 0 to 1: 0..0.5 is used\n"
       R"(wrote out/frame_0000.png to frame_0002.png: 3 frames of 32x18 in [0-9.]+ s\n)",
       {"out/frame_0000.png", "out/frame_0001.png", "out/frame_0002.png"}},
      {"an option in any case", "render {pass} --input pic.png --out out.png --set Show=ALPHA", 0, WROTE_OUT,
       {"out.png"}},
  };
#undef WROTE_OUT
  for (const Case& c : cases) runCase(c);
}

// A preset is read the same way by every command: a fault in it is a bad input, named with its
// file and line, and a value brought into range is said to come from the preset.
TEST(RuvofxCommandLine, PresetFaultsAreTheFilesInEveryCommand) {
  const struct {
    const char* name;
    const char* preset;
    int status;
    const char* said;
  } presets[] = {
      {"not JSON", "presets/broken.json", 3, R"(error: presets/broken.json, line 2: not JSON: [^\n]*\n)"},
      {"a name twice", "presets/twice.json", 3,
       "error: presets/twice.json, line 3: \"Height\" is given twice \\(first on line 2\\)\n"},
      {"an unknown name", "presets/unknown.json", 3,
       R"(error: presets/unknown.json, line 3: unknown parameter "Bogus"; the plugin's parameters are: [^\n]*\n)"},
      {"an unknown option", "presets/option.json", 3,
       R"(error: presets/option.json, line 2: bad option "Purple" for parameter Palette; [^\n]*\n)"},
      {"no such file", "presets/missing.json", 3, "error: cannot read the preset presets/missing.json\n"},
  };
  for (const auto& p : presets) {
    const std::string render = std::string("render {fire} --input pic.png --out out.png --preset ") + p.preset;
    runCase({p.name, render.c_str(), p.status, p.said});
#ifdef XVFB_RUN
    // play opens its window first; a preset not made yet is where it will save, so no fault.
    if (std::string(p.preset) == "presets/missing.json") continue;
    const std::string play = std::string("play {fire} --size 64x36 --preset ") + p.preset;
    const std::string display = std::string(XVFB_RUN) + " -a";
    runCase({p.name, play.c_str(), p.status, p.said, {}, {}, display.c_str()});
#endif
  }
  runCase({"a value beyond the range", "render {fire} --input pic.png --out out.png --preset presets/high.json", 0,
           "warning: presets/high.json, line 2: Height 5 is outside Height's range 0 to 1: 1 is used\n"
           R"(wrote out.png: 1 frame of 64x36 in [0-9.]+ s\n)",
           {"out.png"}});
}

// An opaque input under the default "Alpha" mask is body everywhere: said once, with the way out.
TEST(RuvofxCommandLine, AnOpaqueInputUnderTheAlphaMaskIsSaidOnce) {
#define WROTE_OUT R"(wrote out.png: 1 frame of 64x36 in [0-9.]+ s\n)"
  const Case cases[] = {
      {"under the alpha mask", "render {fire} --input opaque.png --out out --frames 2", 0,
       R"re(warning: the input is opaque, so with Mask Source "Alpha \(RuvoAlpha\)" all of it is the body: )re"
       R"(no flames, only the palette's tint; give --set "Mask Source=Luma Key" or an input keyed on transparency\n)"
       R"(wrote out/frame_0000.png to frame_0001.png: 2 frames of 64x36 in [0-9.]+ s\n)",
       {"out/frame_0000.png", "out/frame_0001.png"}},
      {"under the luma key", R"(render {fire} --input opaque.png --out out.png --set "Mask Source=Luma Key")", 0,
       WROTE_OUT, {"out.png"}},
      {"a keyed input", "render {fire} --input pic.png --out out.png", 0, WROTE_OUT, {"out.png"}},
      {"a plugin without a mask", "render {pass} --input opaque.png --out out.png", 0, WROTE_OUT, {"out.png"}},
  };
#undef WROTE_OUT
  for (const Case& c : cases) runCase(c);
}

// docs/parameters.md is exactly what info --markdown prints for the plugin. When a parameter or its
// description changes, write it again with that command.
TEST(RuvofxCommandLine, TheParameterReferenceIsWhatInfoPrints) {
  const Outcome run = ruvofx(prototype(), "info {fire} --markdown");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.said, readFile(PARAMETER_REFERENCE))
      << "docs/parameters.md is out of date: ruvofx info build/default/RuvoFire.so --markdown >docs/parameters.md";
}

// A successful command says in one line what it wrote; --quiet says nothing.
TEST(RuvofxCommandLine, OneLineSaysWhatWasWritten) {
  const Case cases[] = {
      {"a picture", "render {pass} --input pic.png --out out.png", 0, R"(wrote out.png: 1 frame of 64x36 in [0-9.]+ s\n)",
       {"out.png"}},
      {"frames", "render {pass} --out out --frames 2 --size 32x18", 0,
       R"(wrote out/frame_0000.png to frame_0001.png: 2 frames of 32x18 in [0-9.]+ s\n)",
       {"out/frame_0000.png", "out/frame_0001.png"}},
      {"a clip", "render {pass} --input clip.webm --out out.webm", 0, R"(wrote out.webm: 3 frames of 64x36 in [0-9.]+ s\n)",
       {"out.webm"}},
      {"quietly", "render {pass} --input pic.png --out out.png --quiet", 0, "", {"out.png"}},
      {"the demo's frames", "demo --out out --size 32x18", 0, R"(wrote out/frame_0000.png: 1 frame of 32x18 in [0-9.]+ s\n)",
       {"out/frame_0000.png"}},
  };
  for (const Case& c : cases) runCase(c);
}

}  // namespace
