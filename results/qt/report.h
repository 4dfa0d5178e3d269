// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "results/missed_problems.h"
#include "results/qt/report_print_module.h"
#include "results/summary.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

// One child's report, one A4 page: the name, the period, a row per kind tried in it (count,
// mean, best, latest, a small trend of the weekly means) and under each kind the problems most
// often missed in it (at most five).
namespace results::qt {

constexpr size_t kMostMissedInReport = 5;

struct ReportRow {
  KindStats stats;
  KindTrend trend;
  std::vector<MissedProblem> missed;  // at most kMostMissedInReport, most often first
};

struct Report {
  QString name;    // as shown, shortened
  QString period;  // "全部（2012/03/20～2012/04/05）"
  std::vector<ReportRow> rows;
  int64_t firstDay = 0, lastDay = 0;  // the span of the trends
};

Report MakeReport(const UsageLog& log, const Summary& summary, const ChildRow& row,
                  const Period& period, QString periodText, const MissedProblems& missed);

// Paints the report on the device's page; each text drawn is added to texts when given.
void PaintReport(QPagedPaintDevice& device, const Report& report, QStringList* texts = nullptr);

// The report as the bytes of a PDF file of one A4 page, its texts as text.
QByteArray ReportPdf(const Report& report, QStringList* texts = nullptr);

// Asks for a printer through the system's print dialog over the parent and prints the report
// there. False when the dialog was cancelled. The print module is loaded at the first call; an
// error (EError) when it cannot be.
bool PrintReport(QWidget* parent, const Report& report);

// The print module's entry point from the first of the paths that loads; an error (EError)
// naming the module, and why a module that is there would not load, when none does.
PrintThroughDialog* LoadPrintModule(const std::vector<std::string>& paths);
// Where the module is looked for: the installed program's library folder first, or beside the
// program first for a copy of it (ModulePaths, app/command_line.h).
std::vector<std::string> PrintModulePaths();

}  // namespace results::qt
