/*
 * Turns argv into a CommandLine with CLI11. Options are bound to fields of the struct, which keep
 * the defaults they already hold when an option is absent; the checks and the excludes and needs
 * links are enforced during the parse. After it, the subcommand that was given sets line.command,
 * while a help request or an error becomes an exit code.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/child_runs.h"
#include "app/frame_size.h"
#include "app/version.h"
#include "app/whole_number.h"

namespace dw {

// The bindings refer into line, so its fields are written while the parse runs. After a bad
// command line some of them may already be set, and only the returned code counts.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& line) {
  CLI::App cli{"Driftwake"};
  cli.set_version_flag("--version", versionLine());
  cli.add_option("--data-dir", line.play.dataDir, "folder for saved state and the log (default $XDG_DATA_HOME/driftwake)");
  cli.add_option("--content", line.play.content,
                 "content folder holding scenes, stages and prefabs (default: the one installed with the program)");
  // capture_default_str copies the field's present value, here "splash", into the help text.
  cli.add_option("--scene", line.play.scene, "scene to open: a name under content/scenes/ or a .json file")
      ->capture_default_str();
  cli.add_flag("--headless", line.play.headless, "run without a display, in fixed steps as fast as the machine allows");
  cli.add_flag("--realtime", line.play.realtime, "pace a headless run to the clock");
  cli.add_option("--size", line.play.size, "frame size WxH in pixels: the headless frame, or the window's at start (its aspect is kept)")
      ->check(frameSize())
      ->capture_default_str();
  cli.add_flag("--fullscreen", line.play.fullscreen, "start the window full screen (F11 toggles it)");
  cli.add_flag("--debug-menu", line.play.debugMenu, "show the debug overlay (shadows-only look, test card) of the splash scene");
  cli.add_option("--seconds", line.play.seconds, "stop after this many seconds of game time, running the quit handlers");
  cli.add_option("--stage", line.play.stage, "start on this stage index of the stage list, as if the progress had been saved there")
      ->check(wholeNumber(0, 1'000'000));
  cli.add_option("--stage-file", line.play.stageFile,
                 "play this stage file (under the content folder, or an absolute path) in place of the scene's "
                 "stage at --stage (default 0)");
  auto* scriptOpt = cli.add_option("--script", line.play.script, "timed actions to play (docs/scripting.md)");
  // Autoplay loads each stage's solution into the script player in place of its list, so a
  // --script's actions would not survive beside it.
  auto* autoplayOpt = cli.add_flag("--autoplay", line.play.autoplay, "play on from the saved stage by each stage's solution, as a demo")
      ->excludes(scriptOpt);
  // The range starts at 1 because 0 in autoplayTo means no last level.
  cli.add_option("--autoplay-to", line.play.autoplayTo, "with --autoplay: end it at the clear of this level (the number shown)")
      ->check(wholeNumber(1, 1'000'000))
      ->needs(autoplayOpt);
  cli.add_flag("--quit-at-outcome", line.play.quitAtOutcome, "end the run at the stage's first clear or failure (the stage tools' runs)");
  cli.add_flag("--draw-only-pictured", line.play.drawOnlyPictured,
               "headless: draw only the frames the screenshots picture (the stage tools' runs)");
  cli.add_flag("--crash-at-clear-shown", line.play.crashAtClearShown,
               "end the process as a kill would right after the first frame showing the clear screen is presented");
  auto* traceOpt = cli.add_option("--trace", line.play.trace, "write one JSON line per notable happening to this file");
  cli.add_flag("--frame-times", line.play.frameTimes, "add a \"frame\" line per frame to the trace: its real time by phase, in ms")
      ->needs(traceOpt);
  // --at is refused without --screenshot; a --screenshot without --at pictures the frame at 0
  // seconds.
  auto* shot = cli.add_option("--screenshot", line.play.screenshot, "write a PNG of the frame at --at seconds");
  cli.add_option("--at", line.play.screenshotAt, "seconds of game time of the --screenshot frame")->needs(shot);
  cli.add_option("--report-url", line.play.reportUrl,
                 "post this run's access report to URL, or \"none\" (default: the platform's endpoint in a window "
                 "a person plays; none headless, scripted or in autoplay)")
      ->check(CLI::Validator(
          [](std::string& url) -> std::string {
            if (url == "none" || url.starts_with("http://") || url.starts_with("https://")) return {};
            return "expected an http:// or https:// URL or \"none\", found \"" + url + "\"";
          },
          "URL|none"));
  cli.add_option("--platform", line.play.platform, "platform whose values the run follows: android, ios or desktop")
      ->check(CLI::IsMember({"android", "ios", "desktop"}))
      ->capture_default_str();

  // driftwake report-server: the local endpoint of the daily access report.
  std::string reportDb;
  // The options above belong to the main command and no subcommand here turns on fallthrough, so
  // they must come before its name: "driftwake --content X verify", not "driftwake verify
  // --content X".
  CLI::App* reportCmd = cli.add_subcommand("report-server", "serve the access-report endpoint on 127.0.0.1");
  reportCmd->add_option("--port", line.server.port, "port on the loopback address")
      ->check(wholeNumber(0, 65535))
      ->capture_default_str();
  reportCmd->add_option("--db", reportDb, "SQLite file the reports are stored in");
  reportCmd->add_option("--fail", line.server.failFirst, "answer 500 to the first N posts")
      ->check(wholeNumber(0, 1'000'000));
  reportCmd->add_flag("--list", line.listReports, "print the stored reports, one per line, and exit");

  // driftwake events / notifications: the desktop's views of what the stand-ins recorded.
  CLI::App* eventsCmd = cli.add_subcommand("events", "print the app events recorded in the data folder");
  CLI::App* notesCmd = cli.add_subcommand("notifications", "list pending and fired notifications");

  // driftwake verify / sheet: the stage tools, each stage played in a child run of this program.
  line.verify.jobs = defaultJobs();
  CLI::App* verifyCmd = cli.add_subcommand("verify", "check every stage's solution, no input and wrong moves");
  auto* verifyRange = verifyCmd->add_option(
      "--stages", line.stages,
      "stage indices A-B (or one index); by default every stage of the stage list, each of which then needs a solution");
  verifyCmd->add_option("--stage-file", line.verify.stageFile,
                        "check this stage file alone, with the scripts beside it (NAME.solution.json, NAME.wrong*.json)")
      ->check(CLI::ExistingFile)
      ->excludes(verifyRange);
  // The help shows the value jobs holds at this moment, which is why defaultJobs() is assigned
  // before the option is added.
  verifyCmd->add_option("--jobs", line.verify.jobs, "runs at a time")->check(wholeNumber(1, 64))->capture_default_str();
  verifyCmd->add_option("--solutions", line.verify.solutions, "folder of the stages' scripts (default: the stages folder)");
  // Nothing has been parsed yet, so this copies the default; a --jobs given to verify does not
  // reach sheet.
  line.sheet.jobs = line.verify.jobs;
  CLI::App* sheetCmd = cli.add_subcommand("sheet", "one PNG with a thumbnail of every stage");
  // Required only when the sheet subcommand is given; a plain game run does not ask for it.
  sheetCmd->add_option("--out", line.sheet.out, "the PNG to write")->required();
  sheetCmd->add_option("--at", line.sheet.at, "seconds after the stage starts, with no input")
      ->check(CLI::NonNegativeNumber)->capture_default_str();
  sheetCmd->add_option("--stages", line.stages, "stage indices A-B (or one index); by default every stage of the stage list");
  sheetCmd->add_option("--jobs", line.sheet.jobs, "runs at a time")->check(wholeNumber(1, 64))->capture_default_str();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here as exceptions too. cli.exit prints the text or the error
    // and returns CLI11's code, 0 for those two; its various error codes, such as 105 for a failed
    // check, all become 2.
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  // A subcommand tests true once it was seen on the command line. With none seen, command keeps
  // its default, Play.
  if (*reportCmd) {
    line.command = Command::ReportServer;
    // Without --db the server settings keep the file they came with.
    if (!reportDb.empty()) line.server.file = reportDb;
  } else if (*eventsCmd) {
    line.command = Command::Events;
  } else if (*notesCmd) {
    line.command = Command::Notifications;
  } else if (*verifyCmd) {
    line.command = Command::Verify;
  } else if (*sheetCmd) {
    line.command = Command::Sheet;
  }
  return std::nullopt;
}

}  // namespace dw
