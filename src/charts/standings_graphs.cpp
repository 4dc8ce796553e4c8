/*
 * Draws the two franchise graphs and sends them to the screen, to picture files or to a printer.
 * RunGraph is the common path: it checks the hardware, loads the font, sorts the caller's totals
 * by points for, has GraphCharts cut them into charts of four franchises, draws these with
 * drawCharts and hands them to one of three output functions. One ChartEngine draws a whole run,
 * so options changed for one chart must be put back before the next. One value axis serves every
 * chart of a run, which keeps bars comparable from chart to chart.
 */
#include "charts/standings_graphs.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "charts/chart_fonts.h"
#include "league/divisions.h"
#include "league/schedule.h"
#include "league/standings.h"
#include "listings/report_context.h"
#include "platform/png_image.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {
namespace {
namespace o = chart_option;

// Chart building and GraphFileNames both count with this number, so the names listed for a league
// match the charts drawn. Together with kMostCharts it covers the 16 franchises: 4 x 4.
constexpr int kFranchisesPerChart = 4;
constexpr int kNameLength = 12;
// With at most 16 franchises a graph has at most 4 charts; older pictures past the last are
// removed so a folder never mixes two runs.
constexpr int kMostCharts = 4;

// For disk and paper only `frame` is drawn and `plain` stays a default surface.
struct Drawn {
  PixelSurface frame;  // as shown and filed, or printed
  PixelSurface plain;  // without the wall patterns, for the half-block screen (screen only)
};

// How the charts are drawn: for the screen (with the plain copy for half blocks), as the screen
// shows them (disk), or for paper (the print palette).
enum class Look { Screen, Disk, Paper };

// Draws every chart with the same engine and axis. For the screen each chart is drawn twice,
// because the version without wall patterns is a drawing of its own and not derived from the
// first.
std::vector<Drawn> drawCharts(ChartEngine& engine, const std::vector<ChartData>& charts, const ValueAxis& axis,
                              Look look) {
  std::vector<Drawn> out;
  engine.setForPaper(look == Look::Paper);
  for (const ChartData& chart : charts) {
    Drawn d;
    for (PixelSurface* target : {&d.frame, &d.plain}) {
      if (target == &d.plain && look != Look::Screen) continue;
      engine.setScreen();
      engine.options[o::CharSpacing] = 4;
      engine.options[o::LineSpacing] = 3;
      engine.setValueAxis(axis);
      // The wall option is saved and put back around each drawing, so the plain copy of one chart
      // does not take the patterns from the frame of the next.
      const int32_t fills = engine.options[o::WallFills];
      if (target == &d.plain) engine.options[o::WallFills] = 0;
      engine.drawBarChart(chart);
      engine.options[o::WallFills] = fills;
      *target = engine.frame();
    }
    if (look == Look::Paper) d.frame.setPalette(PrintPalette(d.frame.palette(), d.frame.background()));
    out.push_back(std::move(d));
  }
  // Paper mode is a state of the engine, not of a chart, so it is switched off before the engine
  // goes back to the caller.
  engine.setForPaper(false);
  return out;
}

// Shows the charts in turn, each until a key is read. The key's value is not looked at, so no key
// ends the series early. The text screen is saved before each frame and comes back only after the
// frame is cleared.
void showOnScreen(Session& s, const std::vector<Drawn>& charts) {
  Screen& screen = s.ui.screen();
  for (const Drawn& d : charts) {
    ScreenRect saved = screen.save(1, 1, kScreenRows, kScreenCols);
    screen.showFrame(d.frame, &d.plain);
    screen.refresh();
    s.ui.readKey();
    screen.clearFrame();
    screen.restore(saved);
    screen.refresh();
  }
}

bool writePicture(const PixelSurface& frame, const std::string& path, std::string& error) {
  std::string why;
  if (writePng(frame, path, why)) return true;
  error = "Cannot write " + path + "!(" + why + ")";
  return false;
}

bool writeToDisk(Session& s, const ReportRunContext& c, const std::vector<Drawn>& charts) {
  std::error_code ec;
  // Removes only the numbers past this run's last chart: with 3 charts just number 4 goes, with 4
  // charts none. The error code is ignored because such a picture usually does not exist; the
  // lower numbers are written again below.
  for (int n = static_cast<int>(charts.size()) + 1; n <= kMostCharts; ++n)
    std::filesystem::remove(s.path(ChartFileName(c.outputFile, n)), ec);
  std::vector<std::string> written;
  for (size_t i = 0; i < charts.size(); ++i) {
    std::string error;
    written.push_back(ChartFileName(c.outputFile, static_cast<int>(i) + 1));
    // The first failure ends the run. Pictures already written stay, but they are not announced,
    // since tellWritten comes after the loop.
    if (!writePicture(charts[i].frame, s.path(written.back()), error)) {
      s.ui.errorBox(error, 2);
      return false;
    }
  }
  s.reports.tellWritten(written);
  return true;
}

// The charts between two form feeds on one picture, one under the other.
PixelSurface pageOf(const std::vector<const PixelSurface*>& charts) {
  // The gap goes between charts only, so n charts add n - 1 gaps: two charts 350 high give a page
  // of 732, the second starting at 382. The list must not be empty, as width, palette and
  // background come from the first chart.
  const int gap = 2 * 16;  // the two blank lines between them
  int height = 0;
  for (const PixelSurface* c : charts) height += c->height();
  height += gap * static_cast<int>(charts.size() - 1);
  PixelSurface page(charts[0]->width(), height, charts[0]->palette());
  page.clear(charts[0]->background());
  int y = 0;
  for (const PixelSurface* c : charts) {
    page.blit(*c, 0, y);
    y += c->height() + gap;
  }
  return page;
}

// Both routes follow the same PrinterSteps. A picture printer gets one job per page, collected up
// to each form feed; a raw-stream printer gets only the blank lines and form feeds, after the
// pictures have been written as files.
bool printCharts(Session& s, const ReportRunContext& c, const std::vector<Drawn>& charts) {
  ReportWriter& w = s.reports;
  const std::vector<PrintStep> steps = PrinterSteps(static_cast<int>(charts.size()), c.printerKind);
  if (w.printerTakesPictures()) {
    std::vector<const PixelSurface*> page;
    for (const PrintStep& step : steps) {
      if (step.kind == PrintStep::Kind::Chart) page.push_back(&charts[static_cast<size_t>(step.chart - 1)].frame);
      // Blank lines need no action here because pageOf leaves the gap. The last form feed can
      // follow another directly, as when each chart has its own page; the page is then empty and
      // no job is sent.
      if (step.kind != PrintStep::Kind::FormFeed || page.empty()) continue;
      std::string png, error;
      if (!encodePng(pageOf(page), png, error)) {
        s.ui.errorBox("Cannot make the chart picture!(" + error + ")", 2);
        return false;
      }
      if (!w.printPicture(png)) return false;
      page.clear();
    }
    return true;
  }
  // A raw-stream printer takes no pictures: they go beside its target (or into the league
  // directory when that place cannot be written, as for a device), the page breaks to it.
  std::vector<std::string> written;
  // The number is added to the whole name here, where ChartFileName replaces the extension: a base
  // of "OUT.PRN" gives "OUT.PRN.1.png".
  const std::string base = w.printerPictureBase();
  for (size_t i = 0; i < charts.size(); ++i) {
    const std::string suffix = "." + std::to_string(i + 1) + ".png";
    std::string path = base + suffix, error;
    // The place is chosen for each picture separately, so one run may leave some beside the target
    // and others in the league directory. Only a failure in the second place is reported, and it
    // ends the printing before the report is begun.
    if (base.empty() || !writePng(charts[i].frame, path, error)) {
      path = s.path(std::filesystem::path(base.empty() ? c.outputFile : base).filename().string() + suffix);
      if (!writePicture(charts[i].frame, path, error)) {
        s.ui.errorBox(error, 2);
        return false;
      }
    }
    written.push_back(path);
  }
  if (!w.beginReport(output::Printer, "", 80)) return false;
  for (const PrintStep& step : steps) {
    if (step.kind == PrintStep::Kind::BlankLines) {
      w.printColumn(1, "", true);
      w.printColumn(1, "", true);
    } else if (step.kind == PrintStep::Kind::FormFeed) {
      w.formFeed();
    }
  }
  // The report is closed before the message is shown, and the message appears even when closing
  // failed, since the pictures exist by then. The result still tells the caller of the failure.
  const bool done = w.endReport();
  std::string message = "The Charts Are Pictures, Written To";
  for (const std::string& p : written) message += "!" + p;
  const int box = s.ui.messageBox(message, 3, false);
  s.ui.pause(3);
  s.ui.closeWindow(box);
  return done;
}

// Returns false when the graph was refused or its output failed. The hardware checks come before
// the font is loaded, so a machine that cannot show graphs gets that message and not one about a
// font file.
bool RunGraph(Session& s, const ReportRunContext& c, GraphKind kind) {
  LeagueState& L = s.league;
  ChartEngine engine(DisplayTypeOf(s.system.video()), s.system.herculesDriverLoaded());
  if (!engine.available()) {
    s.ui.errorBox("CANNOT DISPLAY GRAPHS ON THIS HARDWARE", 1);
    return false;
  }
  // The monochrome text adapter has no graphics screen: the graph is refused and the report
  // menu stays.
  if (engine.displayType() == display::MonoText) {
    s.ui.errorBox("Graphics adapter required.", 2);
    return false;
  }
  // Only output to the screen needs a screen with graphics; disk and printer output go on without
  // one.
  if (c.device == output::Screen && s.ui.screen().graphics() == Graphics::None) {
    s.ui.errorBox("CANNOT DISPLAY GRAPHS ON THIS HARDWARE", 1);
    return false;
  }
  StrokeFont font;
  std::string error;
  if (!LoadChartFont(s.dir, engine.fontName(), font, error)) {
    s.ui.errorBox(error, 2);
    return false;
  }
  engine.setFont(font);
  // Row 0 of the totals is not a franchise, so a table of fewer than two rows has nothing to draw.
  // This returns without a message.
  if (!c.totals || c.totals->size() < 2) return false;

  FranchiseTotalsTable& table = *c.totals;
  const int n = static_cast<int>(table.size()) - 1;
  // Points against are drawn by this graph only, so the standings are computed for it alone, and
  // before the sort changes the order of the rows.
  if (kind == GraphKind::PointsForAgainst)
    ComputeStandings(table, LoadSeasonSchedule(s.define, L, L.customSchedule), FieldNumber(c.weekText),
                     DivisionMembers(s.store, L));
  // Sorts the caller's own table, rows 1 to n. From here on a row's index no longer tells its
  // franchise, which is why the names below are looked up by t.franchise.
  SortTotals(table, 1, n, offsetof(FranchiseTotals, pointsFor), true);
  GraphInput input;
  for (int i = 1; i <= n; ++i) {
    const FranchiseTotals& t = table[static_cast<size_t>(i)];
    const int f = t.franchise;
    // A franchise number outside the name table gives a blank label, and its values are still
    // drawn.
    input.names.push_back(f >= 1 && f < static_cast<int>(L.franchiseNames.size()) ? L.franchiseNames[static_cast<size_t>(f)] : "");
    input.first.push_back(static_cast<float>(t.pointsFor));
    input.second.push_back(static_cast<float>(kind == GraphKind::SeasonStandings ? t.nonStartingSum : t.pointsAgainst));
  }
  ValueAxis axis;
  const std::vector<ChartData> data = GraphCharts(kind, input, axis);
  const Look look = c.device == output::Printer ? Look::Paper : c.device == output::Disk ? Look::Disk : Look::Screen;
  const std::vector<Drawn> charts = drawCharts(engine, data, axis, look);
  switch (c.device) {
    case output::Printer: return printCharts(s, c, charts);
    case output::Disk: return writeToDisk(s, c, charts);
    default: showOnScreen(s, charts); return true;
  }
}

}  // namespace

