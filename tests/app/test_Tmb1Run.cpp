// The program itself, run headless for a few frames with its save folder in
// a scratch folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "XServerKit.h"
#include "app/HwConfig.h"
#include "support/TestSupport.h"
#include "platform/sys/PlatInstance.h"
#include "platform/window/PlatWindowSdl.h"

#include <X11/Xlib.h>  // after the rest: its macros name common words

extern char **environ;

namespace {

struct Tmb1Run {
  int exitCode;
  std::string output;  // debugger output (standard error)
};

// Runs Tmb1 with its save folder under dataHome (after envCommand, e.g. an
// env(1) call); the exit code and what it wrote.
Tmb1Run RunTmb1(const TmbTempDir &dataHome, int frames, const std::string &envCommand = "") {
  const char *binaryDir = getenv("TMB_BINARY_DIR");
  std::string errFile = dataHome.File("stderr.txt");
  std::string command = envCommand + " XDG_DATA_HOME=" + dataHome.Path() +
                        " TMB_EXIT_AFTER_FRAMES=" + std::to_string(frames) + " timeout 600 " +
                        std::string(binaryDir ? binaryDir : ".") + "/Tmb1 2>" + errFile;
  int status = std::system(command.c_str());
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {code, TmbReadFile(errFile)};
}

struct RunCase {
  const char *name;
  const char *config;
};

void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class Tmb1RunModes : public ::testing::TestWithParam<RunCase> {};

TEST_P(Tmb1RunModes, StartsRunsFramesAndStopsWithTheDebugLog) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), std::string("[kZ Config]\ndebug=1\n") + GetParam().config));
  Tmb1Run run = RunTmb1(home, 5);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  size_t started = run.output.find("Debug Session started ");
  size_t built = run.output.find("Startup.lua: entity tree built");
  EXPECT_NE(run.output.find("Creating entity Marker of class EntNull"), std::string::npos) << run.output;
  // The shipped world finds every file and entity it names.
  EXPECT_EQ(run.output.find("WARN"), std::string::npos) << run.output;
  size_t stopped = run.output.find("Debug Session stopped ");
  ASSERT_NE(started, std::string::npos) << run.output;
  ASSERT_NE(built, std::string::npos) << run.output;
  ASSERT_NE(stopped, std::string::npos) << run.output;
  EXPECT_LT(started, built);
  EXPECT_LT(built, stopped);
}

const RunCase kRunCases[] = {
    {"Windowed", ""},
    {"WithoutSound", "enableSound=0\n"},
    {"FullScreen", "windowed=0\nhRes=320\nvRes=240\n"},
    {"ClientSizedBackBuffer", "noResize=1\nwinWidth=300\nwinHeight=200\n"},
    {"DeveloperObserver", "developer=1\n"},
};

INSTANTIATE_TEST_SUITE_P(Modes, Tmb1RunModes, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase> &info) { return info.param.name; });

// Settings the display cannot have do not stop the game: it starts on the
// first display at the desktop's size and the log names the setting.
struct SettingCase {
  const char *name;
  const char *config;
  const char *logged;
};

void PrintTo(const SettingCase &c, std::ostream *os) { *os << c.name; }

class Tmb1StartSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(Tmb1StartSettings, GiveWayAndTheGameStarts) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"),
                           std::string("[kZ Config]\ndebug=1\nrunHwConfig=0\n") + GetParam().config));
  Tmb1Run run = RunTmb1(home, 3, "TMB_MSGBOX=stderr");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(GetParam().logged), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Startup.lua: entity tree built"), std::string::npos) << run.output;
}

const SettingCase kSettingCases[] = {
    {"NoSuchDevice", "deviceId=1\n", "deviceId=1 names no display"},
    {"NoSuchDeviceInFullScreen", "windowed=0\nhRes=320\nvRes=240\ndeviceId=-2\n", "deviceId=-2 names no display"},
    {"WindowWiderThanTheDisplay", "winWidth=20000\n", "winWidth=20000 winHeight=480 does not fit the display"},
    {"ClientSizedWindowTallerThanTheDisplay", "noResize=1\nwinWidth=300\nwinHeight=20000\n",
     "winWidth=300 winHeight=20000 does not fit the display"},
    {"FullScreenWiderThanTheDisplay", "windowed=0\nhRes=20000\nvRes=600\n",
     "hRes=20000 vRes=600 is not offered by the display"},
};

