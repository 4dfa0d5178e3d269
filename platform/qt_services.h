// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "platform/services.h"
#include "platform/sound_player.h"

class QLabel;
class QString;
class QTranslator;

// The services on Qt: message boxes, sound through the sound server, the system clock, the
// clipboard, and the executable's path from /proc/self/exe.
class QtServices : public Services {
 public:
  QtServices();
  ~QtServices() override;
  void ShowMessage(const std::string& title, const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
  void PlayWave(const std::string& name, const unsigned char* data, size_t size) override;
  DateTime Now() override;
  int64_t SteadyMilliseconds() override;
  uint64_t ClockSeed() override;
  std::string ExecutablePath() override;
  std::string ClipboardText() override;
  void ShowBusy(const std::string& notice) override;
  void EndBusy() override;
  // Sound begins once the main window is on screen; a cue asked for before waits till then.
  void StartSound();

 private:
  std::unique_ptr<SoundPlayer> player_;
  bool busy_ = false;
  std::unique_ptr<QLabel> notice_;
};

// Prepares the toolkit for the program's windows: the desktop style and colours, and the face
// that stands in for "ＭＳ Ｐゴシック".
void PrepareToolkit();

// The toolkit's own texts in Japanese (its print and file dialogs, standard buttons and the
// menus of text fields), installed from the toolkit's translations folder for as long as the
// translator lives. Null when they are not installed (Debian's qt6-translations-l10n holds
// them): the toolkit then speaks English and works as well.
std::unique_ptr<QTranslator> LoadToolkitTranslations();
