// SPDX-License-Identifier: MIT
// The print module: the only part of the program that uses the toolkit's print support.
#include <QPrintDialog>
#include <QPrinter>

#include "results/qt/report_print_module.h"

extern "C" __attribute__((visibility("default"))) bool mirupa_print_through_dialog(
    QWidget* parent, const QString& documentName, const QString& outputFile,
    const std::function<void(QPagedPaintDevice&)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(documentName);
  if (!outputFile.isEmpty()) {
    // Naming the file makes a PDF printer of it; the system's printer stays the one offered
    // first, the file is there for 「ファイルに出力」.
    printer.setOutputFileName(outputFile);
    printer.setOutputFormat(QPrinter::NativeFormat);
  }
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QString::fromUtf8("印刷"));
  if (dialog.exec() != QDialog::Accepted) return false;
  paint(printer);
  return true;
}

// The entry point has the type the program calls it by.
static_assert(
    std::is_same_v<decltype(mirupa_print_through_dialog), results::qt::PrintThroughDialog>);
