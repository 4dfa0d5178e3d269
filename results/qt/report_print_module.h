// SPDX-License-Identifier: MIT
// Between the program and its print module. Printing needs the toolkit's print support, and a
// library linked into the program is loaded at every start; so the dialog and the printer live
// in a module of their own (mirupa-print.so), which the program loads the first time a report is
// printed. The module asks for nothing of the program: the page is painted by the function it is
// given.
#pragma once

#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;

namespace results::qt {

// The module's file, beside the program or in the library folder of an installed one.
inline constexpr char kPrintModuleFile[] = "mirupa-print.so";
// Its one entry point, a PrintThroughDialog.
inline constexpr char kPrintEntryPoint[] = "mirupa_print_through_dialog";

// Asks for a printer through the system's print dialog over the parent (an A4 page, no margins,
// the document named for the print queue, outputFile the file offered when printing to one,
// the toolkit's own choice when empty) and paints the page on it. False when the dialog was
// cancelled.
using PrintThroughDialog = bool(QWidget* parent, const QString& documentName,
                                const QString& outputFile,
                                const std::function<void(QPagedPaintDevice&)>& paint);

}  // namespace results::qt
