// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "results/class_overview.h"
#include "results/missed_problems.h"
#include "results/qt/report_print_module.h"
#include "results/summary.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

// One child's report, one A4 page: the name, the folder, the period and the day it was made, a
// row per kind tried in it (count, mean, the class's mean, best, latest, a small trend of the
// weekly means on its scale) and under each kind the problems most often missed in it (at most
// five), and a framed box for the teacher's words at the foot. A second page only when the
// missed problems take more room than the first has. The class page before the children's
// reports when the whole class is saved.
namespace results::qt {

constexpr size_t kMostMissedInReport = 5;

struct ReportRow {
  KindStats stats;
  QString classMean;  // the class's mean of the kind in the same period
  KindTrend trend;
  std::vector<MissedProblem> missed;  // at most kMostMissedInReport, most often first
};

struct Report {
  QString name;     // as shown, shortened
  QString period;   // "全部（2012/03/20～2012/04/05）"
  QString folder;   // the program folder's name, the class's as a teacher names it
  QString printed;  // the day the report is made, "2012/04/09"
  std::vector<ReportRow> rows;
  int64_t firstDay = 0, lastDay = 0;  // the span of the trends
};

Report MakeReport(const UsageLog& log, const Summary& summary, const ChildRow& row,
                  const Period& period, QString periodText, const MissedProblems& missed);

// The whole class in the period, kind by kind.
struct ClassPage {
  QString folder, period, printed;
  size_t children = 0, drills = 0;
  std::vector<ClassKind> kinds;
};

// Paints the report on the device, from its current page on; each text drawn is added to texts
// when given.
void PaintReport(QPagedPaintDevice& device, const Report& report, QStringList* texts = nullptr);

// A PDF of A4 pages made in memory, page after page: each report and class page added starts a
// page of its own.
class ReportDocument {
 public:
  explicit ReportDocument(const QString& title);
  ~ReportDocument();
  ReportDocument(const ReportDocument&) = delete;
  ReportDocument& operator=(const ReportDocument&) = delete;
  void Add(const Report& report, QStringList* texts = nullptr);
  void Add(const ClassPage& page, QStringList* texts = nullptr);
  // The PDF's bytes; nothing can be added after.
  QByteArray Finish();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// The report alone as the bytes of a PDF file, its texts as text.
QByteArray ReportPdf(const Report& report, QStringList* texts = nullptr);

// What the whole class's PDF is made of: the children in the order of their pages, the period,
// the names over each page, and how a child's missed problems in the period are read.
struct ClassReportInput {
  const UsageLog& log;
  const Summary& summary;
  std::vector<ChildRow> rows;
  Period period;
  QString periodText, folder, printed;
  std::function<MissedProblems(uint32_t child)> missedOf;
};
// A child's report with the names over its page.
Report ReportOfChild(const ClassReportInput& input, const ChildRow& row,
                     const MissedProblems& missed);
// The class page, then each child's report. Every child's missed problems are read first, as
// the class page needs them all, then the pages painted: 2 × children + 1 steps, after each of
// which step(steps done) is called; nothing when it answers false.
std::optional<QByteArray> ClassReportPdf(const ClassReportInput& input,
                                         const std::function<bool(int done)>& step);

// Asks for a printer through the system's print dialog over the parent and prints the report
// there. False when the dialog was cancelled. The print module is loaded at the first call; an
// error (EError) when it cannot be.
bool PrintReport(QWidget* parent, const Report& report, const QString& outputFile = {});

// The print module's entry point from the first of the paths that loads; an error (EError)
// naming the module, and why a module that is there would not load, when none does.
PrintThroughDialog* LoadPrintModule(const std::vector<std::string>& paths);
// Where the module is looked for: the installed program's library folder first, or beside the
// program first for a copy of it (ModulePaths, app/command_line.h).
std::vector<std::string> PrintModulePaths();

}  // namespace results::qt
