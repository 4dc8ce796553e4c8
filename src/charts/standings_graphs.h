#pragma once
// The two standings graphs of the report menu: "Graph of Season Standings" (report 12: points
// for and the season's non-starting points) and "Graph of Points For / Against" (report 13),
// four franchises a chart, best points for first.
//
// Output: on the screen each chart is shown until a key; on disk each chart is a PNG file (the
// report's file name with ".N.png" for its extension); on a printer that takes pictures (CUPS)
// each page is a PNG job, and a raw-stream printer gets its form feeds while the charts are
// written as PNG files beside its target. Printed charts are drawn for paper (PrintPalette).
#include <string>
#include <vector>

#include "charts/chart_engine.h"

namespace pn {

class Session;
struct ReportRunContext;

// InitCharts at the report function's entry: gives the league the chart fonts it lacks. False
// when graphs cannot be shown on this hardware (Hercules without its resident driver).
bool InitCharts(Session& session);

bool SeasonStandingsGraph(Session& session, const ReportRunContext& context);   // report 12
bool PointsForAgainstGraph(Session& session, const ReportRunContext& context);  // report 13

// ---- The parts of a graph run --------------------------------------------------------------
enum class GraphKind { SeasonStandings, PointsForAgainst };

// The franchises in the order drawn, with their two values each.
struct GraphInput {
  std::vector<std::string> names;
  std::vector<float> first, second;
};

// The charts of a graph, four franchises each, and the value axis common to them all.
std::vector<ChartData> GraphCharts(GraphKind kind, const GraphInput& input, ValueAxis& axis);

// What goes to a printer after each chart: an ordinary printer ends a page after every chart, a
// laser printer after the second and two blank lines after every other; a final form feed ends
// the last.
struct PrintStep {
  enum class Kind { Chart, BlankLines, FormFeed } kind;
  int chart = 0;  // Chart: 1..n
  bool operator==(const PrintStep&) const = default;
};
std::vector<PrintStep> PrinterSteps(int charts, int printerKind);

// Chart n's picture of a report file: "STNDGRPH.PNG" gives "STNDGRPH.1.png".
std::string ChartFileName(const std::string& reportFile, int n);
// The pictures a graph writes to disk for a league of franchiseCount franchises.
std::vector<std::string> GraphFileNames(const std::string& reportFile, int franchiseCount);

}  // namespace pn