bool InitCharts(Session& s) {
  std::string error;
  WriteMissingFonts(s.dir, error);  // a font that cannot be written is reported when a graph needs it
  return ChartEngine(DisplayTypeOf(s.system.video()), s.system.herculesDriverLoaded()).available();
}

bool SeasonStandingsGraph(Session& s, const ReportRunContext& c) {
  return RunGraph(s, c, GraphKind::SeasonStandings);
}

bool PointsForAgainstGraph(Session& s, const ReportRunContext& c) {
  return RunGraph(s, c, GraphKind::PointsForAgainst);
}

// Without names it returns no charts and leaves `axis` untouched; otherwise `axis` is set before
// the first chart is built, because the flat bars need its minimum.
std::vector<ChartData> GraphCharts(GraphKind kind, const GraphInput& in, ValueAxis& axis) {
  std::vector<ChartData> charts;
  const size_t n = in.names.size();
  if (n == 0) return charts;
  // Both limits start from a real value and not from 0, and they run over both series of all
  // franchises, not over one chart's four.
  float most = in.first[0], least = in.first[0];
  for (size_t i = 0; i < n; ++i)
    for (float v : {in.first[i], in.second[i]}) most = std::max(most, v), least = std::min(least, v);
  axis = ScaleValueAxis(most, least);
  const bool standings = kind == GraphKind::SeasonStandings;
  // Ten franchises give charts of 4, 4 and 2; the last one is not filled up.
  for (size_t from = 0; from < n; from += kFranchisesPerChart) {
    ChartData chart;
    chart.title = standings ? "SEASON    STANDINGS" : "POINTS FOR/AGAINST";
    chart.groupLabels = {"FRANCHISE   NAMES"};
    chart.legendTexts = {"POINTS", standings ? "Starting Points" : "Points For",
                         standings ? "Non-Starting Points" : "Points Against"};
    for (size_t i = from; i < std::min(n, from + kFranchisesPerChart); ++i) {
      // Cut first and trimmed afterwards, so blanks that the cut leaves at the end go too.
      chart.groupLabels.push_back(trimRight(in.names[i].substr(0, kNameLength)));
      // A franchise without points draws a flat bar at the foot of the axis.
      const bool drawn = standings ? in.first[i] != 0 : in.first[i] != 0 || in.second[i] != 0;
      // In the season graph the first value alone decides; in the other graph both values must be
      // 0 for the flat bar.
      chart.values.push_back(drawn ? std::vector<float>{in.first[i], in.second[i]}
                                   : std::vector<float>{static_cast<float>(axis.minimum), 0.0f});
    }
    charts.push_back(std::move(chart));
  }
  return charts;
}

