// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

// The program's own failures. Each carries the Japanese message that the error box shows;
// they are thrown where an operation fails and caught only by the event dispatcher.
class EError : public std::runtime_error {
 public:
  explicit EError(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that should have been an integer was not.
class EConvertError : public EError {
 public:
  explicit EConvertError(const std::string& text);
};

// A file could not be created or replaced; the path is the full path of the target.
class EFCreateError : public EError {
 public:
  explicit EFCreateError(const std::string& path);
};

// A file could not be opened for reading.
class EFOpenError : public EError {
 public:
  explicit EFOpenError(const std::string& path);
};

// A list position was out of range.
class EListError : public EError {
 public:
  explicit EListError(int index);
};

// The text that the error box shows for a message: a full stop is added when the message's
// last character sorts after ".", so a message ending in ")" gets none.
std::string ErrorBoxText(const std::string& message);