INSTANTIATE_TEST_SUITE_P(Display, Tmb1StartSettings, ::testing::ValuesIn(kSettingCases),
                         [](const ::testing::TestParamInfo<SettingCase> &info) { return info.param.name; });

// Full screen on a real X server (Xvfb, 1024 x 768), with and without a
// window manager: the window must be mapped and show the game, also when
// the chosen mode is one the display does not have (the desktop's is used).
// The server must not reset when its last client leaves: the polling
// xwininfo is often the last, and a client connecting during the reset (the
// game starting) is thrown off.
struct FullScreenCase {
  const char *name;
  const char *windowManager;  // "" for none
  int width, height;
};

void PrintTo(const FullScreenCase &c, std::ostream *os) { *os << c.name; }

class Tmb1FullScreen : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(Tmb1FullScreen, TheWindowIsMappedAndShowsTheGame) {
  const FullScreenCase &c = GetParam();
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"),
                           "[kZ Config]\ndebug=1\nrunHwConfig=0\nwindowed=0\nhRes=" + std::to_string(c.width) +
                               "\nvRes=" + std::to_string(c.height) + "\n"));
  const char *binaryDir = getenv("TMB_BINARY_DIR");
  const std::string dir = binaryDir ? binaryDir : ".";
  const std::string shot = dir + "/tests/artefacts/fullscreen-" + c.name + ".png";
  // Waits (up to five minutes of its own clock: a loaded machine starts the
  // sanitized build slowly) until the window is viewable and the screen is
  // no longer all black, then keeps a picture of the screen. Each X client
  // has a time limit, so that the report is written before the outer one.
  const std::string script =
      "unset SDL_VIDEODRIVER\n" + std::string(c.windowManager) + (c.windowManager[0] ? " >/dev/null 2>&1 &\n" : "\n") +
      "XDG_DATA_HOME=" + home.Path() + " TMB_EXIT_AFTER_FRAMES=100000 " + dir + "/Tmb1 2>" + home.File("log.txt") +
      " & game=$!\n"
      "mapped=0; lit=0; start=$(date +%s)\n"
      "while [ $(( $(date +%s) - start )) -lt 300 ]; do\n"
      "  timeout 100 xwininfo -name Tembrook 2>/dev/null | grep -q IsViewable && mapped=1\n"
      "  [ $mapped = 1 ] && lit=$(timeout 100 import -window root -format '%[fx:maxima>0.1]' info:) && [ \"$lit\" = 1 ] && break\n"
      "  sleep 0.5\n"
      "done\n"
      "timeout 100 xwininfo -name Tembrook | grep -E 'Map State|Width|Height|Absolute'\n"
      "mkdir -p " + dir + "/tests/artefacts; timeout 100 import -window root " + shot + "\n"
      "echo mapped=$mapped lit=$lit after $(( $(date +%s) - start )) s\n"
      "kill $game; wait $game\n";
  ASSERT_TRUE(TmbWriteFile(home.File("run.sh"), script));
  const std::string out = home.File("out.txt");
  const std::string command = "timeout 2100 xvfb-run -a -s '-noreset -screen 0 1024x768x24' sh " +
                              home.File("run.sh") + " >" + out + " 2>&1";
  std::system(command.c_str());
  const std::string report = TmbReadFile(out);
  EXPECT_NE(report.find("mapped=1 lit=1"), std::string::npos) << report << TmbReadFile(home.File("log.txt"));
  EXPECT_NE(report.find("Width: 1024"), std::string::npos) << report;
  EXPECT_NE(report.find("Height: 768"), std::string::npos) << report;
  EXPECT_NE(report.find("Absolute upper-left X:  0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Absolute upper-left Y:  0\n"), std::string::npos) << report;
  EXPECT_EQ(TmbReadFile(home.File("log.txt")).find("WARN"), std::string::npos);
}

const FullScreenCase kFullScreenCases[] = {
    {"DesktopMode", "", 1024, 768},
    {"DesktopModeUnderAWindowManager", "openbox", 1024, 768},
    {"ModeTheDisplayLacks", "", 640, 480},
    {"ModeTheDisplayLacksUnderAWindowManager", "openbox", 800, 600},
};

INSTANTIATE_TEST_SUITE_P(Xvfb, Tmb1FullScreen, ::testing::ValuesIn(kFullScreenCases),
                         [](const ::testing::TestParamInfo<FullScreenCase> &info) { return info.param.name; });

