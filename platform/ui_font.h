// SPDX-License-Identifier: MIT
#pragma once

class QString;

// The font family of the program's windows, as installed: the windows that build their own Qt
// widgets (the teacher's results window and its report) take it for their text.
QString UiFamily();
