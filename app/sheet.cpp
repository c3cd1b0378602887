#include "app/sheet.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/child_runs.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/ui/fonts.h"
#include "game/flow/stage_manager.h"
#include "game/world/camera_stage_set.h"

using namespace dw::game;

namespace dw {
namespace {

namespace fs = std::filesystem;

const Color background{0.13f, 0.15f, 0.18f, 1};

// What covers a stage as it starts, and how long: the new-object tutorial's panel until a press on its
// close button (shown 4 s in), or the review dialog, which closes by itself 2 s after it shows in a
// scripted run. Their stages are pictured that much later, with only that one press as input.
struct Cover {
  double seconds = 0;
  std::string script;  // the run's script: the panel's close or nothing
};

Cover coverOf(int index) {
  if (StageManager::tutorialAt(index))
    return {4.3, R"({"actions": [{"at": 4.2, "do": "press", "object": "UI/Tutorial Panel/tutoBtn"}]})"};
  if (index == CameraStageSet::reviewIndex) return {2.5, R"({"actions": []})"};
  return {};
}
const Color missing{0.35f, 0.35f, 0.38f, 1};
const Color labelBack{0, 0, 0, 0.6f};

Color over(const Color& top, const Color& under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

void fill(Image& into, int x0, int y0, int w, int h, const Color& c) {
  for (int y = std::max(y0, 0); y < std::min(y0 + h, into.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x0 + w, into.width()); ++x) into.setPixel(x, y, over(c, into.pixel(x, y)));
}

// `from` shrunk into a w x h box at (x0, y0) of `into`, each pixel the average of the ones it covers.
void shrinkInto(Image& into, const Image& from, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const int sy0 = y * from.height() / h, sy1 = std::max(sy0 + 1, (y + 1) * from.height() / h);
    for (int x = 0; x < w; ++x) {
      const int sx0 = x * from.width() / w, sx1 = std::max(sx0 + 1, (x + 1) * from.width() / w);
      Color sum{0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          const Color p = from.pixel(sx, sy);
          sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
        }
      const float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
      into.setPixel(x0 + x, y0 + y, {sum.r / n, sum.g / n, sum.b / n, 1});
    }
  }
}

// White letters (coverage as alpha) over a dark band in the tile's top left corner.
void label(Image& into, const Image& letters, int x0, int y0) {
  fill(into, x0, y0, letters.width() + 6, letters.height() + 2, labelBack);
  for (int y = 0; y < letters.height(); ++y)
    for (int x = 0; x < letters.width(); ++x) {
      const int tx = x0 + 3 + x, ty = y0 + 1 + y;
      if (tx < into.width() && ty < into.height()) into.setPixel(tx, ty, over(letters.pixel(x, y), into.pixel(tx, ty)));
    }
}

}  // namespace

int runSheet(const SheetOptions& options, std::ostream& out) {
  Log log;  // the sheet runs no engine of its own: its pictures' and fonts' trouble goes to standard error
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "driftwake-sheet-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    out << "sheet: no temporary folder could be made for " << pattern << '\n';
    return 1;
  }
  const fs::path work = pattern;

  std::vector<int> indices;
  std::vector<ChildRun> runs;
  for (int i = options.stages.first; i <= options.stages.last; ++i) {
    const std::string stem = stageFileStem(i);
    if (!fs::exists(options.content / "stages" / (stem + ".json"))) continue;
    const Cover cover = coverOf(i);
    std::ostringstream at, until;
    at << options.at + cover.seconds;
    until << options.at + cover.seconds + 0.05;  // a few frames more, so the pictured frame is surely drawn
    ChildRun run;
    run.args = {"--content", options.content.string(), "--scene", "game", "--headless", "--stage", std::to_string(i),
                "--seconds", until.str(), "--data-dir", (work / stem).string(),
                "--screenshot", (work / (stem + ".png")).string(), "--at", at.str(), "--draw-only-pictured"};
    if (!cover.script.empty()) {
      const fs::path script = work / (stem + ".script.json");
      std::ofstream(script) << cover.script;
      run.args.insert(run.args.end(), {"--script", script.string()});
    }
    run.output = work / (stem + ".out");
    indices.push_back(i);
    runs.push_back(std::move(run));
  }
  if (indices.empty()) {
    out << "sheet: no stage files in the range asked for\n";
    fs::remove_all(work, ec);
    return 1;
  }
  std::vector<std::optional<Image>> shots(indices.size());
  int code = 0;
  runChildren(runs, options.jobs, [&](std::size_t k, const ChildEnd& end) {
    if (end.ok()) shots[k] = Image::load(work / (stageFileStem(indices[k]) + ".png"), log);
    if (!shots[k]) {
      out << "sheet: stage " << indices[k] << " could not be pictured (" << end.describe() << ")\n";
      code = 1;
    }
  });

  // The frame's shape from the first picture taken; a phone's 9:16 when none was.
  int thumbHeight = sheetThumbWidth * 16 / 9;
  for (const auto& s : shots)
    if (s && s->width() > 0) {
      thumbHeight = static_cast<int>(std::lround(double(s->height()) * sheetThumbWidth / s->width()));
      break;
    }
  const int n = static_cast<int>(indices.size());
  const int columns = std::min(n, sheetColumns);
  const int rows = (n + columns - 1) / columns;
  Image sheet(columns * sheetThumbWidth + (columns + 1) * sheetGap, rows * thumbHeight + (rows + 1) * sheetGap,
              background);
  ui::Fonts fonts(options.content / "fonts", log);
  for (int k = 0; k < n; ++k) {
    const int x = sheetGap + (k % columns) * (sheetThumbWidth + sheetGap);
    const int y = sheetGap + (k / columns) * (thumbHeight + sheetGap);
    if (shots[k]) shrinkInto(sheet, *shots[k], x, y, sheetThumbWidth, thumbHeight);
    else fill(sheet, x, y, sheetThumbWidth, thumbHeight, missing);
    label(sheet, fonts.render("DejaVuSans-Bold", 16, std::to_string(indices[k]), 0, ui::LineAlign::Left), x, y);
  }
  if (!sheet.savePng(options.out, log)) code = 1;
  else
    out << "sheet: " << n << " stages, " << sheet.width() << " x " << sheet.height() << " pixels, at "
        << options.at << " s: " << options.out.string() << '\n';
  fs::remove_all(work, ec);
  return code;
}

}  // namespace dw