TEST(Tmb1Run, WithoutDebugTheLogStaysSilentAfterTheConfiguration) {
  TmbTempDir home;  // no Config.ini: the defaults apply
  Tmb1Run run = RunTmb1(home, 3);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Debug Session"), std::string::npos) << run.output;
}

// A normal start (no debug log, the launcher not asked for) prints nothing
// on standard error: no script's debug text, no developer's note.
TEST(Tmb1Run, ANormalStartPrintsNothingOnStandardError) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), "[kZ Config]\nrunHwConfig=0\n"));
  Tmb1Run run = RunTmb1(home, 3);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

// A display server no other client holds (a plain Xvfb, a kiosk's X)
// resets as its last connection closes and refuses the next for a moment,
// longer on a busy machine: the start-up's looks at the display closed the
// program's connection before its window was made, which then found no
// display. From its first connection to its last, the program holds one.
TEST(Tmb1Run, OnAPlainServerTheStartUpKeepsItsConnectionUntilTheWindowHasIt) {
  XVFBSERVER x(XVFB_PLAIN);
  ASSERT_FALSE(x.Display().empty()) << x.Output();
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), "[kZ Config]\nrunHwConfig=0\n"));
  Tmb1Run run = RunTmb1(home, 3, "env DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string audit = x.Output();
  int clients = 0, leftAlone = 0;
  for (size_t at = audit.find(" client "); at != std::string::npos; at = audit.find(" client ", at + 1)) {
    const size_t end = audit.find('\n', at);
    const std::string line = audit.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.find(" connected") != std::string::npos)
      ++clients;
    else if (line.find(" disconnected") != std::string::npos && --clients == 0)
      ++leftAlone;
  }
  EXPECT_EQ(clients, 0) << audit;
  EXPECT_EQ(leftAlone, 1) << "left without a client before the end:\n" << audit;
}

// Where the game's window cannot be had, a start says why and ends, the
// first start (the launcher's) as every later one: no display can be reached
// (SDL would fall back to a driver that shows nothing, and the game would run
// unseen), or the display has no OpenGL 2.1.
struct NoWindowCase {
  const char *name;
  const char *config;  // null: none yet, the first start
  const char *command;
  const char *said;
};

void PrintTo(const NoWindowCase &c, std::ostream *os) { *os << c.name; }

class Tmb1NoWindow : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(Tmb1NoWindow, ItSaysWhyAndEnds) {
  const NoWindowCase &c = GetParam();
  TmbTempDir home;
  if (c.config) {
    ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), c.config));
  }
  Tmb1Run run = RunTmb1(home, 3, c.command);
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("DirectX"), std::string::npos) << run.output;
}

const char *const kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TMB_MSGBOX=stderr";
const char *const kNoDisplaySaid = "The game window could not be created: no display could be opened";

const NoWindowCase kNoWindowCases[] = {
    {"LaterStartWithoutADisplay", "[kZ Config]\nrunHwConfig=0\n", kNoDisplay, kNoDisplaySaid},
    {"FirstStartWithoutADisplay", nullptr, kNoDisplay, kNoDisplaySaid},
    {"FirstStartWithoutADisplayWithX11Asked", nullptr,
     "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 TMB_MSGBOX=stderr", kNoDisplaySaid},
    {"FirstStartOnADisplayWithoutOpenGl", nullptr,
     "xvfb-run -a -s '-extension GLX' env SDL_VIDEODRIVER=x11 TMB_MSGBOX=stderr",
     "The game window could not be created: OpenGL 2.1 could not be started"},
};

INSTANTIATE_TEST_SUITE_P(Starts, Tmb1NoWindow, ::testing::ValuesIn(kNoWindowCases),
                         [](const ::testing::TestParamInfo<NoWindowCase> &info) { return info.param.name; });

TEST(Tmb1Run, ASecondCopyAsksTheFirstToComeForwardAndEnds) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), "[kZ Config]\ndebug=1\n"));
  int held = 0;
  int lock = PlatInstanceLock(home.File("Tembrook/").c_str(), &held);
  ASSERT_GE(lock, 0);
  Tmb1Run run = RunTmb1(home, 3);
  PlatInstanceUnlock(lock);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output.find("Debug Session started"), std::string::npos) << run.output;
  EXPECT_EQ(PlatInstanceTakeRaiseRequest(), 1);
  EXPECT_EQ(PlatInstanceTakeRaiseRequest(), 0);
}

// Whatever the save folder holds at "Instance.lock" (where an older lock
// file stood), a second copy started while the first runs ends without
// starting; the first runs on to an orderly end.
struct LockEntryCase {
  const char *name;
  const char *make;  // shell command, run in the save folder
};

