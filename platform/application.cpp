// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <exception>

#include "platform/errors.h"
#include "platform/services.h"

namespace {
// Every event handler runs through Dispatch, which turns any exception into an error box captioned
// with the executable's name and then returns to the event loop. The services pointer, set by
// SetServices, backs the title, message, sound and clock calls. CurrentServices ends the program
// when none are installed, while SteadyMilliseconds returns nothing instead. ProcessPendingEvents
// raises a shared counter while it runs, which IsWaitingInHandler reads.
Services* g_services = nullptr;
// A count rather than a flag, so that a wait nested in another wait leaves it above zero until the
// outer wait ends.
int g_waitingInHandler = 0;

void ShowErrorBox(const std::string& message) {
  // Anything thrown while building or showing the box is swallowed here.
  try {
    CurrentServices().ShowError(ApplicationTitle(), ErrorBoxText(message));
  } catch (...) {
    // Nothing is left to report it with; the event loop must go on.
  }
}
}  // namespace

Services& CurrentServices() {
  if (!g_services) std::terminate();  // The entry point installs the services before any window.
  return *g_services;
}

void SetServices(Services* services) {
  g_services = services;
}

std::optional<int64_t> SteadyMilliseconds() {
  if (!g_services) return std::nullopt;
  return g_services->SteadyMilliseconds();
}

int DoubleClickInterval() {
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

std::string ApplicationTitle() {
  std::string path = CurrentServices().ExecutablePath();
  // With no slash, npos + 1 wraps to 0 and the whole path is kept; "/opt/drill.bin" gives "drill".
  std::string name = path.substr(path.find_last_of('/') + 1);
  size_t dot = name.find_last_of('.');
  // A dot at position 0 is kept, so ".drill" stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

void ShowMessage(const std::string& text) {
  CurrentServices().ShowMessage(ApplicationTitle(), text);
}

void PlayWave(const std::string& name, const unsigned char* data, size_t size) {
  CurrentServices().PlayWave(name, data, size);
}

void ReportCurrentFailure() {
  try {
    // Rethrows the exception of the caller's catch block; with none in flight, the language calls
    // std::terminate.
    throw;
  } catch (const EError& e) {
    ShowErrorBox(e.Message());
  } catch (const std::exception& e) {
    // Not one of our own failures (out of memory, say): still reported, never fatal.
    ShowErrorBox(e.what());
  } catch (...) {
    ShowErrorBox("予期しないエラーが発生しました");
  }
}

bool Dispatch(const std::function<void()>& handler) {
  // An empty handler counts as a success.
  if (!handler) return true;
  try {
    handler();
    return true;
  } catch (...) {
    ReportCurrentFailure();
  }
  return false;
}

void ProcessPendingEvents() {
  ++g_waitingInHandler;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  --g_waitingInHandler;
}

bool IsWaitingInHandler() {
  return g_waitingInHandler > 0;
}