// For printer kind 2 three charts give: chart 1, blank lines, chart 2, form feed, chart 3, blank
// lines, form feed. That is two pages, with charts 1 and 2 on the first. A fourth chart would join
// the third, as only the second is followed by a form feed of its own.
std::vector<PrintStep> PrinterSteps(int charts, int printerKind) {
  std::vector<PrintStep> steps;
  for (int p = 1; p <= charts; ++p) {
    steps.push_back({PrintStep::Kind::Chart, p});
    if (printerKind != 2 || p == 2)
      steps.push_back({PrintStep::Kind::FormFeed});
    else
      steps.push_back({PrintStep::Kind::BlankLines});
  }
  // Added whatever came before, so the list ends in two form feeds when the last chart already had
  // one.
  steps.push_back({PrintStep::Kind::FormFeed});
  return steps;
}

std::vector<std::string> GraphFileNames(const std::string& reportFile, int franchiseCount) {
  // Rounds up to whole charts: 10 franchises give 13 / 4 = 3. The clamp gives one name even for a
  // count of 0 and no more than four above 16.
  const int charts = std::clamp((franchiseCount + kFranchisesPerChart - 1) / kFranchisesPerChart, 1, kMostCharts);
  std::vector<std::string> names;
  for (int n = 1; n <= charts; ++n) names.push_back(ChartFileName(reportFile, n));
  return names;
}

// The directory is kept and only the last extension is dropped: "A.B.PNG" with n = 2 gives
// "A.B.2.png".
std::string ChartFileName(const std::string& reportFile, int n) {
  const std::filesystem::path p(reportFile);
  return (p.parent_path() / p.stem()).string() + "." + std::to_string(n) + ".png";
}

}  // namespace pn