void PrintTo(const LockEntryCase &c, std::ostream *os) { *os << c.name; }

class Tmb1TwoCopies : public ::testing::TestWithParam<LockEntryCase> {};

TEST_P(Tmb1TwoCopies, NeverRunOnOneSaveFolder) {
  TmbTempDir home;
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), "[kZ Config]\ndebug=1\n"));
  const char *binaryDir = getenv("TMB_BINARY_DIR");
  const std::string program = std::string(binaryDir ? binaryDir : ".") + "/Tmb1";
  const std::string first = home.File("first.txt"), second = home.File("second.txt");
  const std::string run = "XDG_DATA_HOME=" + home.Path() + " TMB_EXIT_AFTER_FRAMES=";
  const std::string script = "cd " + home.File("Tembrook") + " && " + GetParam().make + " || exit 9\n" + run +
                             "100000 " + program + " 2>" + first + " & game=$!\n" +
                             "for i in $(seq 3000); do grep -q 'entity tree built' " + first +
                             " && break; sleep 0.1; done\n" + run + "3 timeout 600 " + program + " 2>" + second +
                             "\necho second=$?\nkill $game; wait $game; echo first=$?\n";
  ASSERT_TRUE(TmbWriteFile(home.File("run.sh"), script));
  const std::string out = home.File("out.txt");
  std::system(("timeout 1500 sh " + home.File("run.sh") + " >" + out + " 2>&1").c_str());
  const std::string report = TmbReadFile(out), firstLog = TmbReadFile(first), secondLog = TmbReadFile(second);
  EXPECT_NE(firstLog.find("entity tree built"), std::string::npos) << report << firstLog;
  EXPECT_EQ(report.find("second=0"), std::string::npos) << report << secondLog;
  EXPECT_EQ(secondLog.find("Debug Session started"), std::string::npos) << secondLog;
  EXPECT_NE(report.find("first=0"), std::string::npos) << report << firstLog;
  EXPECT_NE(firstLog.find("Debug Session stopped"), std::string::npos) << firstLog;
}

const LockEntryCase kLockEntries[] = {
    {"AFolder", "mkdir Instance.lock"},
    {"AFifo", "mkfifo Instance.lock"},
    {"ADanglingLink", "ln -s gone Instance.lock"},
};

INSTANTIATE_TEST_SUITE_P(LockEntries, Tmb1TwoCopies, ::testing::ValuesIn(kLockEntries),
                         [](const ::testing::TestParamInfo<LockEntryCase> &info) { return info.param.name; });

// Leaving the launcher at the first start is the player's choice, by every
// way out it has: the program ends with status 0 (so the set-up's play
// command reports no failure) and writes no settings. On a real X server,
// with the keys and clicks a player gives.
struct LauncherExitCase {
  const char *name;
  std::function<bool(const std::string &display, const XWINDOWPLACE &launcher, pid_t game)> leave;
};

void PrintTo(const LauncherExitCase &c, std::ostream *os) { *os << c.name; }

// The program's first start on that X server, its save folder under home;
// its process, or -1.
pid_t StartFirstStart(const XVFBSERVER &x, const TmbTempDir &home) {
  const char *binaryDir = getenv("TMB_BINARY_DIR");
  const std::string program = std::string(binaryDir ? binaryDir : ".") + "/Tmb1";
  // Message boxes are the display's: the launcher shows only where one is.
  const std::string command = "exec env -u TMB_MSGBOX DISPLAY=" + x.Display() + " SDL_VIDEODRIVER=x11 XDG_DATA_HOME=" +
                              home.Path() + " " + program + " 2>" + home.File("log.txt");
  const char *argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t game = -1;
  return posix_spawnp(&game, "sh", nullptr, nullptr, const_cast<char **>(argv), environ) == 0 ? game : -1;
}

