// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Services;

// The one way in which events enter the program. Every handler that Qt triggers (a click, a
// key, a timer tick, the window's close) runs inside Dispatch, which catches any failure,
// shows it in the error box and returns to the event loop, so no exception ever crosses a Qt
// frame. Returns false when the handler ended with an error.
bool Dispatch(const std::function<void()>& handler);

// Shows the failure being handled in the error box, as Dispatch does. Only for use inside a
// catch block, by a handler that must tidy up after a failure before it returns.
void ReportCurrentFailure();

// The services in force: the Qt ones in the program, a fake in tests.
Services& CurrentServices();
void SetServices(Services* services);
// The steady clock of the services in force (Services::SteadyMilliseconds); nothing while none
// are installed.
std::optional<int64_t> SteadyMilliseconds();

// The desktop's double-click interval in milliseconds: two presses closer together than this
// make a double click.
int DoubleClickInterval();

// The application's title: the executable's file name without its extension.
std::string ApplicationTitle();

// A plain message window captioned with the application's title.
void ShowMessage(const std::string& text);

// Plays a WAVE image held in memory (see Services::PlayWave).
void PlayWave(const std::string& name, const unsigned char* data, size_t size);

// Lets the window paint and its timers tick while a handler waits (for the folder's lock held by
// another copy of the program); key presses and clicks wait till the handler is done, and a
// request to close the window meanwhile is turned down (IsWaitingInHandler).
void ProcessPendingEvents();
bool IsWaitingInHandler();
