// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "results/usage_log.h"

class TForm;
class QDialog;

// The teacher's results window "成績一覧": the usage log summed up as a table of children against
// the 29 kinds, coloured by how well each child does, a chart of the chosen child's scores over
// time, the period they cover, and the summary file "成績一覧.csv" saved on request (Ctrl+S or
// "CSVで保存"). It is handed the log already read and never reads or writes the log itself.
class ResultsWindow {
 public:
  // The window over the owner, with the log, today's date (for the periods 今月, 先月 and 今年度)
  // and the path the summary file is saved to. Nothing is shown yet.
  ResultsWindow(TForm& owner, results::UsageLog log, results::Date today, std::string summaryPath);
  ~ResultsWindow();
  ResultsWindow(const ResultsWindow&) = delete;
  ResultsWindow& operator=(const ResultsWindow&) = delete;

  // Reads the log with read() under a busy cursor, builds the window and shows it modal over
  // the owner until it is closed. A failure of read() comes out of here, with no window shown.
  static void Open(TForm& owner, const std::function<results::UsageLog()>& read,
                   results::Date today, std::string summaryPath);

  // Shows the window modal over its owner, centred on it, and waits until it is closed.
  void ShowModal();
  // Shows the window and returns at once (for tests, which look at it while it is open).
  void Show();

  // Writes the summary of the period on show to the summary file, then says so; a failed write
  // shows the error box with the path.
  void SaveSummary();

  // The Qt window; its parts are found by their object names: "period", "from", "to", "table",
  // "chart", "status", "save".
  QDialog* Widget() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