// The first start left without playing ends with status 0 and writes no
// settings; one that stays is killed.
void ExpectEndedWritingNothing(pid_t game, const TmbTempDir &home) {
  int status = -1;
  for (int waited = 0; waited < 3000 && waitpid(game, &status, WNOHANG) == 0; ++waited)
    usleep(100000);
  if (status == -1) {
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    ADD_FAILURE() << "the program stayed";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << TmbReadFile(home.File("log.txt"));
  EXPECT_FALSE(std::filesystem::exists(home.File("Tembrook/Config.ini")));
}

class Tmb1LauncherExit : public ::testing::TestWithParam<LauncherExitCase> {};

// The middle of a control of the launcher's main dialog, on the screen.
bool ClickControl(const std::string &display, const XWINDOWPLACE &launcher, int id) {
  HWCONFIG templates;  // registers the dialog's layout
  const CWDLGTEMPLATE *main = CwDlgFindTemplate(HWCFG_DLG_MAIN);
  for (int i = 0; main && i < main->controlCount; ++i) {
    const CWDLGCONTROL &c = main->controls[i];
    if (c.id == id)
      return XClickAt(display, launcher.x + (2 * c.x + c.width) * launcher.width / (2 * main->width),
                      launcher.y + (2 * c.y + c.height) * launcher.height / (2 * main->height));
  }
  return false;
}

TEST_P(Tmb1LauncherExit, EndsWithoutAFailureAndWritesNothing) {
  XVFBSERVER x;
  ASSERT_FALSE(x.Display().empty()) << x.Output();
  TmbTempDir home;
  const pid_t game = StartFirstStart(x, home);
  ASSERT_GT(game, 0);
  XWINDOWPLACE launcher = {};
  bool shown = false;
  for (int waited = 0; !shown && waited < 3000 && waitpid(game, nullptr, WNOHANG) == 0; ++waited)
    if (!(shown = XFindShownWindow(x.Display(), "Tembrook", &launcher)))
      usleep(100000);
  EXPECT_TRUE(shown) << TmbReadFile(home.File("log.txt"));
  if (shown) {
    EXPECT_TRUE(GetParam().leave(x.Display(), launcher, game));
  }
  ExpectEndedWritingNothing(game, home);
}

const LauncherExitCase kLauncherExits[] = {
    {"TheExitButton",
     [](const std::string &display, const XWINDOWPLACE &launcher, pid_t) {
       return ClickControl(display, launcher, HWCFG_EXIT);
     }},
    {"Esc", [](const std::string &display, const XWINDOWPLACE &, pid_t) { return XPressKey(display, "Escape"); }},
    {"TheWindowsClose",
     [](const std::string &display, const XWINDOWPLACE &, pid_t) {
       return XCloseWindowsNamed(display, "Tembrook") == 1;
     }},
    {"Sigterm", [](const std::string &, const XWINDOWPLACE &, pid_t game) { return kill(game, SIGTERM) == 0; }},
};

INSTANTIATE_TEST_SUITE_P(Xvfb, Tmb1LauncherExit, ::testing::ValuesIn(kLauncherExits),
                         [](const ::testing::TestParamInfo<LauncherExitCase> &info) { return info.param.name; });

// An X request about a window that is gone (SDL wakes a loop that waits for
// events by an event sent to its window, which may just have been closed)
// does not end the program, as Xlib's own handler would: the launcher's
// close ended the first start with status 1 now and then.
TEST(Tmb1XErrors, ARequestAboutAWindowThatIsGoneDoesNotEndTheProgram) {
  XVFBSERVER x;
  ASSERT_FALSE(x.Display().empty()) << x.Output();
  const pid_t child = fork();  // SDL's video and Xlib's handlers are the process's
  if (child == 0) {
    setenv("DISPLAY", x.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (PlatWindowStartVideo() != 0)
      _exit(5);
    Display *display = XOpenDisplay(x.Display().c_str());
    if (!display)
      _exit(6);
    XEvent wake = {};
    wake.xclient.type = ClientMessage;
    wake.xclient.format = 32;
    XSendEvent(display, 0x3fffff0, False, NoEventMask, &wake);
    XSync(display, False);
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A SIGTERM at any moment of the first start, from the moment the program
// takes the signal on, before the launcher shows or while it opens, is
// taken up as at the launcher: the program ends with status 0 and writes
// nothing (a request that came before the launcher's window could hear it
// was lost, and the last resort ended the program).
bool TakesSigterm(pid_t pid) {
  const std::string status = TmbReadFile("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find("SigCgt:\t");
  return at != std::string::npos && (std::stoull(status.substr(at + 8, 16), nullptr, 16) >> (SIGTERM - 1) & 1);
}

TEST(Tmb1LauncherSignal, ASignalBeforeTheLauncherShowsEndsTheProgramInOrder) {
  XVFBSERVER x;
  ASSERT_FALSE(x.Display().empty()) << x.Output();
  for (int afterMs : {0, 50, 200, 1000}) {
    SCOPED_TRACE(afterMs);
    TmbTempDir home;
    const pid_t game = StartFirstStart(x, home);
    ASSERT_GT(game, 0);
    for (int waited = 0; waited < 60000 && !TakesSigterm(game) && waitpid(game, nullptr, WNOHANG) == 0; ++waited)
      usleep(1000);
    usleep(afterMs * 1000);
    kill(game, SIGTERM);
    ExpectEndedWritingNothing(game, home);
  }
}

// What a shell may hand the program: standard error a pipe whose reader
// leaves (`2>&1 | head`), a file size limit below its settings' file
// (`ulimit -f`), standard input, output and error closed (`<&- >&- 2>&-`).
// None of them ends the game early: a failed write is a failed write (the
// settings file kept whole as it was), and nothing the game opens becomes a
// standard descriptor. Each run ends by SIGTERM, in order.
struct ShellGiftCase {
  const char *name;
  const char *shell;   // the line that starts GAME, which writes status.txt after it
  const char *limit;   // set in the program's own shell before it starts
  const char *kept;    // what the run must show (its status, descriptors)
  bool settingsAsBefore;  // the settings file could not be rewritten
};

void PrintTo(const ShellGiftCase &c, std::ostream *os) { *os << c.name; }

class Tmb1ShellGifts : public ::testing::TestWithParam<ShellGiftCase> {};

TEST_P(Tmb1ShellGifts, EndInOrder) {
  const ShellGiftCase &c = GetParam();
  TmbTempDir home;
  const std::string config = "[kZ Config]\ndebug=1\nrunHwConfig=0\n";
  ASSERT_TRUE(TmbWriteFile(home.File("Tembrook/Config.ini"), config));
  const char *binaryDir = getenv("TMB_BINARY_DIR");
  const std::string game = "sh -c 'echo $$ >game.pid; " + std::string(c.limit) + " exec env XDG_DATA_HOME=" +
                           home.Path() + " TMB_EXIT_AFTER_FRAMES=100000 " +
                           std::string(binaryDir ? binaryDir : ".") + "/Tmb1'";
  std::string line = c.shell;
  line.replace(line.find("GAME"), 4, game);
  // Once the program holds its save folder: what its standard descriptors
  // are, then SIGTERM.
  const std::string script = "cd " + home.Path() + "\n(" + line +
                             ") & runner=$!\n"
                             "for i in $(seq 6000); do game=$(cat game.pid 2>/dev/null); ls -l /proc/$game/fd "
                             "2>/dev/null | grep -q " + home.File("Tembrook") + " && break; sleep 0.1; done\n"
                             "echo fds $(readlink /proc/$game/fd/0 /proc/$game/fd/1 /proc/$game/fd/2) >fds.txt\n"
                             "kill -TERM $game\nwait $runner\n";
  ASSERT_TRUE(TmbWriteFile(home.File("run.sh"), script));
  std::system(("timeout 1500 bash " + home.File("run.sh") + " >" + home.File("out.txt") + " 2>&1").c_str());
  const std::string report = TmbReadFile(home.File("out.txt")) + TmbReadFile(home.File("status.txt")) +
                             TmbReadFile(home.File("fds.txt"));
  EXPECT_NE(report.find("status=0"), std::string::npos) << report << TmbReadFile(home.File("log.txt"));
  EXPECT_NE(report.find(c.kept), std::string::npos) << report;
  const std::string settings = TmbReadFile(home.File("Tembrook/Config.ini"));
  if (c.settingsAsBefore) {
    EXPECT_EQ(settings, config) << "kept whole as it was";
  } else {
    EXPECT_NE(settings.find("debug=1"), std::string::npos) << "whole: " << settings;
  }
}

const ShellGiftCase kShellGifts[] = {
    {"StandardErrorToAReaderThatLeaves", "{ GAME 2>&1; echo status=$? >status.txt; } | head -c 1 >/dev/null", "",
     "status=0", false},
    {"AFileSizeLimitBelowTheSettings", "{ GAME; echo status=$? >status.txt; } 2>&1 | cat >log.txt", "ulimit -f 0;",
     "status=0", true},
    {"StandardDescriptorsClosed", "GAME <&- >&- 2>&-; echo status=$? >status.txt", "",
     "fds /dev/null /dev/null /dev/null", false},
};

INSTANTIATE_TEST_SUITE_P(Shells, Tmb1ShellGifts, ::testing::ValuesIn(kShellGifts),
                         [](const ::testing::TestParamInfo<ShellGiftCase> &info) { return info.param.name; });

}  // namespace
