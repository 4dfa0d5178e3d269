// SPDX-License-Identifier: MIT
#include "platform/errors.h"

EConvertError::EConvertError(const std::string& text)
    : EError("'" + text + "' は整数ではありません") {}

EFCreateError::EFCreateError(const std::string& path)
    : EError("ファイル " + path + " を作成できません") {}

EFOpenError::EFOpenError(const std::string& path) : EError("ファイル " + path + " は開けません") {}

EListError::EListError(int index)
    : EError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")") {}

std::string ErrorBoxText(const std::string& message) {
  // In UTF-8 every byte of a non-ASCII character is 0x80 or above, so comparing the last
  // byte compares the last character.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
