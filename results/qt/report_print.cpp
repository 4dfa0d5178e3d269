// SPDX-License-Identifier: MIT
// Printing a report: the print module is loaded the first time (see report_print_module.h).
#include <dlfcn.h>
#include <unistd.h>

#include <QString>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/errors.h"
#include "results/qt/report.h"
#include "results/qt/report_print_module.h"

namespace results::qt {

PrintThroughDialog* LoadPrintModule(const std::vector<std::string>& paths) {
  std::string failure;
  for (const std::string& path : paths) {
    // A module that is not there is passed over; one that is there but will not load is named.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      if (failure.empty() && why && access(path.c_str(), F_OK) == 0) failure = why;
      continue;
    }
    if (void* entry = dlsym(module, kPrintEntryPoint)) {
      return reinterpret_cast<PrintThroughDialog*>(entry);
    }
    if (failure.empty()) failure = path + ": " + kPrintEntryPoint + " がありません";
    dlclose(module);
  }
  std::string message = std::string("印刷の部品 ") + kPrintModuleFile + " を読み込めません。";
  if (!failure.empty()) message += "\n" + failure;
  message += "\n「PDFで保存」で保存したファイルを印刷してください。";
  throw EError(message);
}

std::vector<std::string> PrintModulePaths() {
  return ModulePaths(RunningWorld(), kPrintModuleFile);
}

bool PrintReport(QWidget* parent, const Report& report, const QString& outputFile) {
  static PrintThroughDialog* const print = LoadPrintModule(PrintModulePaths());
  return print(parent, report.name + QString::fromUtf8(" の成績"), outputFile,
               [&report](QPagedPaintDevice& device) { PaintReport(device, report); });
}

}  // namespace results::qt
