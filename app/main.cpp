// The driftwake program: reads the command line, then runs the tool it names or the game.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/content_dir.h"
#include "app/game_run.h"
#include "app/sheet.h"
#include "app/stage_list.h"
#include "app/stage_range.h"
#include "app/verify.h"
#include "engine/core/data_dir.h"
#include "engine/core/log.h"
#include "platform/analytics/events_report.h"
#include "platform/notifications/notification_schedule.h"
#include "platform/report/report_server.h"

namespace {

// verify and sheet over the stage range asked for, or the whole stage list.
int runStageTool(dw::CommandLine& line, const dw::StageList& list) {
  const bool verify = line.command == dw::Command::Verify;
  std::optional<dw::StageRange> range;
  // Sheet needs a definite range, so without --stages it gets one spelled out: a list of 12 stages
  // gives "0-11". Verify is handed the empty optional instead. The dereference for sheet below
  // relies on this.
  if (!line.stages.empty() || !verify) {
    const int highest = list.count() - 1;
    range = dw::parseStageRange(line.stages.empty() ? "0-" + std::to_string(highest) : line.stages, highest);
    if (!range) {
      std::cerr << "--stages: expected A-B with 0 <= A <= B <= " << highest << ", found \"" << line.stages << "\"\n";
      return 2;
    }
  }
  if (!verify) {
    line.sheet.content = line.play.content;
    line.sheet.stages = *range;
    return dw::runSheet(line.sheet, std::cout);
  }
  line.verify.content = line.play.content;
  line.verify.stages = range;
  // Progress is asked for only when standard output is a terminal, so a report sent to a pipe or
  // file goes without it.
  line.verify.progress = ::isatty(STDOUT_FILENO);
  return dw::runVerify(line.verify, list, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  dw::CommandLine line;
  // Any code returned, 0 included, ends the program here; only an empty result goes on to the
  // command.
  if (const auto code = dw::parseCommandLine(argc, argv, line)) return *code;
  dw::PlayOptions& opt = line.play;
  switch (line.command) {
    case dw::Command::ReportServer: {
      // It blocks SIGINT and SIGTERM and waits for them itself, so no handler is installed here.
      dw::Log log;
      return line.listReports ? dw::listReports(line.server.file.empty() ? dw::defaultReportFile() : line.server.file,
                                                std::cout, log)
                              : dw::runReportServer(line.server, log);
    }
    case dw::Command::Events:
    case dw::Command::Notifications: {
      // The folder is resolved just as runGame does it, so with the same option these commands
      // read where the game keeps its data. They return before the content lookup and so need no
      // content folder.
      const std::filesystem::path dataDir =
          dw::dataDir(opt.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(opt.dataDir));
      dw::Log log;
      return line.command == dw::Command::Events ? dw::platform::printEvents(dataDir, std::cout, log)
                                                 : dw::platform::printNotifications(dataDir, std::cout, log);
    }
    default:
      break;
  }

  // This must be settled before the stage list is read and before runStageTool copies the path
  // into the tool's own options.
  if (opt.content.empty()) {
    opt.content = dw::contentBeside(dw::ownExecutable()).string();
    if (opt.content.empty()) {
      std::cerr << "No content folder beside this program (share/driftwake); give one with --content DIR\n";
      return 2;
    }
  }
  // The stage tools and --stage address the stages of the game's stage list.
  const bool tool = line.command == dw::Command::Verify || line.command == dw::Command::Sheet;
  if (tool || opt.stage >= 0) {
    std::string error;
    const std::optional<dw::StageList> list = dw::readStageList(opt.content, error);
    // A list that cannot be read stops only the tools, which cannot work without it; a game run
    // started with --stage goes on without the upper bound check.
    if (!list && tool) {
      std::cerr << error << '\n';
      return 2;
    }
    // Stages count from 0: with 12 in the list, 11 passes and 12 is refused. A negative stage
    // means none was asked for and passes.
    if (list && opt.stage >= list->count()) {
      std::cerr << "--stage: the stage list has stages 0 to " << list->count() - 1 << ", found " << opt.stage << '\n';
      return 2;
    }
    if (tool) return runStageTool(line, *list);
  }
  return dw::runGame(opt);
}
