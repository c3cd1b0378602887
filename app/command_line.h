#pragma once
// The driftwake command line: the game's own options and the tools' subcommands, read once at start.

#include <optional>
#include <string>

#include "app/sheet.h"
#include "app/verify.h"
#include "platform/report/report_server.h"

namespace dw {

/// How one run of the game goes: where its files are, what it shows and what plays it.
struct PlayOptions {
  std::string dataDir, content, scene = "splash", script, trace, screenshot, platform = "desktop";
  std::string reportUrl;  ///< with --report-url: where this run's access report goes, or "none"
  std::string stageFile;  ///< with --stage-file: played in place of the scene's stage at --stage (or 0)
  bool headless = false, realtime = false, fullscreen = false;
  std::string size = "540x960";  ///< --size: the frame's pixels, and the aspect a window keeps
  bool debugMenu = false;  ///< with --debug-menu: the scene's "Debug Menu" is switched on
  bool autoplay = false;   ///< with --autoplay: each stage plays its solution, "Next" after each clear
  int autoplayTo = 0;      ///< with --autoplay-to: the running number whose clear ends the autoplay, 0: none
  bool quitAtOutcome = false;  ///< with --quit-at-outcome: the run ends at the first clear or failure
  bool frameTimes = false;  ///< with --frame-times: the trace gets a "frame" line per frame
  bool drawOnlyPictured = false;  ///< with --draw-only-pictured: a headless run draws only its screenshots' frames
  bool crashAtClearShown = false;  ///< with --crash-at-clear-shown: killed once the clear screen is first presented
  double seconds = -1;       ///< game seconds after which the run quits; -1: none asked for
  double screenshotAt = 0;   ///< game seconds of the --screenshot frame
  int stage = -1;  ///< with --stage: the stage index the run starts on
};

/// What the program was asked to do.
enum class Command { Play, ReportServer, Events, Notifications, Verify, Sheet };

/// The whole command line, read.
struct CommandLine {
  Command command = Command::Play;
  PlayOptions play;               ///< the game's options; for the tools, `content` and `dataDir` only
  ReportServerSettings server;    ///< report-server
  bool listReports = false;       ///< report-server --list
  VerifyOptions verify;           ///< verify, without its stage range
  SheetOptions sheet;             ///< sheet, without its stage range
  std::string stages;             ///< verify's or sheet's --stages text; empty: the whole stage list
};

/// Reads `argv` into `line`. The exit code to end with at once (0 after --help or --version, 2 for a bad
/// command line, with its message printed), or nothing to go on.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& line);

}  // namespace dw
