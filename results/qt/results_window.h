// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "results/summary.h"

class TForm;
class QDialog;

// The teacher's results window "成績一覧": the usage log summed up as a table of children
// against the 29 kinds (each cell the child's mean, on the colour of its band, with a legend;
// the names in place when the table scrolls sideways; the class's means in a row of their
// own), a chart of the chosen child's weekly means, the problems the child got wrong from the
// record files, the period, and on request the summary file "成績一覧.csv" (Ctrl+S or
// "CSVで保存") and the child's report, printed ("印刷…", Ctrl+P) or saved as
// "<名前>_成績.pdf" ("PDFで保存"), and the whole class's reports in one PDF
// "成績_<期間>.pdf" ("クラス全員のPDF"). It is handed the log already read and never writes it.
class ResultsWindow {
 public:
  // Runs a reading of the program folder under the folder's lock taken shared.
  using SharedReading = std::function<void(const std::function<void()>& read)>;

  // The window over the owner, with the log, today's date (for the periods 今月, 先月 and
  // 今年度) and the path the summary file is saved to; the folder of that path is the program
  // folder, where the record files are read and the report is saved. Nothing is shown yet.
  ResultsWindow(TForm& owner, results::UsageLog log, results::Date today, std::string summaryPath,
                SharedReading shared = {});
  ~ResultsWindow();
  ResultsWindow(const ResultsWindow&) = delete;
  ResultsWindow& operator=(const ResultsWindow&) = delete;

  // Reads the log with read() under a busy cursor, builds the window and shows it modal over
  // the owner until it is closed. A failure of read() comes out of here, with no window shown.
  static void Open(TForm& owner, const std::function<results::UsageLog()>& read,
                   results::Date today, std::string summaryPath, SharedReading shared = {});

  // Shows the window modal over its owner, centred on it, and waits until it is closed.
  void ShowModal();
  // Shows the window and returns at once (for tests, which look at it while it is open).
  void Show();

  // Writes the summary of the period on show to the summary file, then says so, naming the
  // file and the period; a failed write shows the error box with the path.
  void SaveSummary();
  // Writes the chosen child's report as "<名前>_成績.pdf" in the program folder (a name too long
  // for a file name cut, "…" before "_成績.pdf"), then says so, naming the file.
  void SaveReport();
  // Writes "成績_<期間>.pdf" in the program folder: the class page, then each child's report in
  // the table's order, with a progress dialog ("classProgress") that keeps the window painting
  // and whose cancel leaves the folder as it was. Then says so, naming the file.
  void SaveClassReport();
  // Prints the chosen child's report through the system's print dialog; printed to a file, it
  // goes where SaveReport would write it.
  void PrintReport();
  // The chosen child's report as PDF bytes, and the texts it holds (for tests).
  std::string ReportPdfBytes(std::vector<std::string>* texts) const;

  // The Qt window; its parts are found by their object names: "period", "from", "to",
  // "unreadable", "table" (its fixed part "frozen"), "classRow", "legend" (bands "band0" to
  // "band3"), "chart" (in the scroll area "chartView"), "missedTitle", "missed", "status", "save",
  // "print", "pdf", "classPdf".
  QDialog* Widget() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
