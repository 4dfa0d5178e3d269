// SPDX-License-Identifier: MIT
// Printing through the system's print dialog: the only part of the program that needs the
// toolkit's print support.
#include <QPrintDialog>
#include <QPrinter>

#include "results/qt/report.h"

namespace results::qt {

bool PrintReport(QWidget* parent, const Report& report) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(report.name + QString::fromUtf8(" の成績"));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QString::fromUtf8("印刷"));
  if (dialog.exec() != QDialog::Accepted) return false;
  PaintReport(printer, report);
  return true;
}

}  // namespace results::qt
